#include "staff/frmRenShiDangAnView.h"

#include "controls/DialogLayout.h"
#include "core/TSysset.h"
#include "core/TextUtils.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"
#include "personnel/PersonnelFileFields.h"
#include "personnel/PersonnelLists.h"
#include "personnel/StaffPhoto.h"
#include "staff/EnterChain.h"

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

namespace {

constexpr QSize kPhotoSize(155, 220);

// The lists this window reads when it is made, in its order.
const QList<personnel_lists::List> kListOrder{
    personnel_lists::List::Languages, personnel_lists::List::Departments, personnel_lists::List::ShiftPlans,
    personnel_lists::List::Shifts,    personnel_lists::List::Education,   personnel_lists::List::Posts,
    personnel_lists::List::DistinctValues,
};

// The locker columns belong to the file query's own page; this window does not show them.
bool shownHere(const PersonnelField &field)
{
    return !field.column.startsWith(QLatin1String("DA_JCG_"), Qt::CaseInsensitive);
}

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

QScrollArea *scrolling(QWidget *page)
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    return area;
}

// The boxes of this window can be typed into (nothing is saved).
void makeEditable(QWidget *widget)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->setReadOnly(false);
    else if (auto *box = qobject_cast<QComboBox *>(widget); box && box->lineEdit())
        box->lineEdit()->setReadOnly(false);
}

void setTextOf(QWidget *widget, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->setText(text);
}

db::Connection *sharedConnection()
{
    return Sysset ? &Sysset->acOkSys : nullptr;
}

} // namespace

TfrmRenShiDangAnView::TfrmRenShiDangAnView(QWidget *parent)
    : TouchDialog(parent, true)
{
    setObjectName(QStringLiteral("frmRenShiDangAnView"));
    setWindowTitle(QStringLiteral("人事档案"));
    buildPages();
    connectEditingAids();
    loadLists();
    showDefaults();
}

void TfrmRenShiDangAnView::buildPages()
{
    pgcMain = new QTabWidget(this);
    auto *basicPage = new QWidget(pgcMain);
    auto *otherPage = new QWidget(pgcMain);
    auto *basicGroup = new QGroupBox(QStringLiteral("基本信息"), basicPage);
    auto *marketingGroup = new QGroupBox(QStringLiteral("营销公关项目"), basicPage);
    auto *departmentGroup = new QGroupBox(QStringLiteral("部门及职务"), basicPage);
    QHash<int, QFormLayout *> forms;
    forms[int(PersonnelFieldPage::Basic)] = new QFormLayout(basicGroup);
    forms[int(PersonnelFieldPage::Marketing)] = new QFormLayout(marketingGroup);
    forms[int(PersonnelFieldPage::Department)] = new QFormLayout(departmentGroup);
    forms[int(PersonnelFieldPage::Other)] = new QFormLayout(otherPage);

    imgPhoto = new QLabel(basicPage);
    imgPhoto->setObjectName(QStringLiteral("imgPhoto"));
    imgPhoto->setFixedSize(kPhotoSize);
    imgPhoto->setScaledContents(true); // stretched to the frame
    imgPhoto->setFrameShape(QFrame::Box);

    QList<QWidget *> memos;
    for (const PersonnelField &field : PersonnelFields()) {
        if (!shownHere(field))
            continue;
        QWidget *widget = nullptr;
        if (field.column == QLatin1String("DA_MoRenBanCi")) {
            auto *shifts = new ReloadingComboBox(this);
            shifts->setObjectName(field.column);
            shifts->beforePopup = [this] { loadShiftsOfPlan(); };
            widget = shifts;
        } else {
            widget = personnel_field_widget::create(field, this);
        }
        makeEditable(widget);
        m_widgets.insert(field.column.toLower(), widget);
        m_fields.insert(field.column.toLower(), &field);
        if (field.kind == PersonnelFieldKind::Memo) {
            memos << widget;
            continue;
        }
        QFormLayout *form = forms.value(int(field.page));
        m_formOf.insert(field.column.toLower(), form);
        form->addRow(field.kind == PersonnelFieldKind::Check ? QString() : field.caption, widget);
        if (field.column == QLatin1String("DA_YiMing")) {
            edtYiMingPinYin = new QLineEdit(this);
            edtYiMingPinYin->setObjectName(QStringLiteral("DA_YiMingPinYin"));
            form->addRow(QStringLiteral("艺名拼音:"), edtYiMingPinYin);
        }
    }
    edtEmail = new QLineEdit(otherPage);
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    forms.value(int(PersonnelFieldPage::Other))->addRow(QStringLiteral("E-mail:"), edtEmail);

    btnClearCard = dialogButton(QStringLiteral("&Q清除"), "btnClearCard", this);
    forms.value(int(PersonnelFieldPage::Basic))->addRow(QString(), btnClearCard);

    auto *marketingRow = new QHBoxLayout;
    marketingRow->addWidget(marketingGroup, 1);
    marketingRow->addWidget(imgPhoto, 0, Qt::AlignTop);
    auto *basicLayout = new QGridLayout(basicPage);
    basicLayout->addWidget(basicGroup, 0, 0, 2, 1);
    basicLayout->addLayout(marketingRow, 0, 1);
    basicLayout->addWidget(departmentGroup, 1, 1);
    pgcMain->addTab(scrolling(basicPage), QStringLiteral("基本信息"));
    pgcMain->addTab(scrolling(otherPage), QStringLiteral("其他信息"));
    for (QWidget *memo : memos)
        pgcMain->addTab(memo, m_fields.value(memo->objectName().toLower())->caption);

    btnClose = dialogButton(QStringLiteral("&C.返回"), "btnClose", this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgcMain, 1);
    layout->addLayout(buttonRow({btnClose}));
    resize(980, 700);
    connect(btnClose, &QPushButton::clicked, this, &TfrmRenShiDangAnView::reject);
    connect(btnClearCard, &QPushButton::clicked, this, [this] { setTextOf(fieldWidget(QStringLiteral("DA_CardID")), {}); });
}

