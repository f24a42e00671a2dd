#include "bills/frmQueryRenShiDangAn.h"

#include "bills/DialogLayout.h"
#include "bills/PersonnelFileFields.h"
#include "bills/PersonnelStatistics.h"
#include "bills/StaffPhoto.h"
#include "controls/DepartmentChoices.h"
#include "core/DateUtils.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "core/TextUtils.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

constexpr QSize kPhotoSize(155, 220);

// A list box that reloads its entries each time the user opens it.
class ReloadingComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> beforePopup;

    void showPopup() override
    {
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }
};

// A page inside a frameless scroll area that scrolls only when the page does not fit.
QScrollArea *scrolling(QWidget *page)
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    return area;
}

db::Connection *sharedConnection()
{
    return Sysset ? &Sysset->acOkSys : nullptr;
}

// The rows of a list: the texts of one field and, when asked, the keys of another.
struct ListRows
{
    QStringList texts;
    QVariantList keys;
};

// Opens `sql`; answers false when it does not open.
bool readList(const QString &sql, const std::function<void(const db::Dataset &, ListRows &)> &readRow, ListRows &rows)
{
    db::Dataset query(sharedConnection());
    query.setSql(sql);
    if (!OpenQuerySafe(query))
        return false;
    for (query.first(); !query.eof(); query.next())
        readRow(query, rows);
    return true;
}

auto textOf(const char *field)
{
    return [field](const db::Dataset &query, ListRows &rows) { rows.texts << query.fieldByName(QLatin1String(field)).asString(); };
}

auto textAndKey(const char *text, const char *key)
{
    return [text, key](const db::Dataset &query, ListRows &rows) {
        rows.texts << query.fieldByName(QLatin1String(text)).asString().trimmed();
        rows.keys << query.fieldByName(QLatin1String(key)).value();
    };
}

} // namespace

TfrmQueryRenShiDangAn::TfrmQueryRenShiDangAn(QWidget *parent)
    : TouchDialog(parent, true)
{
    setObjectName(QStringLiteral("frmQueryRenShiDangAn"));
    setWindowTitle(QStringLiteral("人事档案查询"));
    buildPages();
    loadLists();
}

void TfrmQueryRenShiDangAn::buildPages()
{
    pgcMain = new QTabWidget(this);
    auto *basicPage = new QWidget(pgcMain);
    auto *otherPage = new QWidget(pgcMain);
    QHash<int, QFormLayout *> forms;
    auto *basicGroup = new QGroupBox(QStringLiteral("基本信息"), basicPage);
    auto *marketingGroup = new QGroupBox(QStringLiteral("营销公关项目"), basicPage);
    auto *departmentGroup = new QGroupBox(QStringLiteral("部门及职务"), basicPage);
    forms[int(PersonnelFieldPage::Basic)] = new QFormLayout(basicGroup);
    forms[int(PersonnelFieldPage::Marketing)] = new QFormLayout(marketingGroup);
    forms[int(PersonnelFieldPage::Department)] = new QFormLayout(departmentGroup);
    forms[int(PersonnelFieldPage::Other)] = new QFormLayout(otherPage);

    imgPhoto = new QLabel(basicPage);
    imgPhoto->setObjectName(QStringLiteral("imgPhoto"));
    imgPhoto->setFixedSize(kPhotoSize);
    imgPhoto->setScaledContents(true);
    imgPhoto->setFrameShape(QFrame::Box);

    for (const PersonnelField &field : PersonnelFields()) {
        QWidget *widget = nullptr;
        if (field.column == QLatin1String("DA_MoRenBanCi")) {
            auto *shifts = new ReloadingComboBox(this);
            shifts->setObjectName(field.column);
            shifts->beforePopup = [this] { loadShiftsOfPlan(); };
            widget = shifts;
        } else {
            widget = personnel_field_widget::create(field, this);
        }
        m_widgets.insert(field.column.toLower(), widget);
        m_fields.insert(field.column.toLower(), &field);
        if (field.kind == PersonnelFieldKind::Memo) {
            pgcMain->addTab(widget, field.caption);
            continue;
        }
        QFormLayout *form = forms.value(int(field.page));
        if (field.kind == PersonnelFieldKind::Check)
            form->addRow(QString(), widget);
        else
            form->addRow(field.caption, widget);
    }
    // Leaving the name box shows its pinyin initials beside it.
    if (auto *name = qobject_cast<QLineEdit *>(fieldWidget(QStringLiteral("DA_XingMing"))))
        connect(name, &QLineEdit::editingFinished, this, [this, name] {
            if (auto *pinyin = qobject_cast<QLineEdit *>(fieldWidget(QStringLiteral("DA_XingMingPinYin"))))
                pinyin->setText(GetPinyinInitials(name->text()));
        });

    auto *marketingRow = new QHBoxLayout;
    marketingRow->addWidget(marketingGroup, 1);
    marketingRow->addWidget(imgPhoto, 0, Qt::AlignTop);
    auto *basicLayout = new QGridLayout(basicPage);
    basicLayout->addWidget(basicGroup, 0, 0, 2, 1);
    basicLayout->addLayout(marketingRow, 0, 1);
    basicLayout->addWidget(departmentGroup, 1, 1);
    // The two long pages scroll where the screen is too low for them (1024 x 768).
    pgcMain->insertTab(0, scrolling(basicPage), QStringLiteral("基本信息"));
    pgcMain->insertTab(1, scrolling(otherPage), QStringLiteral("其他信息"));

    tabStatistics = new PersonnelStatisticsTab(pgcMain);
    pgcMain->addTab(tabStatistics, QStringLiteral("出勤上台统计"));

    btnClose = dialogButton(QStringLiteral("&C.返回"), "btnClose", this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgcMain, 1);
    layout->addLayout(buttonRow({btnClose}));
    // The memo pages were added first: the file opens on its first page.
    pgcMain->setCurrentIndex(0);
    resize(980, 700);
    connect(btnClose, &QPushButton::clicked, this, &TfrmQueryRenShiDangAn::reject);
}

