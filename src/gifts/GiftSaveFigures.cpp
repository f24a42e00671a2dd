#include "gifts/GiftSaveFigures.h"

#include "bills/BillCodes.h"
#include "bills/BillMoney.h"
#include "bills/FirstRow.h"
#include "core/NumberUtils.h"
#include "core/TSysset.h"
#include "db/DbError.h"
#include "db/FieldValue.h"
#include "db/SqlQuote.h"

#include <algorithm>

namespace {

// The business date as the parameter table holds it; the workstation's date when there is no
// row. Read with the shared module's own statement, but raising: a save must not run on a guess.
QDate readBusinessDate(TSysset &sysset)
{
    const FirstRow row(sysset.acOkSys, sysset.qrySysDate.sql());
    if (!row.found())
        return QDate::currentDate();
    const QString text = row.text(QStringLiteral("SP_Value")).trimmed();
    const std::optional<QDateTime> date = db::FieldValue::parseDateTime(text);
    if (!date || !date->date().isValid())
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("'%1' is not a valid business date").arg(text));
    return date->date();
}

// The server's time, read on the save's own connection, inside its transaction.
QDateTime serverNow(db::Connection &connection)
{
    const db::ResultSet rs = connection.query(QStringLiteral("SELECT GetDate() as DataServerDate"));
    if (rs.rowCount() == 0)
        throw db::DbError(db::DbErrorKind::Database, QStringLiteral("The server gave no date"));
    return rs.at(0, 0).toDateTime();
}

// Money given by the manager on the bill so far. A manager bound to a gift level counts only
// the items of the level that are not linked to stored-wine top-ups; the level is asked in a
// sub-query, so a gift whose item two sets of the level list is still counted once.
int readFreedMoney(db::Connection &connection, bool levelBound, const QString &bill, const QString &manager)
{
    QString sql = QStringLiteral("Select Sum(F_Price*F_Quantity) as FreedMoney From Folio F  Where (MT_ID=") + bill + u')'
                  + QStringLiteral(" And (F_Flag=") + db::sqlQuote(LineKind::Gift) + u')' + QStringLiteral(" And (F_IfPackChild=0)")
                  + QStringLiteral(" And (F_FreeClerkNo=") + manager + u')' + QStringLiteral(" And (F_FreeType=") + QStringLiteral("0") + u')';
    if (levelBound)
        sql += QStringLiteral(" And Exists (Select 1 From Clerk C,FreeLevelRight FL,FreeLevelSet FLS,FreeLevelDetail FLD  "
                              "Where C.C_FreeLevelID=FL.FL_ID And FL.FL_ID=FLS.FL_ID and FLS.FLS_ID= FLD.FLS_ID And (FLD.FLD_FoodNo=F.FD_No) And (C.C_No=")
               + manager + u')' + QStringLiteral(" And (FLD.FLD_GuanLianZengSongChongZhiShu=0))");
    return FirstRow(connection, sql).integer(QStringLiteral("FreedMoney"));
}

} // namespace

