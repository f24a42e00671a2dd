#include "billqueries/ReceiptAuditStatements.h"

#include "controls/BandedLayout.h"
#include "controls/QuerySql.h"
#include "db/SqlQuote.h"

#include <QStringList>

namespace {

// The day's payment lines: bill header joined to its lines, payment flag, the business date.
QString dayPaymentLines(const QString &date)
{
    return QStringLiteral(" From His_Master MT,His_Folio F Where (MT.MT_ID=F.MT_ID) And (F.F_Flag=%1) And (MT.MT_Date=%2)")
        .arg(db::sqlQuote(QStringLiteral("P")), db::sqlQuote(date));
}

// A group number that is set: NULL and 0 (an empty value read as a number) are no group.
QString groupIsSet(const QString &field)
{
    return QStringLiteral("IsNull(%1,0)<>0").arg(field);
}

} // namespace

QString ReceiptAuditPayWaysSql()
{
    return QStringLiteral(" SELECT PW_No,PW_Name FROM PayWay order by PW_No");
}

QString ReceiptAuditCashiersSql(const QString &date)
{
    return QStringLiteral("Select Distinct F_InputClerkNo,F_InputClerk") + dayPaymentLines(date);
}

QString ReceiptAuditBillsSql(const QList<ReceiptAuditPayWay> &ways, const QString &date,
                             const std::optional<ReceiptAuditCashier> &cashier)
{
    // The inner columns carry each line's amount under its way's generated name; the outer ones
    // sum them per group.
    const PayWayColumns columns(ways, QStringLiteral("收款"), QStringLiteral("P"));
    QString inner, outer, total;
    for (const PayWayColumn &column : columns.columns()) {
        inner += QStringLiteral(" Case When %1 then F.F_Price else 0 end %2,").arg(PayWayColumns::codeIs(column.way, QStringLiteral("F.FD_No")), column.inner);
        outer += QStringLiteral(" sum(%1) %2,").arg(column.inner, column.alias);
        total += (total.isEmpty() ? QString() : QStringLiteral(" + ")) + QStringLiteral("sum(%1)").arg(column.inner);
    }
    if (total.isEmpty())
        total = QStringLiteral("0");
    outer += QStringLiteral(" (%1) 合计_金额_Y ").arg(total);

    QString sql = QStringLiteral("Select MT_ID N_主单号_N,F_InputClerk N_收款员_N,F_SettleID N_账单号_N,F_ImmediaPayID N_即付款单号_N,"
                                 "BillType N_账单类别_N, MT_ID,F_InputClerk,F_SettleID,F_ImmediaPayID,BillType,"
                                 " MT_Date,R_No,MT_RoomMoneyMode,F_InputClerkNo,")
        + outer + QStringLiteral(" from  (Select MT.MT_ID,MT.R_No,MT_Date,MT_RoomMoneyMode,") + inner
        + QStringLiteral(" case When %1 then %2  Else Case When %3 then %4 end end BillType,")
              .arg(groupIsSet(QStringLiteral("F_SettleID")), controls::sqlNText(QStringLiteral("收款单")),
                   groupIsSet(QStringLiteral("F_ImmediaPayID")), controls::sqlNText(QStringLiteral("即付款单")))
        + QStringLiteral(" F_ImmediaPayID,F_SettleID,F.F_InputClerkNo,F_InputClerk") + dayPaymentLines(date);
    if (cashier && !cashier->code.isEmpty())
        sql += QStringLiteral(" And (F_InputClerkNo=%1)").arg(controls::sqlNText(cashier->code));
    else if (cashier)
        sql += QStringLiteral(" And (IsNull(F_InputClerkNo,'')='') And (LTrim(RTrim(IsNull(F_InputClerk,'')))=%1)")
                   .arg(controls::sqlNText(cashier->name));
    sql += QStringLiteral(" ) aa Group By MT_ID,R_No,MT_Date,MT_RoomMoneyMode,BillType,F_ImmediaPayID,F_SettleID,"
                          "F_InputClerkNo,F_InputClerk  Order By F_InputClerkNo,MT_ID");
    return sql;
}

QString ReceiptAuditImmediatePayRangeSql(const QString &date)
{
    return QStringLiteral("Select Min(F_ImmediaPayID) Min_BillID,Max(F_ImmediaPayID) Max_BillID, Count(F_ImmediaPayID) Count_BillID ")
        + dayPaymentLines(date) + QStringLiteral(" And (%1)").arg(groupIsSet(QStringLiteral("F_ImmediaPayID")));
}

QString ReceiptAuditSettleRangeSql(const QString &date)
{
    return QStringLiteral("Select Min(F_SettleID) Min_BillID,Max(F_SettleID) Max_BillID, Count(F_SettleID) Count_BillID  From "
                          " (Select F_SettleID")
        + dayPaymentLines(date)
        + QStringLiteral(" And (%1) Group By F_SettleID) AA").arg(groupIsSet(QStringLiteral("F_SettleID")));
}

QString ReceiptAuditCanceledNumbersSql(const QString &date, int billType)
{
    return QStringLiteral("Select * from CanceledBillNo  Where (CBN_SysDate=%1) And (CBN_BillType=%2)")
        .arg(db::sqlQuote(date))
        .arg(billType);
}
