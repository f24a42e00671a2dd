#include "bills/MasterFoodMoney.h"

#include "bills/BillCodes.h"
#include "db/Command.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"
#include "db/WriteTransaction.h"

namespace {

// Copies the named sums of the first row of `sums` into the command's parameters; an empty sum
// (no lines) is written as 0.
void bindSums(db::Command &command, db::Dataset &sums, const QList<std::pair<QString, QString>> &parameterToField)
{
    sums.first();
    for (const auto &[parameter, field] : parameterToField)
        command.setParameter(parameter, sums.fieldByName(field).asFloat());
}

// The items of the bill that earned automatic gifts under a no-discount rule, with the gifts'
// total quantity passing `having`.
QStringList itemsWithAutoGifts(db::Connection &connection, const QString &bill, const QString &having)
{
    db::Dataset query(&connection);
    query.open(QStringLiteral("Select Sum(F_Quantity) Quantity,F.F_ParentFoodNo  from Folio F,AutoFreeSet AFS Where (F.MT_ID=") + bill
               + QStringLiteral(") And (F.F_ParentFoodNo=AFS.AFS_FoodNo)") + QStringLiteral(" And (F.F_AutoFreed=1) And (AFS.AFS_NoCanDisAfterFreed=1)")
               + QStringLiteral(" Group By F_ParentFoodNo ") + QStringLiteral(" HAVING Sum(F_Quantity)") + having);
    QStringList items;
    for (query.first(); !query.eof(); query.next())
        items << query.fieldByName(QStringLiteral("F_ParentFoodNo")).asString();
    return items;
}

} // namespace