GiftSaveFigures GiftSaveFigures::read(TSysset &sysset, const GiftSaveInput &input)
{
    db::Connection &connection = sysset.acOkSys;
    const QString bill = db::sqlQuote(input.MasterID);
    const QString manager = db::sqlQuote(input.FreeClerkNo);
    GiftSaveFigures f;

    f.BusinessDate = readBusinessDate(sysset);
    const QDateTime now = serverNow(connection);
    f.ServerNow = now.addMSecs(-now.time().msec());
    f.LineCount = int(input.Lines.size());

    f.IfLimitFreeLevel = FirstRow(connection, QStringLiteral("Select C_IfLimitFreeLevel From Clerk  Where C_No=") + manager)
                             .integer(QStringLiteral("C_IfLimitFreeLevel"))
                         >= 1;
    f.FreedMoney = readFreedMoney(connection, f.IfLimitFreeLevel, bill, manager);

    const FirstRow billRow(connection, QStringLiteral("Select MT_ReserveFlag,MT_CancelCheckOutTimes,MT_LowLimitMoney,MT_FoodMoneyNotInLowlimit,"
                                                      "MT_FoodMoneyInLowlimitAfterDis,MT_FoodMoney,MT_ZengSongTiShengFlag from Master Where (MT_ID=")
                                           + bill + u')');
    f.RaisedFlag = billRow.integer(QStringLiteral("MT_ZengSongTiShengFlag")) != 0;
    f.CancelCheckOutTimes = billRow.integer(QStringLiteral("MT_CancelCheckOutTimes"));
    f.LowLimit = billRow.integer(QStringLiteral("MT_LowLimitMoney"));
    f.AfterDis = billRow.integer(QStringLiteral("MT_FoodMoneyInLowlimitAfterDis"));
    f.Reserved = billRow.integer(QStringLiteral("MT_ReserveFlag")) != 0;
    f.RoomBase = std::max(f.LowLimit, f.AfterDis);

    f.DayBase = FirstRow(connection, QStringLiteral("Select Sum(Case When MT_FoodMoneyInLowlimitAfterDis > MT_LowLimitMoney then MT_FoodMoneyInLowlimitAfterDis "
                                                    "else MT_LowLimitMoney end) as FoodMoney  From Master  Where (MT_ReserveFlag=1) And (MT_ReserveClerkNo=")
                                         + manager + u')')
                    .integer(QStringLiteral("FoodMoney"));

    if (sysset.GiftLimitCoversDiscount > 0) {
        f.TodayDiscount = FirstRow(connection, QStringLiteral("Select Sum(MT_DisMoney) SumOfDisMoney from Master  Where (MT_DiscountClerkNo=") + manager + u')')
                              .integer(QStringLiteral("SumOfDisMoney"));
        const QDate periodStart = GiftPeriodStart(f.BusinessDate, sysset.GiftLimitResetDay);
        f.MonthDiscount = f.TodayDiscount
                          + FirstRow(connection, QStringLiteral("Select Sum(MT_DisMoney) SumOfDisMoney from His_Master  Where (MT_DiscountClerkNo=") + manager
                                                     + u')' + QStringLiteral(" And (MT_Date Between ") + db::sqlDate(periodStart)
                                                     + QStringLiteral("      And ") + db::sqlDate(f.BusinessDate) + u')')
                                .integer(QStringLiteral("SumOfDisMoney"));
    }

    const FirstRow managerRow(connection, managerRowSql(manager));
    if (managerRow.integer(QStringLiteral("C_LimitFreeMoneyMode")) != 0) {
        const double rate = managerRow.real(f.RaisedFlag ? QStringLiteral("C_RoomFreeLimitRateShouQuanHou") : QStringLiteral("C_RoomFreeLimitRate"));
        f.RoomLimit = RoundHalfUp(rate * f.RoomBase / 100);
    } else {
        f.RoomLimit = managerRow.integer(QStringLiteral("C_CanFreeMoneyPerRoom"));
    }
    if (managerRow.integer(QStringLiteral("C_LimitFreeMoneyModeOfDay")) != 0)
        f.DayLimit = RoundHalfUp(managerRow.real(QStringLiteral("C_DayFreeLimitRate")) * f.DayBase / 100);
    else
        f.DayLimit = managerRow.integer(QStringLiteral("C_DayCanFreeMoney"));
    f.MonthNoLimit = managerRow.integer(QStringLiteral("C_MonthCanFreeMoneyNoLimit")) != 0;
    return f;
}

QString GiftSaveFigures::managerRowSql(const QString &quotedManager)
{
    return QStringLiteral("Select C.*,DA.DA_BuMenBianHao from Clerk C,RS_DangAn DA Where C_No=") + quotedManager + QStringLiteral(" And C.C_No=DA.DA_ID");
}