void TfrmRenShiDangAnView::connectEditingAids()
{
    auto box = [this](const char *column) { return fieldWidget(QLatin1String(column)); };
    auto *chain = new EnterChain(this);
    chain->chain({box("DA_XingMing"), box("DA_XingMingPinYin"), box("DA_YiMing"), edtYiMingPinYin, box("DA_XingBie"),
                  box("DA_BuMenBianHao"), box("DA_ZhiWu"), box("DA_ShouJiHao"), box("DA_ShenFenZhengHao"),
                  box("DA_LianXiDianHua"), box("DA_HuKouSuoZaiDi"), box("DA_ChuShengRiQi"), box("DA_QQHao"),
                  box("DA_LianXiDiZhi"), box("DA_XianZhuZhi"), box("DA_ZanZhuZhengRiQi")});
    chain->chain({box("DA_RenShiZhuangTai"), box("DA_RuZhiRiQi"), box("DA_TingLiZhiRiQi"), box("DA_ShouJiHao")});
    chain->chain({box("DA_GongGuanFenLei"), box("GGTMP_ID"), box("DA_YangJiuLiang"), box("DA_HongJiuLiang"),
                  box("DA_PiJiuLiang"), box("DA_YeJiGuiShuRenDangAnID"), box("DA_XingJi"), box("DA_ShengFen"),
                  box("DA_XianShi"), box("DA_ShenGao"), box("DA_TiZhong"), box("DA_SanWei"), box("DA_NianLing")});

    // Leaving the name fills an empty initials box and an empty stage name; leaving the stage
    // name fills its empty initials.
    auto *name = qobject_cast<QLineEdit *>(box("DA_XingMing"));
    auto *stageName = qobject_cast<QLineEdit *>(box("DA_YiMing"));
    auto *initials = qobject_cast<QLineEdit *>(box("DA_XingMingPinYin"));
    if (name && stageName && initials) {
        connect(name, &QLineEdit::editingFinished, this, [name, stageName, initials] {
            if (initials->text().isEmpty())
                initials->setText(GetPinyinInitials(name->text()));
            if (stageName->text().isEmpty())
                stageName->setText(name->text());
        });
        connect(stageName, &QLineEdit::editingFinished, this, [this, stageName] {
            if (edtYiMingPinYin->text().isEmpty())
                edtYiMingPinYin->setText(GetPinyinInitials(stageName->text()));
        });
    }
    // "停职" and "离职" name the date below the status after themselves.
    if (auto *status = qobject_cast<QComboBox *>(box("DA_RenShiZhuangTai")))
        connect(status, &QComboBox::currentIndexChanged, this, [this](int index) {
            QFormLayout *form = m_formOf.value(QStringLiteral("da_tinglizhiriqi"));
            auto *label = form ? qobject_cast<QLabel *>(form->labelForField(fieldWidget(QStringLiteral("DA_TingLiZhiRiQi")))) : nullptr;
            if (label && index == 1)
                label->setText(QStringLiteral("停职日期:"));
            else if (label && index == 2)
                label->setText(QStringLiteral("离职日期:"));
        });
}