void RecalcMasterFoodMoney(db::Connection &connection, const QString &billId)
{
    const QString bill = db::sqlQuote(billId);
    const QString itemLine = db::sqlQuote(LineKind::Item);
    db::WriteTransaction transaction(connection);
    db::Command command(&connection);

    db::Dataset items(&connection);
    items.open(QStringLiteral(
                   "Select Sum(Case when (F_FlowerFlag=0) then F.F_Price * F.F_Quantity else 0 end) MT_FoodMoney,"
                   "Sum(Case When (F_FlowerFlag=0) And (F.F_IfLowLimitRoomPrice=0) then F.F_Price * F.F_Quantity * F.F_DisRate         else 0 end) MT_FoodMoneyNotInLowlimit,"
                   "Sum(Case When (F_CanDiscount=1) And (F.F_IfLowLimitRoomPrice=1) And (F_FlowerFlag=0) then F.F_Price * F.F_Quantity          else 0 end) MT_FoodMoneyCanDis,"
                   "Sum(Case When (F.F_IfLowLimitRoomPrice=1) And (F_FlowerFlag=0) then F.F_Price * F.F_Quantity * F.F_DisRate         else 0 end) MT_FoodMoneyInLowlimitAfterDis,"
                   "Sum(Case when (F_SettleFlag=1) And (F_FlowerFlag=0) then F_Price*F_Quantity else 0 end) SumSettled, "
                   "Sum(Case when (F_SettleFlag=1) And (F_FlowerFlag=0) then F_Price*F_Quantity*F_DisRate else 0 end) SumSettledAfterDis, "
                   "Sum(Case when (F_SettleFlag=0) And (F_FlowerFlag=0) then F_Price*F_Quantity else 0 end) SumNotSettled, "
                   "Sum(Case when (F_SettleFlag=0) And (F_FlowerFlag=0) then F_Price*F_Quantity*F_DisRate else 0 end) SumNotSettledAfterDis   "
                   "From Folio F Where (F_Flag=")
               + itemLine + u')' + QStringLiteral(" And (F_IfPackChild=0) ") + QStringLiteral(" And (MT_ID=") + bill + u')');
    if (!items.isEmpty()) {
        command.setCommandText(QStringLiteral("Update Master Set  MT_FoodMoney=:MT_FoodMoney, MT_FoodMoneyNotInLowlimit=:MT_FoodMoneyNotInLowlimit, "
                                              "MT_FoodMoneyCanDis=:MT_FoodMoneyCanDis, MT_FoodMoneyInLowlimitAfterDis=:MT_FoodMoneyInLowlimitAfterDis, "
                                              "MT_FoodMoneySettled=:MT_FoodMoneySettled,  MT_FoodMoneySettledAfterDis=:MT_FoodMoneySettledAfterDis,  "
                                              "MT_FoodMoneyNoSettle=:MT_FoodMoneyNoSettle,  MT_FoodMoneyNoSettleAfterDis=:MT_FoodMoneyNoSettleAfterDis  Where MT_ID=")
                               + bill);
        bindSums(command, items,
                 {{QStringLiteral("MT_FoodMoney"), QStringLiteral("MT_FoodMoney")},
                  {QStringLiteral("MT_FoodMoneyNotInLowlimit"), QStringLiteral("MT_FoodMoneyNotInLowlimit")},
                  {QStringLiteral("MT_FoodMoneyCanDis"), QStringLiteral("MT_FoodMoneyCanDis")},
                  {QStringLiteral("MT_FoodMoneyInLowlimitAfterDis"), QStringLiteral("MT_FoodMoneyInLowlimitAfterDis")},
                  {QStringLiteral("MT_FoodMoneySettled"), QStringLiteral("SumSettled")},
                  {QStringLiteral("MT_FoodMoneySettledAfterDis"), QStringLiteral("SumSettledAfterDis")},
                  {QStringLiteral("MT_FoodMoneyNoSettle"), QStringLiteral("SumNotSettled")},
                  {QStringLiteral("MT_FoodMoneyNoSettleAfterDis"), QStringLiteral("SumNotSettledAfterDis")}});
        command.execute();
        command.clearParameters();
    }

    db::Dataset gifts(&connection);
    gifts.open(QStringLiteral("Select Sum(Case When F_AutoFreed=0 And F_FreeType=0 then F.F_Price * F.F_Quantity                         else 0 end) MT_FreeMoney, "
                              "Sum(Case When F_AutoFreed=1 then F.F_Price * F.F_Quantity                         else 0 end) MT_AutoFreeMoney  "
                              "From Folio F Where (F_Flag=")
               + db::sqlQuote(LineKind::Gift) + u')' + QStringLiteral(" And (MT_ID=") + bill + u')');
    if (!gifts.isEmpty()) {
        command.setCommandText(QStringLiteral("Update Master Set  MT_FreeMoney=:MT_FreeMoney, MT_AutoFreeMoney=:MT_AutoFreeMoney  Where MT_ID=") + bill);
        bindSums(command, gifts,
                 {{QStringLiteral("MT_FreeMoney"), QStringLiteral("MT_FreeMoney")},
                  {QStringLiteral("MT_AutoFreeMoney"), QStringLiteral("MT_AutoFreeMoney")}});
        command.execute();
        command.clearParameters();
    }

    // Gift lines carry the item number too; only the item lines' discount follows the rule.
    const QString itemLinesOf = QStringLiteral(" And F_Flag=") + itemLine + QStringLiteral(" And FD_No=");
    for (const QString &item : itemsWithAutoGifts(connection, bill, QStringLiteral(">0"))) {
        command.setCommandText(QStringLiteral("Update Folio Set F_CanDiscount=0,F_DisRate=1  Where MT_ID=") + bill + itemLinesOf + db::sqlQuote(item));
        command.execute();
    }
    // The bill's own rate, read for this bill alone: a join over every bill would reset the
    // lines of the item on other bills too.
    for (const QString &item : itemsWithAutoGifts(connection, bill, QStringLiteral("=0"))) {
        command.setCommandText(QStringLiteral("Update Folio Set F_CanDiscount=1,F_DisRate=(Select MT.MT_DisRate From Master MT Where MT.MT_ID=Folio.MT_ID)  Where MT_ID=")
                               + bill + itemLinesOf + db::sqlQuote(item));
        command.execute();
    }
    transaction.commit();
}