void TfrmQueryRenShiDangAn::loadLists()
{
    const auto fill = [this](const char *column, const ListRows &rows) {
        personnel_field_widget::setEntries(fieldWidget(QLatin1String(column)), rows.texts, rows.keys);
    };
    // Each list is read only when the one before it opened, so a lost link stops at once.
    const QList<std::function<bool()>> lists{
        [&] {
            ListRows rows;
            const bool opened = readList(QStringLiteral("Select * from RS_WaiYuJiNeng"), textOf("WYJN_Name"), rows);
            fill("DA_WaiYuJiNeng", rows);
            return opened;
        },
        [&] {
            ListRows rows;
            const bool opened = readList(
                QStringLiteral("Select * from RS_BuMen"),
                [](const db::Dataset &query, ListRows &result) {
                    result.texts << controls::dottedDepartmentName(query.fieldByName(QStringLiteral("BM_Name")).asString(),
                                                                   query.fieldByName(QStringLiteral("BM_DengJi")).asInteger());
                    result.keys << query.fieldByName(QStringLiteral("BM_No")).value();
                },
                rows);
            fill("DA_BuMenBianHao", rows);
            return opened;
        },
        [&] {
            ListRows rows;
            const bool opened = readList(QStringLiteral("Select * from RS_PaiBanFangAn"), textAndKey("PBFA_MiaoShu", "PBFA_ID"), rows);
            fill("DA_PaiBanFangAnID", rows);
            return opened;
        },
        [&] {
            ListRows rows;
            const bool opened = readList(QStringLiteral("Select * from RS_PaiBanBanCi"), textAndKey("PBBC_BanCiMingCheng", "PBBC_ID"), rows);
            fill("DA_MoRenBanCi", rows);
            return opened;
        },
        [&] {
            ListRows rows;
            const bool opened = readList(QStringLiteral("Select XL_Name from RS_XueLi"), textOf("XL_Name"), rows);
            fill("DA_XueLi", rows);
            return opened;
        },
        [&] {
            ListRows rows;
            const bool opened =
                readList(QStringLiteral("select jfa_id,JFA_FangAnMingCheng from JCG_FangAn"), textAndKey("JFA_FangAnMingCheng", "jfa_id"), rows);
            fill("DA_JCG_FangAnID", rows);
            return opened;
        },
        [&] {
            const QDate today = QDate::currentDate();
            tabStatistics->setPeriod(FirstDayOfMonth(today), today);
            return true;
        },
        [&] {
            for (const char *column : {"DA_MingZu", "DA_HuKouSuoZaiDi", "DA_SuoXueZhuanYe", "DA_ShengFen", "DA_XianShi"}) {
                ListRows rows;
                const bool opened = readList(QStringLiteral("Select Distinct %1 from RS_DangAn").arg(QLatin1String(column)),
                                             [column](const db::Dataset &query, ListRows &result) {
                                                 const QString value = query.fieldByName(QLatin1String(column)).asString();
                                                 if (!value.trimmed().isEmpty())
                                                     result.texts << value;
                                             },
                                             rows);
                fill(column, rows);
                if (!opened)
                    return false;
            }
            return true;
        },
        [&] {
            ListRows rows;
            const bool opened = readList(QStringLiteral("Select * from RS_ZhiWu"), textOf("ZW_Name"), rows);
            fill("DA_ZhiWu", rows);
            return opened;
        },
    };
    m_listsOpened = 0;
    for (const std::function<bool()> &list : lists) {
        if (!list())
            return;
        ++m_listsOpened;
    }
    // The table-ticket plans and the directors the file's lookups name.
    ListRows plans;
    readList(QStringLiteral("Select GGTMP_ID as Code,GGTMP_Name as ShowName from GongGuanTicketMoneyPlan"), textAndKey("ShowName", "Code"), plans);
    fill("GGTMP_ID", plans);
    ListRows directors;
    readList(QStringLiteral("Select DA_ID as Code,DA_XingMing as ShowName from RS_DangAn Where DA_YuanGongFenLei=4"),
             textAndKey("ShowName", "Code"), directors);
    fill("DA_YeJiGuiShuRenDangAnID", directors);
}