void TfrmRenShiDangAnView::loadLists()
{
    const personnel_lists::WidgetOf widgetOf = [this](const QString &column) { return fieldWidget(column); };
    const QList<personnel_lists::ListStep> steps = personnel_lists::chainOf(kListOrder, widgetOf);
    m_listsOpened = personnel_lists::runChain(steps);
    personnel_lists::loadLookupLists(widgetOf, QStringLiteral(" Order By DA_XingMingPinYin"));
}

void TfrmRenShiDangAnView::loadShiftsOfPlan()
{
    personnel_lists::loadShiftsOfPlan(static_cast<QComboBox *>(fieldWidget(QStringLiteral("DA_PaiBanFangAnID"))),
                                      static_cast<QComboBox *>(fieldWidget(QStringLiteral("DA_MoRenBanCi"))));
}

void TfrmRenShiDangAnView::showDefaults()
{
    for (const char *column : {"DA_YuanGongFenLei", "DA_ZhengZhiMianMao"}) {
        const PersonnelField *field = m_fields.value(QString::fromLatin1(column).toLower());
        personnel_field_widget::show(fieldWidget(QLatin1String(column)), *field, 0);
    }
}

QString TfrmRenShiDangAnView::shownText(const QString &column) const
{
    if (column.compare(QLatin1String("DA_YiMingPinYin"), Qt::CaseInsensitive) == 0)
        return edtYiMingPinYin->text();
    const QWidget *widget = fieldWidget(column);
    const PersonnelField *field = m_fields.value(column.toLower());
    return widget && field ? personnel_field_widget::shownText(widget, *field) : QString();
}

QString TfrmRenShiDangAnView::captionOf(const QString &column) const
{
    QFormLayout *form = m_formOf.value(column.toLower());
    auto *label = form ? qobject_cast<QLabel *>(form->labelForField(fieldWidget(column))) : nullptr;
    return label ? label->text() : QString();
}

void TfrmRenShiDangAnView::ShowDangAn(const QString &DA_ID)
{
    db::Dataset file(sharedConnection());
    file.setSql(QStringLiteral("Select * from RS_DangAn Where DA_ID=") + db::sqlQuote(DA_ID));
    file.open(); // directly: a failure ends the opening with the standard message
    if (file.isEmpty())
        return;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        const PersonnelField &field = *it.value();
        if (field.column == QLatin1String("DA_MoRenBanCi"))
            continue;
        const int column = file.fieldIndex(field.column);
        if (column >= 0)
            personnel_field_widget::show(fieldWidget(field.column), field, file.currentValue(column));
    }
    // The shift box holds the short names of the plan's shifts, the file's default one chosen.
    loadShiftsOfPlan();
    const PersonnelField &shift = *m_fields.value(QStringLiteral("da_morenbanci"));
    personnel_field_widget::show(fieldWidget(shift.column), shift, file.fieldByName(shift.column).value());
    m_photo = DecodeStaffPhoto(file.fieldByName(QStringLiteral("DA_Photo")).value());
    if (m_photo.isNull())
        imgPhoto->clear();
    else
        imgPhoto->setPixmap(QPixmap::fromImage(m_photo));
}
