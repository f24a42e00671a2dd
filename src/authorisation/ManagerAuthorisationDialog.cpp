#include "authorisation/ManagerAuthorisationDialog.h"

#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *padButton(const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setMinimumSize(56, 48);
    return button;
}

} // namespace

ManagerAuthorisationDialog::ManagerAuthorisationDialog(const QString &className, const QString &caption,
                                                       const QString &passwordPrompt, const QString &managerCaption,
                                                       QWidget *parent)
    : TouchDialog(parent)
    , m_className(className)
{
    setWindowTitle(caption);
    qryTemp = new db::Dataset(Sysset ? &Sysset->acOkSys : nullptr, this);

    lblPassWord = new QLabel(passwordPrompt, this);
    edtPassWord = new QLineEdit(this);
    edtPassWord->setObjectName(QStringLiteral("edtPassWord"));
    edtPassWord->setEchoMode(QLineEdit::Password);
    edtPassWord->setMaxLength(kPasswordLength);
    lblClerkCaption = new QLabel(managerCaption, this);
    lblClerkName = new QLabel(this);
    lblClerkName->setObjectName(QStringLiteral("lblClerkName"));
    hideManagerName();

    auto *pad = new QGridLayout;
    for (int n = 1; n <= 10; ++n) {
        const QString digit = QString::number(n % 10);
        QPushButton *button = padButton(digit, this);
        button->setObjectName(QStringLiteral("btn") + digit);
        connect(button, &QPushButton::clicked, this, [this, digit] { digitClick(digit); });
        pad->addWidget(button, (n - 1) / 3, (n - 1) % 3);
        digitButtons.append(button);
    }
    btnClear = padButton(QStringLiteral("清除"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    pad->addWidget(btnClear, 3, 1, 1, 2);

    btnOk = new QPushButton(QStringLiteral("&O.确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&C.取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);

    auto *manager = new QHBoxLayout;
    manager->addWidget(lblClerkCaption);
    manager->addWidget(lblClerkName, 1);
    m_buttonRow = new QHBoxLayout;
    m_buttonRow->addStretch(1);
    m_buttonRow->addWidget(btnOk);
    m_buttonRow->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblPassWord);
    layout->addWidget(edtPassWord);
    layout->addLayout(manager);
    layout->addLayout(pad);
    layout->addLayout(m_buttonRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnClear, &QPushButton::clicked, this, &ManagerAuthorisationDialog::btnClearClick);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &ManagerAuthorisationDialog::reject);
}

ManagerAuthorisationDialog::~ManagerAuthorisationDialog() = default;

void ManagerAuthorisationDialog::showEvent(QShowEvent *event)
{
    TouchDialog::showEvent(event);
    if (!m_formVariable)
        m_formVariable = std::make_unique<FormVariableScope>(m_className, this);
}

void ManagerAuthorisationDialog::hideEvent(QHideEvent *event)
{
    m_formVariable.reset();
    TouchDialog::hideEvent(event);
}

void ManagerAuthorisationDialog::digitClick(const QString &digit)
{
    if (edtPassWord->isReadOnly() || edtPassWord->text().size() >= edtPassWord->maxLength())
        return;
    edtPassWord->setText(edtPassWord->text() + digit);
    edtPassWord->end(false);
}

void ManagerAuthorisationDialog::btnClearClick()
{
    edtPassWord->clear();
}

QString ManagerAuthorisationDialog::enteredText() const
{
    return edtPassWord->text().trimmed();
}

void ManagerAuthorisationDialog::ShowCardHolder(const QString &cardNo)
{
    if (m_managerPicked)
        return;
    qryTemp->close();
    qryTemp->setSql(cardHolderSql(cardNo));
    if (!OpenQuerySafe(*qryTemp))
        return;
    if (qryTemp->isEmpty())
        hideManagerName();
    else
        showManagerName(qryTemp->fieldByName(QStringLiteral("DA_XingMing")).asString());
}

QString ManagerAuthorisationDialog::cardHolderSql(const QString &cardNo) const
{
    return QStringLiteral("Select DA_XingMing from RS_DangAn  Where DA_CardID=") + db::sqlQuote(cardNo);
}

void ManagerAuthorisationDialog::showManagerName(const QString &name)
{
    lblClerkName->setText(name);
    lblClerkName->setVisible(true);
    lblClerkCaption->setVisible(true);
}

void ManagerAuthorisationDialog::hideManagerName()
{
    lblClerkName->clear();
    lblClerkName->setVisible(false);
    lblClerkCaption->setVisible(false);
}

QString ManagerAuthorisationDialog::heldCardNo() const
{
    return edtPassWord->text();
}

void ManagerAuthorisationDialog::holdCardNo(const QString &cardNo)
{
    // A card number may be longer than a password: the box keeps it whole, so that the look-up
    // finds the card read and the dispatch sees that the box holds it already.
    edtPassWord->setMaxLength(qMax(int(kPasswordLength), int(cardNo.size())));
    edtPassWord->setText(cardNo);
}

void ManagerAuthorisationDialog::showCardOwner(const QString &cardNo)
{
    ShowCardHolder(cardNo);
}

void ManagerAuthorisationDialog::lockCardEntry()
{
    edtPassWord->setReadOnly(true);
}
