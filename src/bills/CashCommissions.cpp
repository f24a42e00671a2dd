/*
 * Works out cash commissions per unit and writes them, multiplied by quantity, onto a bill's
 * lines. The group recalculation reads the bill's header once for the room's floor price and the
 * business date, lists the lines, then asks the rate look-up about one line at a time. The look-up
 * goes through its sources from most to least specific, stops at the first that returns a row, and
 * only then tests the floor price. Both functions use the same connection, so the look-ups run
 * inside the transaction that holds the updates.
 */
#include "bills/CashCommissions.h"

#include "bills/BillCodes.h"
#include "bills/BillTablePair.h"
#include "bills/FirstRow.h"
#include "controls/TakenWhole.h"
#include "core/TSysset.h"
#include "db/Command.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"
#include "db/TransactionScope.h"

#include <QRegularExpression>
#include <optional>

namespace {

// The four amounts of the first row a rule query returns; nullopt when it returns none.
std::optional<FoodCashCommissionRates> firstRates(db::Connection &connection, const QString &sql)
{
    const FirstRow row(connection, sql);
    // Only a missing row sends the caller on to its next source; a row whose amounts are all 0
    // counts as an answer and ends the search.
    if (!row.found())
        return std::nullopt;
    FoodCashCommissionRates rates;
    // The amounts are read by alias, so a query passed in here must give its columns these four
    // names, whichever table they come from.
    rates.DingFangXianChou = controls::takenWhole(row.real(QStringLiteral("DingFangXianChouE")));
    rates.CXMTDuoChou = controls::takenWhole(row.real(QStringLiteral("CXMTDuoChouE")));
    rates.CXMTDanChou = controls::takenWhole(row.real(QStringLiteral("CXMTDanChouE")));
    rates.SaleXianChou = controls::takenWhole(row.real(QStringLiteral("SaleXianChouE")));
    return rates;
}

// Ends in an open "Where", so a condition has to be appended directly, without a leading "And".
const QString RuleAmounts = QStringLiteral(
    "Select FTSTCS_DingFangXianChouE DingFangXianChouE,FTSTCS_CXMTDuoChouE CXMTDuoChouE,"
    "FTSTCS_CXMTDanChouE CXMTDanChouE,FTSTCS_SaleXianChouE SaleXianChouE From FoodTeShuTiChengSet  Where ");

// The group condition of a line query: a group number, or the lines entered without a group.
QString groupCondition(const QString &inputGroupId)
{
    // In SQL a comparison with Null is never true, so lines without a group need their own "Is
    // Null" test.
    if (inputGroupId.trimmed().isEmpty())
        return QStringLiteral("(F.F_InputGroupID Is Null)");
    // Eighteen digits always fit a qint64, so the conversion below cannot overflow. The number
    // goes into the SQL unquoted, which is why anything but digits and a leading minus is refused.
    static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]{1,18}$"));
    const QString id = inputGroupId.trimmed();
    if (!wholeNumber.match(id).hasMatch())
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("'%1' is not an order group number").arg(inputGroupId));
    return QStringLiteral("(F.F_InputGroupID=") + QString::number(id.toLongLong()) + u')';
}

} // namespace

FoodCashCommissionRates GetFoodCashCommissionRates(db::Connection &connection, qint64 folioId, const QString &masterId,
                                                   const QString &foodNo, int lowRoomPrice, const QDateTime &inputTime,
                                                   bool isHistory, const QDate &billDate)
{
    const QString item = db::sqlQuote(foodNo);
    // The business date decides the weekday, even for a line entered after midnight.
    const int weekday = billDate.dayOfWeek();
    // Zero-padded 24-hour text sorts in time order, as "09:30" comes before "18:00". Seconds are
    // dropped and both ends of a window count, so a line entered at 18:00:45 still matches a
    // window ending at "18:00".
    const QString time = db::sqlQuote(inputTime.toString(QStringLiteral("hh:mm")));
    const QString timeAndItem = QStringLiteral(" And (FTSTCS_BeginTime<=") + time + QStringLiteral(") And (FTSTCS_EndTime>=") + time
                                + QStringLiteral(") And (FTSTCS_FoodNo=") + item + u')';

    // A special-day rule wins over a weekday rule, a weekday rule over the item's own amounts.
    std::optional<FoodCashCommissionRates> rates = firstRates(
        connection, RuleAmounts + QStringLiteral("(FTSTCS_SpecialDay=1) And (FTSTCS_BeginDate<=") + db::sqlDate(billDate)
                        + QStringLiteral(") And (FTSTCS_EndDate>=") + db::sqlDate(billDate) + u')' + timeAndItem);
    // Qt numbers the days from 1 for Monday to 7 for Sunday and returns 0 for an invalid date,
    // which skips this query. A Wednesday bill gives 3 and tests FTSTCS_Day3.
    if (!rates && weekday >= 1)
        rates = firstRates(connection, RuleAmounts + QStringLiteral("(FTSTCS_Day%1=1)").arg(weekday) + timeAndItem);
    if (!rates)
        rates = firstRates(connection, QStringLiteral("Select FD_DingFangXianChouE DingFangXianChouE,FD_CXMTDuoChouE CXMTDuoChouE,"
                                                      "FD_CXMTDanChouE CXMTDanChouE,FD_SaleXianChouE SaleXianChouE From Food  Where FD_No=")
                                           + item);
    // Neither a rule nor the item itself was found: all four amounts stay 0.
    if (!rates)
        return {};

    // An item that earns only above the room's floor price: the lines entered before this one
    // must already reach it.
    const FirstRow floorRule(connection, QStringLiteral("Select FD_XianChouGuoDiXiao From Food  Where FD_No=") + item);
    // A missing item or a Null setting reads as 0 and leaves the rates without a floor condition.
    if (floorRule.found() && floorRule.integer(QStringLiteral("FD_XianChouGuoDiXiao")) > 0) {
        // The sum covers the whole bill, not just the order group, and leaves out the line itself.
        // With no earlier lines it is Null and reads as 0. For a floor of 300, earlier lines worth
        // 280 give no commission, while exactly 300 keeps the rates.
        const FirstRow before(connection, QStringLiteral("Select Sum(") + BillMoneyRule::ValueBeforeDiscount + QStringLiteral(") EarlierMoney From ")
                                              + BillTablePair(isHistory).folio + QStringLiteral("  Where (MT_ID=") + db::sqlQuote(masterId)
                                              + QStringLiteral(") And (F_Flag=") + db::sqlQuote(LineKind::Item)
                                              + QStringLiteral(") And (F_IfPackChild=0) And (F_ID<") + QString::number(folioId) + u')');
        if (controls::takenWhole(before.real(QStringLiteral("EarlierMoney"))) < lowRoomPrice)
            return {};
    }
    return *rates;
}

