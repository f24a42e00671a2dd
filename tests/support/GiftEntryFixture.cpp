#include "support/GiftEntryFixture.h"

#include "gifts/GiftPickerPages.h"
#include "gifts/frmInputQuantity.h"
#include "gifts/frmPackFoodChild.h"
#include "gifts/frmSelectAddInfo.h"
#include "gifts/frmSelectFlowerGirls.h"
#include "core/ModalRunner.h"
#include "db/SqlQuote.h"

void GiftEntryFixture::SetUp()
{
    BillsFixture::SetUp();
    exec("Insert Into OK_Room (R_No, R_Name, R_RoomType, R_PrintLocate) Values ('V01', 'V01', 1, '1')");
    addBill(QStringLiteral("Master"), QStringLiteral("B001"), QStringLiteral("I"));
    exec("Update Master Set MT_PriceID='1', MT_DisRate=0.8, MT_ReserveFlag=0, MT_LowLimitMoney=0 Where MT_ID='B001'");
    exec("Insert Into RS_DangAn (DA_ID, DA_XingMing, DA_BuMenBianHao) Values ('M01', N'王经理', '01')");
    exec("Insert Into Clerk (C_No, C_Name, C_CanFree, C_IfLimitFreeLevel, C_LimitFreeMoneyMode, C_CanFreeMoneyPerRoom, "
         "C_LimitFreeMoneyModeOfDay, C_DayCanFreeMoney, C_DayFreeMoney, C_MonthCanFreeMoney, C_MonthFreeMoney, "
         "C_MonthCanFreeMoneyNoLimit) Values ('M01', N'王经理', 1, 0, 0, 1000, 0, 2000, 0, 50000, 0, 0)");
    addFoodType(QStringLiteral("01"), QStringLiteral("啤酒"), 1);
}

void GiftEntryFixture::TearDown()
{
    BillsFixture::TearDown();
}

void GiftEntryFixture::addFood(const Food &food)
{
    exec(QStringLiteral("Insert Into Food (FD_No, FD_Name, FT_No, FD_InputCode, FD_Price1, FD_Price2, FD_Monad, FD_PrintType, "
                        "FD_IfUsed, FD_IfHide, FD_IfPack, FD_CanDiscount, FD_LimitDisRate, FD_IfLowLimitPrice, FD_LimitToFree, "
                        "FD_LimitRoomsMode, FD_WineType, FD_AddsNo1, FD_AddsNo2, FD_IfFlowerItem, FD_SendMobileMsgWhenFree) "
                        "Values (%1, %2, %3, %4, %5, %6, N'瓶', 'B', %7, 0, %8, %9, %10, 1, %11, %12, %13, %14, %15, %16, 0)")
             .arg(db::sqlQuote(food.no), db::sqlQuote(food.name), db::sqlQuote(food.type), db::sqlQuote(food.inputCode))
             .arg(food.price1)
             .arg(food.price1 + 10)
             .arg(food.ifUsed)
             .arg(food.ifPack)
             .arg(food.canDiscount)
             .arg(food.limitDisRate)
             .arg(food.limitToFree)
             .arg(food.limitRoomsMode)
             .arg(food.wineType)
             .arg(db::sqlQuote(food.addsNo1), db::sqlQuote(food.addsNo2))
             .arg(food.flower));
}

void GiftEntryFixture::addFoodType(const QString &no, const QString &name, int orderNo)
{
    exec(QStringLiteral("Insert Into FoodType (FT_No, FT_Name, FT_OrderNo) Values (%1, %2, %3)")
             .arg(db::sqlQuote(no), db::sqlQuote(name))
             .arg(orderNo));
}

void GiftEntryFixture::addPackGroup(int id, const QString &packageNo, const QString &name, int sumCount,
                                    const QStringList &components)
{
    exec(QStringLiteral("Insert Into PackFoodItem (PFI_ID, PFI_PackFoodNo, PFI_Name, PFI_SumCount) Values (%1, %2, %3, %4)")
             .arg(id)
             .arg(db::sqlQuote(packageNo), db::sqlQuote(name))
             .arg(sumCount));
    for (const QString &component : components)
        exec(QStringLiteral("Insert Into PackFoodDetail (PFI_ID, PFD_DetailFoodNo) Values (%1, %2)").arg(id).arg(db::sqlQuote(component)));
}

