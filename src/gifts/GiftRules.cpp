#include "gifts/GiftRules.h"

#include "bills/BillCodes.h"
#include "bills/FirstRow.h"
#include "core/DateUtils.h"
#include "core/TSysset.h"
#include "db/SqlQuote.h"

namespace {

QString number(qint64 value)
{
    return QString::number(value);
}

bool sameClerk(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The tail every money-rule message ends with.
QString overLimitTail(const QString &foodName)
{
    return QStringLiteral("],赠送已超额,") + QStringLiteral(" 项目(") + foodName + QStringLiteral(")已不能再送!");
}

} // namespace

GiftRules::GiftRules(TSysset &sysset, const GiftSaveInput &input, const GiftSaveFigures &figures)
    : m_sysset(sysset)
    , m_input(input)
    , m_figures(figures)
    , m_manager(db::sqlQuote(input.FreeClerkNo))
    , m_bill(db::sqlQuote(input.MasterID))
{
}

QString GiftRules::check(const TFolioRec &line, int lineMoney, GiftLineBooking &booking)
{
    booking.GiftClerkNo = m_input.FreeClerkNo;
    booking.GiftClerkName = m_input.FreeClerkName;
    if (m_figures.IfLimitFreeLevel) {
        const QString failed = checkLevel(line, booking);
        if (!failed.isEmpty())
            return failed;
    }
    return managerGift() ? checkMoney(line, lineMoney, booking) : QString();
}

void GiftRules::readLineLevel(const QString &giftClerkNo, const QString &foodNo, GiftLineLevel &level)
{
    const FirstRow row(m_sysset.acOkSys,
                       QStringLiteral("Select FL.FL_ID,FLS.FLS_ID From Clerk C INNER JOIN FreeLevelRight FL ON C.C_FreeLevelID=FL.FL_ID  "
                                      "INNER JOIN FreeLevelSet FLS ON FL.FL_ID=FLS.FL_ID  INNER JOIN FreeLevelDetail FLD ON FLS.FLS_ID=FLD.FLS_ID And (C.C_No=")
                           + db::sqlQuote(giftClerkNo) + u')' + QStringLiteral(" And (FLD.FLD_FoodNo=") + db::sqlQuote(foodNo) + u')');
    if (!row.found())
        return;
    level.LevelID = row.integer(QStringLiteral("FL_ID"));
    level.LevelSetID = row.integer(QStringLiteral("FLS_ID"));
}

QString GiftRules::checkLevel(const TFolioRec &line, GiftLineBooking &booking)
{
    const FirstRow levelRow(
        m_sysset.acOkSys,
        QStringLiteral("Select DA.DA_BuMenBianHao,C.C_No,FLS.FLS_ID,FLS.FL_ID,FLS.FLS_IfExCludeSameLevel, FLS_ZengSongJiDingFangRen,FLS.FLS_LimitCountOfRoom,"
                       "FLS.FLS_LimitCountOfDay,FLS_LimitCountOfMonth,FLS_LimitCountModeOfRoom,FLS_LimitCountModeOfClerk,FLS_LimitSelfReserveRoom, "
                       "FLS_CanFreeOnNotReserveRoom,FLS_CanFreeOnSameDepartmentReserve,FLS_CanFreeOnHigherLowLimitPrice,FLD_GuanLianZengSongChongZhiShu "
                       "From Clerk C,RS_DangAn DA,FreeLevelRight FL,FreeLevelSet FLS,FreeLevelDetail FLD  Where C.C_No=DA.DA_ID And C.C_FreeLevelID=FL.FL_ID "
                       "And FL.FL_ID=FLS.FL_ID and FLS.FLS_ID= FLD.FLS_ID  And C_No=")
            + m_manager + QStringLiteral(" And FLD.FLD_FoodNo=") + db::sqlQuote(line.FoodNo));
    // L1: the item is in the manager's level.
    if (!levelRow.found())
        return m_input.FreeClerkName + QStringLiteral("没有菜品(") + line.FoodName + QStringLiteral(")的赠送权限!");
    // L2: booked to the reservation salesman; the limits stay the authorised manager's.
    if (levelRow.integer(QStringLiteral("FLS_ZengSongJiDingFangRen")) != 0 && !m_input.ReserveClerkNo.trimmed().isEmpty()) {
        booking.GiftClerkNo = m_input.ReserveClerkNo;
        booking.GiftClerkName = m_input.ReserveClerkName;
    }
    // L3: the room has reached its minimum charge.
    if (levelRow.integer(QStringLiteral("FLS_CanFreeOnHigherLowLimitPrice")) != 0 && m_figures.AfterDis < m_figures.LowLimit)
        return QStringLiteral("最低消费未到,不允许赠送:") + line.FoodName + u'!';
    // L4: a stored-wine gift of a linked item needs enough of the manager's linked count.
    if (m_input.Mode == GiftMode::StoredWine) {
        booking.LinkedStoredWine = false;
        if (levelRow.integer(QStringLiteral("FLD_GuanLianZengSongChongZhiShu")) > 0) {
            const int canFreeCount = FirstRow(m_sysset.acOkSys, QStringLiteral("Select Sum(CAF_Quantity) CanFreeCount  From ClerkAddFree  Where (C_No=") + m_manager + u')'
                                           + QStringLiteral(" And (CAF_FoodNo=") + db::sqlQuote(line.FoodNo) + u')'
                                           + QStringLiteral(" And (CAF_Canceled=0)"))
                                         .integer(QStringLiteral("CanFreeCount"));
            if (canFreeCount < line.Quantity)
                return line.FoodName + QStringLiteral("的剩余数量不够赠送!");
            booking.LinkedStoredWine = true;
        }
    }
    // L5: who may give on a reserved or a walk-in room.
    const QString reservation = checkReservation(levelRow);
    if (!reservation.isEmpty() || !managerGift())
        return reservation;
    return checkCounts(line, levelRow);
}

QString GiftRules::checkReservation(const FirstRow &levelRow)
{
    const bool selfOnly = levelRow.integer(QStringLiteral("FLS_LimitSelfReserveRoom")) != 0;
    const bool department = levelRow.integer(QStringLiteral("FLS_CanFreeOnSameDepartmentReserve")) != 0;
    if (!m_figures.Reserved) {
        if (levelRow.integer(QStringLiteral("FLS_CanFreeOnNotReserveRoom")) == 0)
            return QStringLiteral("你没有自来客房台赠送的权限!");
        return {};
    }
    if (!selfOnly && !department)
        return {};
    if (m_input.ReserveClerkNo.trimmed().isEmpty())
        return QStringLiteral("订房人是临时输入的经理,") + m_input.FreeClerkName + QStringLiteral("在该房台无赠送权!");
    if (sameClerk(m_input.ReserveClerkNo, m_input.FreeClerkNo))
        return {};
    if (!department)
        return QStringLiteral("该房间只有:") + m_input.ReserveClerkName + QStringLiteral(" 才允许赠送你选定的项目");
    // The salesman belongs to the manager's department or one below it.
    const QString managerDepartment = levelRow.text(QStringLiteral("DA_BuMenBianHao")).trimmed();
    const FirstRow salesman(m_sysset.acOkSys, QStringLiteral("Select DA.DA_ID From RS_DangAn Da  Where DA.DA_ID=") + db::sqlQuote(m_input.ReserveClerkNo)
                                                  + QStringLiteral(" And Left(DA_BuMenBianHao,") + number(managerDepartment.size())
                                                  + QStringLiteral(")=") + db::sqlQuote(managerDepartment));
    if (!salesman.found())
        return QStringLiteral("该房间只有:") + m_input.ReserveClerkName + QStringLiteral(" 或部门主管才允许赠送你选定的项目");
    return {};
}

QString GiftRules::checkCounts(const TFolioRec &line, const FirstRow &levelRow)
{
    const QString setId = number(levelRow.integer(QStringLiteral("FLS_ID")));
    const QString giftLine = db::sqlQuote(LineKind::Gift);
    // Personal manager gifts of this level set, package components left out.
    const QString ofThisSet = QStringLiteral(" And F.F_Flag=") + giftLine + QStringLiteral(" And F.F_FreeLevelSetID=") + setId;
    const QString managerGifts = QStringLiteral(" And F.F_FreeClerkNo=") + m_manager + QStringLiteral(" And F.F_IfPackChild=0")
                                 + QStringLiteral(" And F.F_FreeType=") + QStringLiteral("0");

    // L6: no other manager gave an item of this set on the bill.
    if (levelRow.integer(QStringLiteral("FLS_IfExCludeSameLevel")) == 0) {
        const FirstRow other(m_sysset.acOkSys, QStringLiteral("Select F_FreeClerkName from Folio F Where F.MT_ID=") + m_bill + ofThisSet
                                                   + QStringLiteral(" And F.F_IfPackChild=0") + QStringLiteral(" And F.F_FreeClerkNo <>") + m_manager
                                                   + QStringLiteral(" And F.F_FreeType=") + QStringLiteral("0"));
        if (other.found())
            return QStringLiteral("该房台已被:") + other.text(QStringLiteral("F_FreeClerkName")) + QStringLiteral("赠送过,不允许重复赠送!");
    }

    // L7: the count on this bill, the manager's own or shared by the managers of the level.
    int roomCountLimit = levelRow.integer(QStringLiteral("FLS_LimitCountOfRoom"));
    if (levelRow.integer(QStringLiteral("FLS_LimitCountModeOfRoom")) != 0)
        roomCountLimit = FirstRow(m_sysset.acOkSys,
                                  QStringLiteral("Select FLCRT_LimitCount from FreeLimitCountOfRoomType FLCRT,Ok_Room R,RoomType RT Where RT.RT_ID=R.RT_ID "
                                                 "And FLCRT.RT_ID=RT.RT_ID And R.R_No=")
                                      + db::sqlQuote(m_input.RoomNo) + QStringLiteral(" And FLS_ID=") + setId)
                             .integer(QStringLiteral("FLCRT_LimitCount"));
    if (roomCountLimit > 0) {
        int roomCount = 0;
        if (levelRow.integer(QStringLiteral("FLS_LimitCountModeOfClerk")) != 0)
            roomCount = countOf(QStringLiteral("Select Sum(F_Quantity) as FreedCount from Folio F,Clerk C Where F.MT_ID=") + m_bill + ofThisSet
                              + QStringLiteral(" And F.F_FreeClerkNo=C.C_No") + QStringLiteral(" And C.C_IfLimitFreeLevel=1 And C.C_FreeLevelID=")
                              + number(levelRow.integer(QStringLiteral("FL_ID"))) + QStringLiteral(" And F.F_IfPackChild=0")
                              + QStringLiteral(" And F.F_FreeType=") + QStringLiteral("0"));
        else
            roomCount = countOf(QStringLiteral("Select Sum(F_Quantity) as FreedCount from Folio F Where F.MT_ID=") + m_bill + ofThisSet + managerGifts);
        if (roomCount + line.Quantity > roomCountLimit)
            return QStringLiteral("项目:(") + line.FoodName + QStringLiteral(")同一包厢可赠送的数量已经超限!");
    }

    const int dayCountLimit = levelRow.integer(QStringLiteral("FLS_LimitCountOfDay"));
    const int monthCountLimit = levelRow.integer(QStringLiteral("FLS_LimitCountOfMonth"));
    if (dayCountLimit <= 0 && monthCountLimit <= 0)
        return {};
    const int todayCount = countOf(QStringLiteral("Select Sum(F_Quantity) as FreedCount from Master MT,Folio F Where MT.MT_ID=F.MT_ID And MT.MT_Date=")
                                 + db::sqlDate(m_figures.BusinessDate) + ofThisSet + managerGifts);
    // L8: today's count.
    if (dayCountLimit > 0 && todayCount + line.Quantity > dayCountLimit)
        return QStringLiteral("经理(") + m_input.FreeClerkNo + QStringLiteral(")项目(") + line.FoodName + QStringLiteral(")今日可赠送的数量已经超限!");
    // L9: the calendar month's closed days and today; a date range, so the date index serves.
    if (monthCountLimit > 0) {
        const QDate monthStart = FirstDayOfMonth(m_figures.BusinessDate);
        const int closedDaysCount = countOf(QStringLiteral("Select Sum(F_Quantity) as FreedCount from His_Master MT,His_Folio F Where (MT.MT_ID=F.MT_ID)  And (MT.MT_Date>=")
                                          + db::sqlDate(monthStart) + QStringLiteral(") And (MT.MT_Date<") + db::sqlDate(monthStart.addMonths(1)) + u')'
                                          + ofThisSet + managerGifts);
        const int given = closedDaysCount + todayCount;
        if (given + line.Quantity > monthCountLimit)
            return QStringLiteral("经理(") + m_input.FreeClerkNo + QStringLiteral(")项目(") + line.FoodName + QStringLiteral(")本月可赠送:")
                   + number(monthCountLimit) + QStringLiteral(",已赠送:") + number(given) + QStringLiteral("赠送数量已经超限!");
    }
    return {};
}

QString GiftRules::checkMoney(const TFolioRec &line, int lineMoney, const GiftLineBooking &booking)
{
    // M1: the room limit, against the money given on this bill including this save's lines.
    if (m_figures.FreedMoney + lineMoney > m_figures.RoomLimit)
        return m_input.FreeClerkName + QStringLiteral("在该房台的赠送为[可赠送总额:") + number(m_figures.RoomLimit) + QStringLiteral("已赠送金额:")
               + number(m_figures.FreedMoney) + QStringLiteral("本次赠送:") + number(lineMoney) + overLimitTail(line.FoodName);

    // The manager's sums read again, so the lines already written count.
    const FirstRow manager(m_sysset.acOkSys, GiftSaveFigures::managerRowSql(m_manager));
    const double dayGiven = manager.real(QStringLiteral("C_DayFreeMoney"));
    const double monthGiven = manager.real(QStringLiteral("C_MonthFreeMoney"));
    const double monthLimit = manager.real(QStringLiteral("C_MonthCanFreeMoney"));
    const bool withDiscounts = m_sysset.GiftLimitCoversDiscount > 0;

    // M2: the day limit.
    if (dayGiven + lineMoney + (withDiscounts ? m_figures.TodayDiscount : 0) > m_figures.DayLimit) {
        QString message = m_input.FreeClerkName + (withDiscounts ? QStringLiteral("今日的赠送为[可赠送+可折扣总额:") : QStringLiteral("今日的赠送为[可赠送总额:"))
                          + number(m_figures.DayLimit) + QStringLiteral("已赠送金额:") + manager.text(QStringLiteral("C_DayFreeMoney"));
        if (withDiscounts)
            message += QStringLiteral("本日折扣金额:") + number(m_figures.TodayDiscount);
        return message + QStringLiteral("本次赠送:") + number(lineMoney) + overLimitTail(line.FoodName);
    }

    // M3: the account period's limit, unless the manager has none.
    if (!m_figures.MonthNoLimit && monthGiven + lineMoney + (withDiscounts ? m_figures.MonthDiscount : 0) > monthLimit) {
        QString message = booking.GiftClerkName + QStringLiteral("本月的赠送为[可赠送总额:") + manager.text(QStringLiteral("C_MonthCanFreeMoney"))
                          + QStringLiteral("已赠送金额:") + manager.text(QStringLiteral("C_MonthFreeMoney"));
        if (withDiscounts)
            message += QStringLiteral("本月折扣金额:") + number(m_figures.MonthDiscount);
        return message + QStringLiteral("本次赠送:") + number(lineMoney) + overLimitTail(line.FoodName);
    }
    return {};
}

int GiftRules::countOf(const QString &sql)
{
    return FirstRow(m_sysset.acOkSys, sql).integer(QStringLiteral("FreedCount"));
}
