#include "authorisation/frmSelectAuthorizeClerk.h"

#include "authorisation/AuthorizeLog.h"
#include "authorisation/AuthorizeOperations.h"
#include "pickers/frmSelectClerk.h"
#include "core/MessageBox.h"
#include "core/ModalRunner.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TfrmSelectAuthorizeClerk::TfrmSelectAuthorizeClerk(QWidget *parent)
    : ManagerAuthorisationDialog(QStringLiteral("TfrmSelectAuthorizeClerk"), QStringLiteral("经理特权授权"),
                                 QStringLiteral("请输入密码:"), QStringLiteral("授权经理:"), parent)
{
    setObjectName(QStringLiteral("frmSelectAuthorizeClerk"));
    btnSelect = new QPushButton(QStringLiteral("选择"), this);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnSelect->setAutoDefault(false);
    buttonRow()->insertWidget(1, btnSelect);
    connect(btnSelect, &QPushButton::clicked, this, &TfrmSelectAuthorizeClerk::btnSelectClick);
}

void TfrmSelectAuthorizeClerk::prepare(quint8 operateType, const QString &masterId, const QString &roomNo,
                                       const QString &description, bool cardOnly)
{
    edtPassWord->setReadOnly(cardOnly);
    OperateType = operateType;
    MasterID = masterId;
    RoomNo = roomNo;
    AuthorizeClerkName.clear();
    Description = description;
}

void TfrmSelectAuthorizeClerk::btnSelectClick()
{
    try {
        TfrmSelectClerk picker(this);
        picker.LoadClerkList(QString());
        if (RunModal(&picker) != mrOk)
            return;
        SelectedClerkNo = picker.qryClerk->fieldByName(QStringLiteral("C_No")).asString().trimmed();
        m_managerPicked = true;
        showManagerName(picker.qryClerk->fieldByName(QStringLiteral("C_Name")).asString());
    } catch (const std::exception &error) {
        ShowExceptionMessage(error);
    }
}

QString TfrmSelectAuthorizeClerk::managerCondition() const
{
    if (!SelectedClerkNo.isEmpty())
        return QStringLiteral("C_No=") + db::sqlQuote(SelectedClerkNo);
    const QString entered = enteredText();
    if (entered.isEmpty())
        return QString();
    if (Sysset->AuthorizesByCard())
        return QStringLiteral("C_CardNo=") + db::sqlQuote(entered);
    return QStringLiteral("C_PassWord=") + db::sqlQuote(entered);
}

void TfrmSelectAuthorizeClerk::btnOkClick()
{
    const QString condition = managerCondition();
    if (condition.isEmpty())
        return;
    const QString refused = Sysset->AuthorizesByCard() ? QStringLiteral("你刷的卡未经授权!")
                                                       : QStringLiteral("输入密码无效或者没有权限!");
    // An operation of no known number has no privilege column: no manager can approve it.
    const AuthorizeOperation *operation = FindAuthorizeOperation(OperateType);
    if (!operation) {
        ShowMsg(refused);
        return;
    }

    db::Dataset query(&Sysset->acOkSys);
    query.setSql(QStringLiteral("Select * from Clerk Where ") + condition + QStringLiteral(" And ")
                 + operation->rightColumn + QStringLiteral("=1"));
    if (!OpenQuerySafe(query))
        return;
    if (query.isEmpty()) {
        ShowMsg(refused);
        return;
    }
    const QString clerkNo = query.fieldByName(QStringLiteral("C_No")).asString().trimmed();
    const QString clerkName = query.fieldByName(QStringLiteral("C_Name")).asString().trimmed();

    if (operation->logged) {
        try {
            logApproval(*operation, clerkNo, clerkName);
        } catch (const std::exception &error) {
            // An approval that could not be logged is no approval: the dialog stays open.
            ShowExceptionMessage(error);
            return;
        }
    }
    AuthorizeClerkNo = clerkNo;
    AuthorizeClerkName = clerkName;
    done(mrOk);
}

void TfrmSelectAuthorizeClerk::logApproval(const AuthorizeOperation &operation, const QString &clerkNo,
                                           const QString &clerkName) const
{
    AuthorizeLogEntry entry;
    entry.sysDate = Sysset->GetBusinessDate();
    entry.operateType = operation.operationText;
    entry.operatorNo = Sysset->OperatorNo;
    entry.operatorName = Sysset->OperatorName;
    entry.authorizeClerkNo = clerkNo;
    entry.authorizeClerkName = clerkName;
    entry.masterId = MasterID;
    entry.roomNo = RoomNo;
    entry.pcName = Sysset->serverLink.localHostName();
    entry.description = operation.descriptionPrefix + Description;
    AppendAuthorizeLog(Sysset->acOkSys, entry);
}
