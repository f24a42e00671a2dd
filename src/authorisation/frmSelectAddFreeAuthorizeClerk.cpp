#include "authorisation/frmSelectAddFreeAuthorizeClerk.h"

#include "core/MessageBox.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <QLineEdit>

TfrmSelectAddFreeAuthorizeClerk::TfrmSelectAddFreeAuthorizeClerk(QWidget *parent)
    : ManagerAuthorisationDialog(QStringLiteral("TfrmSelectAddFreeAuthorizeClerk"), QStringLiteral("提升赠送额授权"),
                                 QStringLiteral("请输入密码"), QStringLiteral("赠送经理:"), parent)
{
    setObjectName(QStringLiteral("frmSelectAddFreeAuthorizeClerk"));
    edtPassWord->setReadOnly(true);
}

void TfrmSelectAddFreeAuthorizeClerk::btnOkClick()
{
    const QString entered = enteredText();
    if (entered.isEmpty())
        return;
    const bool byCard = Sysset->AuthorizesByCard();
    db::Dataset query(&Sysset->acOkSys);
    if (byCard)
        query.setSql(QStringLiteral("Select C_No,C_Name from Clerk  where (C_HasRights_TiShengZengSongQuanXian=1)  And (C_CardNo=")
                     + db::sqlQuote(entered) + QStringLiteral(")"));
    else
        query.setSql(QStringLiteral("Select C_No,C_Name from Clerk  Where (C_HasRights_TiShengZengSongQuanXian=1) And (C_PassWord=")
                     + db::sqlQuote(entered) + QStringLiteral(")"));
    if (!OpenQuerySafe(query))
        return;
    if (query.isEmpty()) {
        ShowMsg(byCard ? QStringLiteral("你刷的卡无授权权限!") : QStringLiteral("输入密码无效或无权限!"));
        return;
    }
    AuthorizeClerkNo = query.fieldByName(QStringLiteral("C_No")).asString().trimmed();
    AuthorizeClerkName = query.fieldByName(QStringLiteral("C_Name")).asString();
    done(mrOk);
}
