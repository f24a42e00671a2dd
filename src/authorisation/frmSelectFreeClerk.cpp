#include "authorisation/frmSelectFreeClerk.h"

#include "core/MessageBox.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmSelectFreeClerk::TfrmSelectFreeClerk(QWidget *parent)
    : ManagerAuthorisationDialog(QStringLiteral("TfrmSelectFreeClerk"), QStringLiteral("赠送经理授权"),
                                 QStringLiteral("请输入密码"), QStringLiteral("赠送经理"), parent)
{
    setObjectName(QStringLiteral("frmSelectFreeClerk"));
    lblClerkName->setObjectName(QStringLiteral("edtFreeClerk"));
    edtPassWord->setReadOnly(true);

    btnSave = btnOk;
    btnSave->setText(QStringLiteral("&O.确定赠送"));
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnZengSongCunJiu = new QPushButton(QStringLiteral("&O.赠送存酒"), this);
    btnZengSongCunJiu->setObjectName(QStringLiteral("btnZengSongCunJiu"));
    btnZengSongCunJiu->setAutoDefault(false);
    buttonRow()->insertWidget(buttonRow()->indexOf(btnCancel), btnZengSongCunJiu);
    for (QPushButton *button : {btnSave, btnZengSongCunJiu, btnCancel})
        button->setMinimumHeight(48);
    connect(btnZengSongCunJiu, &QPushButton::clicked, this, &TfrmSelectFreeClerk::btnZengSongCunJiuClick);
}

void TfrmSelectFreeClerk::btnOkClick()
{
    confirm(mrOk);
}

void TfrmSelectFreeClerk::btnZengSongCunJiuClick()
{
    confirm(mrStoredWineGift);
}

QString TfrmSelectFreeClerk::clerkSql(const QString &entered, bool byCard)
{
    const QString quoted = db::sqlQuote(entered);
    if (byCard)
        return QStringLiteral("Select C_No,C_Name,C_IfLimitFreeLevel,C_IfLimitRoomRegion,C_CanFree  from Clerk C "
                              "INNER JOIN RS_DangAn DA ON C.C_No=DA.DA_ID  where (DA_CardID=")
               + quoted + QStringLiteral("  Or DA_CardID2=") + quoted + QStringLiteral(")");
    return QStringLiteral("Select * from Clerk Where C_PassWord=") + quoted;
}

QString TfrmSelectFreeClerk::cardHolderSql(const QString &cardNo) const
{
    const QString quoted = db::sqlQuote(cardNo);
    return QStringLiteral("Select DA_XingMing from RS_DangAn  Where (DA_CardID=") + quoted + QStringLiteral(" Or DA_CardID2=")
           + quoted + QStringLiteral(")");
}

void TfrmSelectFreeClerk::confirm(int result)
{
    const QString entered = enteredText();
    if (entered.isEmpty())
        return;
    const bool byCard = Sysset->AuthorizesByCard();
    qryTemp->close();
    qryTemp->setSql(clerkSql(entered, byCard));
    if (!OpenQuerySafe(*qryTemp))
        return;
    if (qryTemp->isEmpty()) {
        ShowMsg(byCard ? QStringLiteral("你刷的卡未经授权!") : QStringLiteral("输入密码无效!"));
        return;
    }
    qryTemp->first();
    FreeClerkNo = qryTemp->fieldByName(QStringLiteral("C_No")).asString().trimmed();
    FreeClerkName = qryTemp->fieldByName(QStringLiteral("C_Name")).asString();
    LimitFreeLevel = qryTemp->fieldByName(QStringLiteral("C_IfLimitFreeLevel")).asInteger() != 0;
    LimitRoomRegion = qryTemp->fieldByName(QStringLiteral("C_IfLimitRoomRegion")).asInteger() != 0;
    if (qryTemp->fieldByName(QStringLiteral("C_CanFree")).asInteger() == 0) {
        ShowMsg(FreeClerkName + QStringLiteral("无赠送权限!"));
        return;
    }
    done(result);
}
