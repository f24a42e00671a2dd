#include "gifts/ManagerGiftAction.h"

#include "bills/BillCodes.h"
#include "bills/OpenMasterState.h"
#include "controls/TouchDialog.h"
#include "gifts/frmInputFolio.h"
#include "authorisation/frmSelectFreeClerk.h"
#include "core/MessageBox.h"
#include "core/ModalRunner.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"

#include <QLineEdit>

namespace {

// Whether a manager limited to his rooms may give on this one; a failed look-up shows its error
// and answers no.
bool mayGiveOnRoom(const TfrmSelectFreeClerk &authorisation, const QString &roomNo)
{
    if (!authorisation.LimitRoomRegion)
        return true;
    try {
        db::Dataset rooms(&Sysset->acOkSys);
        rooms.open(QStringLiteral("Select * from ClerkLimitRooms Where CLR_ClerkNo=") + db::sqlQuote(authorisation.FreeClerkNo)
                   + QStringLiteral(" And CLR_RoomNo=") + db::sqlQuote(roomNo));
        if (!rooms.isEmpty())
            return true;
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error);
        return false;
    }
    ShowMsg(authorisation.FreeClerkName + QStringLiteral("没有在该房台赠送的权限!"));
    return false;
}

} // namespace

bool RunManagerGift(const ManagerGiftBill &bill, QWidget *owner)
{
    if (!Sysset)
        return false;
    if (GetOpenMasterState(bill.MasterID) != BillState::InUse) {
        ShowMsg(QStringLiteral("房台状态不是消费中,不能赠送!"));
        return false;
    }

    TfrmSelectFreeClerk authorisation(owner);
    authorisation.edtPassWord->setReadOnly(Sysset->AuthorizesByCard());
    const int kind = RunModal(&authorisation);
    if (kind != mrOk && kind != TfrmSelectFreeClerk::mrStoredWineGift)
        return false;
    if (!mayGiveOnRoom(authorisation, bill.RoomNo))
        return false;

    TfrmInputFolio entry(owner);
    entry.Mode = kind == mrOk ? GiftMode::Manager : GiftMode::StoredWine;
    entry.FreeClerkNo = authorisation.FreeClerkNo;
    entry.FreeClerkName = authorisation.FreeClerkName;
    entry.LimitFreeLevel = authorisation.LimitFreeLevel;
    entry.PriceID = bill.PriceID;
    entry.PrintLocate = bill.PrintLocate;
    entry.DisRate = float(bill.DisRate);
    entry.MasterID = bill.MasterID;
    entry.RoomNo = bill.RoomNo;
    entry.ReserveClerkNo = bill.ReserveClerkNo;
    entry.ReserveClerkName = bill.ReserveClerkName;
    if (!entry.InitFoodPicker(bill.RoomNo))
        return false;
    return RunModal(&entry) == mrOk;
}
