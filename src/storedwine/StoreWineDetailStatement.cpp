/*
 * Builds the SQL text for a list of stored-wine lines and runs nothing itself. base() ends inside
 * a Where clause that already has one condition, so each filter can append " And (...)" without
 * checking whether it is the first. Unset filter fields add nothing, so a default Filter yields
 * the same text as all(). The ordering is appended last.
 */
#include "storedwine/StoreWineDetailStatement.h"

#include "controls/QuerySql.h"
#include "db/SqlQuote.h"
#include "storedwine/StoredWineFilters.h"

namespace {

// The inner joins drop a line that lacks its drink or card row, while the left joins keep one
// without a bar. PrintFoodSet is joined three times because the storing, taking and confiscating
// bars are separate numbers.
QString base()
{
    // IsNull keeps the quantity sum from turning NULL: 2 stored with no remainder gives 2+0=2.
    return QStringLiteral("Select SW.SW_ID, SW.SW_No, SW.FD_No, SWM.SWM_GuestName, SWM.SWM_No, SWM.SWM_TelNo, FD.FD_Name, ") +
           storedwine::bottleWordSql() + QStringLiteral(" As OpenFlag, ") + storedwine::lineStateSql() +
           // An opened bottle shows what was stored and what remains; a line without a
           // remainder shows its stored quantity.
           QStringLiteral(" As SW_State, IsNull(SW.SW_Quantity,0)+IsNull(SW.SW_SpareQuantity,0) As SW_Quantity, "
                          "SW.SW_StoreRoomNo, SW.SW_StoreClerk, SW.SW_StoreDate, SW.SW_EndDate, SW.SW_Resumed, "
                          "SW.SW_ResumeDate, SW.SW_ResumeClerk, SW.SW_ResumeRoomNo, SW.SW_ResumeExchangeQuantity, "
                          "SW.SW_ResumeContinueQuantity, SW.SW_ResumeQuantity, SW.SW_ResumeNote, SW.SW_TurnedDate, "
                          "SW.SW_TurnedOperater, PS.PFS_Name As SavePrintSetName, PR.PFS_Name As ResumePrintSetName, "
                          "PT.PFS_Name As TurnPrintSetName\n"
                          "From StoredWine SW Inner Join Food FD On SW.FD_No=FD.FD_No "
                          "Inner Join StoredWineMain SWM On SW.SWM_No=SWM.SWM_No "
                          "Left Outer Join PrintFoodSet PS On SW.SW_StorePrintSetNo=PS.PFS_No "
                          "Left Outer Join PrintFoodSet PR On SW.SW_ResumePrintSetNo=PR.PFS_No "
                          "Left Outer Join PrintFoodSet PT On SW.SW_TurnedPrintSetNo=PT.PFS_No\n"
                          "Where (SW.SW_CanceledFlag=0)");
}

// Sorts by card only; the order of lines within one card is not fixed.
const QString OrderByCard = QStringLiteral("\nOrder By SWM.SWM_No");

// Both ends are inclusive and either may be left out. A NULL column meets neither comparison, so a
// range on the taking date leaves out lines without one.
void addDateRange(QString &sql, const QString &column, const QDate &from, const QDate &to)
{
    if (from.isValid())
        sql += QStringLiteral(" And (%1>=%2)").arg(column, db::sqlDate(from));
    if (to.isValid())
        sql += QStringLiteral(" And (%1<=%2)").arg(column, db::sqlDate(to));
}

// An empty value means no condition, so this cannot search for empty columns. Both places are
// filled by one arg() call, so a "%1" inside the value stays as typed.
void addEqual(QString &sql, const QString &column, const QString &value)
{
    if (!value.isEmpty())
        sql += QStringLiteral(" And (%1=%2)").arg(column, controls::sqlNText(value));
}

} // namespace

QString StoreWineDetailStatement::all()
{
    return base() + OrderByCard;
}

QString StoreWineDetailStatement::filtered(const Filter &f)
{
    QString sql = base();
    addDateRange(sql, QStringLiteral("SW.SW_StoreDate"), f.storedFrom, f.storedTo);
    addDateRange(sql, QStringLiteral("SW.SW_ResumeDate"), f.takenFrom, f.takenTo);
    addEqual(sql, QStringLiteral("SW.SW_StorePrintSetNo"), f.storeBarNo);
    addEqual(sql, QStringLiteral("SW.SW_ResumePrintSetNo"), f.takeBarNo);
    addEqual(sql, QStringLiteral("FD.FT_No"), f.categoryNo);
    addEqual(sql, QStringLiteral("SW.FD_No"), f.foodNo);
    // The type's id is a number read from StoreWineType, written as one.
    bool isNumber = false;
    const qlonglong typeId = f.storeTypeId.toLongLong(&isNumber);
    // "12" adds a condition on 12; an empty or non-numeric id adds none, which keeps every type.
    if (isNumber)
        sql += QStringLiteral(" And (SW.SW_StoreType=%1)").arg(typeId);
    if (!f.guestName.isEmpty())
        sql += QStringLiteral(" And (SWM.SWM_GuestName Like %1)").arg(controls::sqlLikeContains(f.guestName));
    if (f.bottle == Bottle::Whole)
        sql += QStringLiteral(" And (SW.SW_OpenedFlag=0)");
    else if (f.bottle == Bottle::Opened)
        sql += QStringLiteral(" And (SW.SW_OpenedFlag=1)");
    addEqual(sql, QStringLiteral("SW.SWM_No"), f.cardNo);
    // Read only by the two expiry states, which need a valid business date.
    const QString today = db::sqlDate(f.businessDate);
    // A line ending on the business date itself is not yet expired: with 10 May as that date, an
    // end of 10 May is kept by NotExpiredNotTaken and 9 May by ExpiredNotTaken. A NULL end date
    // matches neither.
    switch (f.state) {
    case State::NotExpiredNotTaken:
        sql += QStringLiteral(" And (SW.SW_EndDate>=%1 And SW.SW_Resumed=0)").arg(today);
        break;
    case State::ExpiredNotTaken:
        sql += QStringLiteral(" And (SW.SW_EndDate<%1 And SW.SW_Resumed=0)").arg(today);
        break;
    case State::Taken:
        sql += QStringLiteral(" And (SW.SW_Resumed=1)");
        break;
    case State::All:
        break;
    }
    addEqual(sql, QStringLiteral("SW.SW_StoreClerk"), f.storeClerk);
    return sql + OrderByCard;
}