void TfrmQueryRenShiDangAn::loadShiftsOfPlan()
{
    auto *plans = static_cast<QComboBox *>(fieldWidget(QStringLiteral("DA_PaiBanFangAnID")));
    QString sql = QStringLiteral("Select * from RS_PaiBanBanCi");
    if (plans->currentIndex() >= 0)
        sql += QStringLiteral(" Where PBFA_ID=") + db::sqlQuote(plans->currentData().toString());
    ListRows rows;
    readList(sql, textAndKey("PBBC_BanCiJianChen", "PBBC_ID"), rows);
    auto *shifts = static_cast<QComboBox *>(fieldWidget(QStringLiteral("DA_MoRenBanCi")));
    const QString shown = shifts->currentText();
    personnel_field_widget::setEntries(shifts, rows.texts, rows.keys);
    shifts->setCurrentIndex(shifts->findText(shown));
}

QString TfrmQueryRenShiDangAn::shownText(const QString &column) const
{
    const QWidget *widget = fieldWidget(column);
    const PersonnelField *field = m_fields.value(column.toLower());
    return widget && field ? personnel_field_widget::shownText(widget, *field) : QString();
}

void TfrmQueryRenShiDangAn::ShowDangAn(const QString &DA_ID)
{
    tabStatistics->setStaffId(DA_ID);
    db::Dataset file(sharedConnection());
    file.setSql(QStringLiteral("Select * from RS_DangAn Where DA_ID=") + db::sqlQuote(DA_ID));
    const bool found = OpenQuerySafe(file) && !file.isEmpty();
    for (const PersonnelField &field : PersonnelFields()) {
        QWidget *widget = fieldWidget(field.column);
        if (field.column == QLatin1String("DA_MoRenBanCi"))
            continue;
        const int column = found ? file.fieldIndex(field.column) : -1;
        if (column < 0)
            personnel_field_widget::clear(widget, field);
        else
            personnel_field_widget::show(widget, field, file.currentValue(column));
    }
    // The default shift is one of the chosen plan's shifts.
    loadShiftsOfPlan();
    const PersonnelField &shift = *m_fields.value(QStringLiteral("da_morenbanci"));
    if (found)
        personnel_field_widget::show(fieldWidget(shift.column), shift, file.fieldByName(shift.column).value());
    else
        personnel_field_widget::clear(fieldWidget(shift.column), shift);
    showPhoto(found ? file.fieldByName(QStringLiteral("DA_Photo")).value() : QVariant());
}

void TfrmQueryRenShiDangAn::showPhoto(const QVariant &blob)
{
    m_photo = DecodeStaffPhoto(blob);
    if (m_photo.isNull())
        imgPhoto->clear();
    else
        imgPhoto->setPixmap(QPixmap::fromImage(m_photo));
}