void RecalcInputGroupCashCommissions(db::Connection &connection, bool isHistory, const QString &masterId, const QString &inputGroupId)
{
    const BillTablePair tables(isHistory);
    const QString bill = db::sqlQuote(masterId);
    // Built before the first query, so a malformed group number raises before anything is read or
    // written.
    const QString group = groupCondition(inputGroupId);

    db::Dataset header(&connection);
    // The outer join keeps the header row of a bill whose room has no Ok_Room entry; an empty
    // result therefore means that the bill itself is missing.
    header.open(QStringLiteral("Select R.R_LowRoomPrice,MT_Date From ") + tables.master
                + QStringLiteral(" As MT LEFT OUTER JOIN Ok_Room R ON R.R_No=MT.R_No  Where MT.MT_ID=") + bill);
    if (header.isEmpty())
        return; // no such bill
    header.first();
    const int lowRoomPrice = controls::takenWhole(header.fieldByName(QStringLiteral("R_LowRoomPrice")).value());
    const QDate billDate = header.fieldByName(QStringLiteral("MT_Date")).asDate();

    db::Dataset lines(&connection);
    lines.open(QStringLiteral("Select F_ID,F.FD_No,F.F_Quantity,F_InputTime  From ") + tables.folio + QStringLiteral(" As F  Where (F.MT_ID=")
               + bill + QStringLiteral(") And ") + group + QStringLiteral(" And (F.F_Flag=") + db::sqlQuote(LineKind::Item)
               + QStringLiteral(") And (F_IfPackChild=0)"));
    if (lines.isEmpty())
        return;

    // Opened only once there are lines to write. An exception from a look-up or an update leaves
    // the function before the commit at the end is reached.
    db::TransactionScope transaction(connection);
    db::Command command(&connection);
    // Fetched once before the loop, which relies on these fields giving the values of the row the
    // cursor stands on.
    const db::Field id = lines.fieldByName(QStringLiteral("F_ID"));
    const db::Field foodNo = lines.fieldByName(QStringLiteral("FD_No"));
    const db::Field quantity = lines.fieldByName(QStringLiteral("F_Quantity"));
    const db::Field inputTime = lines.fieldByName(QStringLiteral("F_InputTime"));
    for (lines.first(); !lines.eof(); lines.next()) {
        const qint64 folioId = id.value().toLongLong();
        // Costs between two and five queries per line, depending on which source answers and
        // whether the floor price applies.
        const FoodCashCommissionRates rates = GetFoodCashCommissionRates(connection, folioId, masterId, foodNo.asString(), lowRoomPrice,
                                                                         inputTime.asDateTime(), isHistory, billDate);
        // Held as 64 bits so that the products below are computed in 64 bits too; a rate of 5 and
        // a quantity of 3 store 15.
        const qint64 units = controls::takenWhole(quantity.value());
        // The values fill the markers in the order of the Set list, which differs from the field
        // order of the struct; keep the two in step when changing either. The amounts are
        // overwritten rather than added to, so repeated runs do not accumulate.
        command.setCommandText(QStringLiteral("Update ") + tables.folio + QStringLiteral(" Set F_DingFangXianChouE=%1,F_CXMTDuoChouE=%2,"
                                                                                         "F_CXMTDanChouE=%3,F_SaleXianChouE=%4 Where F_ID=%5")
                                                               .arg(rates.DingFangXianChou * units)
                                                               .arg(rates.CXMTDuoChou * units)
                                                               .arg(rates.CXMTDanChou * units)
                                                               .arg(rates.SaleXianChou * units)
                                                               .arg(folioId));
        command.execute();
    }
    transaction.commit();
}

void RecalcInputGroupCashCommissions(bool isHistory, const QString &masterId, const QString &inputGroupId)
{
    // Sysset is used without a null check, so it must exist before this overload is called.
    RecalcInputGroupCashCommissions(Sysset->acOkSys, isHistory, masterId, inputGroupId);
}
