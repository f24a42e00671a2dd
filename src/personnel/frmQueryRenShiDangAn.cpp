#include "personnel/frmQueryRenShiDangAn.h"

#include "controls/DialogLayout.h"
#include "personnel/PersonnelFileFields.h"
#include "personnel/PersonnelLists.h"
#include "personnel/PersonnelStatistics.h"
#include "personnel/StaffPhoto.h"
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
    const personnel_lists::WidgetOf widgetOf = [this](const QString &column) { return fieldWidget(column); };
    QList<personnel_lists::ListStep> steps = personnel_lists::chainedLists(widgetOf);
    // The statistics tab's period (this month to today) comes after the hostess plans.
    steps.insert(6, [this] {
        const QDate today = QDate::currentDate();
        tabStatistics->setPeriod(FirstDayOfMonth(today), today);
        return true;
    });
    m_listsOpened = personnel_lists::runChain(steps);
    if (m_listsOpened == steps.size())
        personnel_lists::loadLookupLists(widgetOf);
}

void TfrmQueryRenShiDangAn::loadShiftsOfPlan()
{
    personnel_lists::loadShiftsOfPlan(static_cast<QComboBox *>(fieldWidget(QStringLiteral("DA_PaiBanFangAnID"))),
                                      static_cast<QComboBox *>(fieldWidget(QStringLiteral("DA_MoRenBanCi"))));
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
