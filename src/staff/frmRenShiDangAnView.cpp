#include "staff/frmRenShiDangAnView.h"

#include "controls/DialogLayout.h"
#include "core/TSysset.h"
#include "core/TextUtils.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"
#include "personnel/PersonnelFilePages.h"
#include "personnel/PersonnelLists.h"
#include "staff/EnterChain.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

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

TfrmRenShiDangAnView::~TfrmRenShiDangAnView() = default;

void TfrmRenShiDangAnView::buildPages()
{
    m_pages = std::make_unique<PersonnelFilePages>(this, shownHere);
    pgcMain = m_pages->tabs();
    imgPhoto = m_pages->photoLabel();
    for (QWidget *box : m_pages->widgets())
        makeEditable(box);
    // The stage name's initials stand below the stage name.
    QWidget *stageName = fieldWidget(QStringLiteral("DA_YiMing"));
    QFormLayout *stageNameForm = m_pages->formOf(QStringLiteral("DA_YiMing"));
    int stageNameRow = -1;
    stageNameForm->getWidgetPosition(stageName, &stageNameRow, nullptr);
    edtYiMingPinYin = new QLineEdit(this);
    edtYiMingPinYin->setObjectName(QStringLiteral("DA_YiMingPinYin"));
    stageNameForm->insertRow(stageNameRow + 1, QStringLiteral("艺名拼音:"), edtYiMingPinYin);

    QFormLayout *otherForm = m_pages->form(PersonnelFieldPage::Other);
    edtEmail = new QLineEdit(otherForm->parentWidget());
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    otherForm->addRow(QStringLiteral("E-mail:"), edtEmail);

    btnClearCard = dialogButton(QStringLiteral("&Q清除"), "btnClearCard", this);
    m_pages->form(PersonnelFieldPage::Basic)->addRow(QString(), btnClearCard);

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
            QFormLayout *form = m_pages->formOf(QStringLiteral("DA_TingLiZhiRiQi"));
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

void TfrmRenShiDangAnView::showDefaults()
{
    for (const char *column : {"DA_YuanGongFenLei", "DA_ZhengZhiMianMao"}) {
        const PersonnelField *field = m_pages->field(QLatin1String(column));
        personnel_field_widget::show(fieldWidget(QLatin1String(column)), *field, 0);
    }
}

QWidget *TfrmRenShiDangAnView::fieldWidget(const QString &column) const
{
    return m_pages->widget(column);
}

QImage TfrmRenShiDangAnView::photo() const
{
    return m_pages->photo();
}

QString TfrmRenShiDangAnView::shownText(const QString &column) const
{
    if (column.compare(QLatin1String("DA_YiMingPinYin"), Qt::CaseInsensitive) == 0)
        return edtYiMingPinYin->text();
    return m_pages->shownText(column);
}

QString TfrmRenShiDangAnView::captionOf(const QString &column) const
{
    QFormLayout *form = m_pages->formOf(column);
    auto *label = form ? qobject_cast<QLabel *>(form->labelForField(fieldWidget(column))) : nullptr;
    return label ? label->text() : QString();
}

void TfrmRenShiDangAnView::ShowDangAn(const QString &DA_ID)
{
    db::Dataset file(Sysset ? &Sysset->acOkSys : nullptr);
    file.setSql(QStringLiteral("Select * from RS_DangAn Where DA_ID=") + db::sqlQuote(DA_ID));
    file.open(); // directly: a failure ends the opening with the standard message
    if (!file.isEmpty())
        m_pages->showFile(&file);
}