void GiftEntryFixture::bindToLevel(const QString &clerkNo, const QStringList &items)
{
    exec("Insert Into FreeLevelRight (FL_ID, FL_Name) Values (1, N'一级')");
    exec("Insert Into FreeLevelSet (FLS_ID, FL_ID) Values (10, 1)");
    for (const QString &item : items)
        exec(QStringLiteral("Insert Into FreeLevelDetail (FLS_ID, FLD_FoodNo, FLD_GuanLianZengSongChongZhiShu) Values (10, %1, 0)")
                 .arg(db::sqlQuote(item)));
    exec(QStringLiteral("Update Clerk Set C_IfLimitFreeLevel=1, C_FreeLevelID=1 Where C_No=%1").arg(db::sqlQuote(clerkNo)));
}

int GiftEntryFixture::counter(const QString &key)
{
    return scalar(QStringLiteral("Select IsNull(Max(ASN_No), 0) From AutoSerialNo Where ASN_Type=%1").arg(db::sqlQuote(key))).toInt();
}

std::unique_ptr<TfrmInputFolio> GiftEntryFixture::openEntry(GiftMode mode, const QString &clerkNo, const QString &priceId,
                                                            bool limitFreeLevel)
{
    auto entry = std::make_unique<TfrmInputFolio>();
    entry->Mode = mode;
    entry->FreeClerkNo = clerkNo;
    entry->FreeClerkName = scalar(QStringLiteral("Select C_Name From Clerk Where C_No=%1").arg(db::sqlQuote(clerkNo)));
    entry->LimitFreeLevel = limitFreeLevel;
    entry->MasterID = QStringLiteral("B001");
    entry->RoomNo = QStringLiteral("V01");
    entry->PriceID = priceId;
    entry->PrintLocate = QStringLiteral("1");
    entry->DisRate = 0.8f;
    if (!entry->InitFoodPicker(QStringLiteral("V01")))
        return {};
    return entry;
}

void GiftEntryFixture::pick(TfrmInputFolio &entry, const QString &foodNo, PickerScript &script)
{
    ModalRunnerScope runner([&script](QDialog *dialog) -> int {
        script.shown << dialog->windowTitle();
        if (auto *pad = qobject_cast<TfrmInputQuantity *>(dialog)) {
            if (pad->maximum() != 99) { // a package component: the pad comes preset to what the group allows
                pad->btnOkClick();
                return pad->result();
            }
            if (script.quantity == 0)
                return mrCancel;
            pad->setValue(script.quantity);
            pad->btnOkClick();
            return pad->result();
        }
        if (auto *package = qobject_cast<TfrmPackFoodChild *>(dialog)) {
            if (script.pickComponents)
                script.pickComponents(*package);
            if (!script.packageOk)
                return mrCancel;
            package->btnOkClick();
            return package->result();
        }
        if (auto *requests = qobject_cast<TfrmSelectAddInfo *>(dialog)) {
            if (!script.takeRequest)
                return mrCancel;
            requests->qryAddInfo->first();
            requests->btnSelectClick();
            return requests->result();
        }
        if (qobject_cast<TfrmSelectFlowerGirls *>(dialog))
            return script.flowerOk ? mrOk : mrCancel;
        ADD_FAILURE() << "unexpected window " << dialog->windowTitle().toStdString();
        return mrCancel;
    });
    for (int cell = 0; cell < GiftPickerPages::kFoodCells; ++cell) {
        if (entry.foodCell(cell) && entry.foodCell(cell)->FoodNo == foodNo) {
            entry.foodCellClick(cell);
            return;
        }
    }
    ADD_FAILURE() << "item " << foodNo.toStdString() << " is not on the page";
}

void GiftEntryFixture::pick(TfrmInputFolio &entry, const QString &foodNo)
{
    PickerScript script;
    pick(entry, foodNo, script);
}

QStringList GiftEntryFixture::pageItems(const TfrmInputFolio &entry)
{
    QStringList items;
    for (int cell = 0; cell < GiftPickerPages::kFoodCells; ++cell) {
        if (entry.foodCell(cell))
            items << entry.foodCell(cell)->FoodNo;
    }
    return items;
}

QStringList GiftEntryFixture::chosenItems(const TfrmInputFolio &entry)
{
    QStringList items;
    for (const TFolioRec &line : entry.ChosenLines.lines())
        items << line.FoodNo;
    return items;
}
