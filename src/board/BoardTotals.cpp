#include "board/BoardTotals.h"

#include "core/QueryHelpers.h"
#include "db/Dataset.h"
#include "db/FieldValue.h"
#include "board/BoardFilter.h"
#include "board/RoomFilterPanel.h"
#include "board/TotalsPanel.h"

#include <QCheckBox>
#include <QLabel>

#include <cmath>

namespace {

QString scopeClause(const QString &scope)
{
    return scope.isEmpty() ? QString() : QStringLiteral(" And (") + scope + QLatin1Char(')');
}

// One reservation category: a reservation whose salesman has this staff class and no promoter.
QString categorySum(int category, const char *name)
{
    return QStringLiteral("Sum(Case When MT.MT_ReserveFlag=1 And DA.DA_YuanGongFenLei=%1 And IsNull(MT.MT_RewardClerkNo,'')='' "
                          "Then 1 Else 0 End) %2")
        .arg(category)
        .arg(QLatin1String(name));
}

QString fieldText(const db::Dataset &query, const char *name)
{
    const QVariant &value = query.fieldByName(QLatin1String(name)).value();
    return value.isNull() ? QString() : value.toString();
}

int fieldInt(const db::Dataset &query, const char *name)
{
    const auto number = db::FieldValue::numberOf(query.fieldByName(QLatin1String(name)).value());
    return number ? int(std::nearbyint(*number)) : 0;
}

} // namespace

TBoardTotals::TBoardTotals(TRoomFilterPanel *filters, TTotalsPanel *totals)
    : m_filters(filters)
    , m_totals(totals)
{
}

QString TBoardTotals::moneyText(const QVariant &value)
{
    const auto number = db::FieldValue::numberOf(value);
    if (!number)
        return QString();
    return QString::number(*number, 'f', 2);
}

QString TBoardTotals::reservationCountsSql(const QString &scope)
{
    return QStringLiteral("Select Sum(Case When MT.MT_State In ('I','S','O','L') Then 1 Else 0 End) CountOpenedTotal,"
                          "Sum(Case When MT.MT_State='I' Then 1 Else 0 End) CountOpenedCur,"
                          "Sum(Case When MT.MT_State='R' And R.R_Flag<>1 Then 1 Else 0 End) CountReserve,"
                          "Sum(Case When MT.MT_State='S' Then 1 Else 0 End) CountSettle,")
        + categorySum(4, "CountZJ") + QLatin1Char(',') + categorySum(3, "CountJL") + QLatin1Char(',')
        + categorySum(0, "CountGS") + QLatin1Char(',') + categorySum(1, "CountDJ") + QLatin1Char(',')
        + categorySum(5, "CountQT") + QLatin1Char(',')
        + QStringLiteral("Sum(Case When MT.MT_ReserveFlag=1 And GGMT.DA_ZhiWu=N'模特' Then 1 Else 0 End) CountMT,"
                         "Sum(Case When MT.MT_ReserveFlag=1 And GGMT.DA_ZhiWu=N'公关' Then 1 Else 0 End) CountGG,"
                         "Sum(Case When MT.MT_ReserveFlag=0 Then 1 Else 0 End) CountSK"
                         " From Ok_Room R WITH(NOLock) Inner Join Master MT WITH(NOLock) On R.R_No=MT.R_No"
                         " Left Join RS_DangAn DA WITH(NOLock) On MT.MT_ReserveClerkNo=DA.DA_ID"
                         " Left Join RS_DangAn GGMT WITH(NOLock) On MT.MT_RewardClerkNo=GGMT.DA_ID"
                         " Where (MT_ContinueConsume=0) And (R.R_CountSales=1)"
                         " And (MT.MT_State In ('R','I','S','L','O'))")
        + scopeClause(scope);
}

QString TBoardTotals::roomCountsSql(const QString &scope)
{
    return QStringLiteral("Select Sum(Case When MT.MT_ID Is Null And R.R_Flag=0 Then 1 Else 0 End) CountOfNull,"
                          "Sum(Case When R.R_Flag=1 Then 1 Else 0 End) CountLead,"
                          "Sum(Case When R.R_Flag=4 Then 1 Else 0 End) CountClear,"
                          "Sum(Case When R.R_Flag=6 Then 1 Else 0 End) CountMerge,"
                          "Sum(Case When R.R_IfBad=1 Then 1 Else 0 End) CountBad"
                          " From Ok_Room R WITH(NOLock) Left Join Master MT WITH(NOLock) On R.R_No=MT.R_No"
                          " And MT.MT_State In ('R','I','S','L') And MT.MT_ContinueConsume=0"
                          " Where (R.R_CountSales=1)")
        + scopeClause(scope);
}

QString TBoardTotals::dayTotalsSql()
{
    return QStringLiteral(
        "Select Sum(Case When MT.MT_State In ('I','S','L') And MT.MT_ContinueConsume=0 Then 1 Else 0 End) WeiZouFang,"
        "Sum(Case When MT.MT_State='O' And MT.MT_ContinueConsume=0 Then 1 Else 0 End) YiZouFang,"
        "Sum(MT.MT_FoodMoney) SumConsume,Sum(MT.MT_FreeMoney) SumFree,"
        "Sum(MT.MT_PayedMoney-MT.MT_PayMoney07) SumPayedMoney,Sum(MT.MT_WillPayRoomMoney) SumOfRoomMoney"
        " From Ok_Room R WITH(NOLock) Inner Join Master MT WITH(NOLock) On R.R_No=MT.R_No"
        " Where (R.R_CountSales=1) ");
}

QString TBoardTotals::totalRoomsSql()
{
    return QStringLiteral("Select Count(R_No) TotalRooms From Ok_Room WITH(NOLock) Where (R_CountSales=1)");
}

bool TBoardTotals::refresh(db::Dataset &query, const TBoardFilter &filter, int openRoomShowMode)
{
    const QString scope = filter.scopeText();
    TBoardCounts &n = m_counts;
    n = TBoardCounts();

    // 1. Reservations and bill states.
    query.close();
    query.setSql(reservationCountsSql(scope));
    if (!OpenQuerySafe(query))
        return false;
    if (!query.isEmpty()) {
        n.opened = openRoomShowMode != 0 ? fieldInt(query, "CountOpenedTotal") : fieldInt(query, "CountOpenedCur");
        n.reserved = fieldInt(query, "CountReserve");
        n.settling = fieldInt(query, "CountSettle");
        n.zongJian = fieldText(query, "CountZJ");
        n.yeWu = fieldText(query, "CountJL");
        n.gongGuan = fieldText(query, "CountGG");
        n.moTe = fieldText(query, "CountMT");
        n.dj = fieldText(query, "CountDJ");
        n.gongSi = fieldText(query, "CountGS");
        n.qiTa = fieldText(query, "CountQT");
        n.sanKe = fieldText(query, "CountSK");
        m_filters->lblZongJian->setText(QStringLiteral("总监订房:") + n.zongJian);
        m_filters->lblYeWu->setText(QStringLiteral("业务订房:") + n.yeWu);
        m_filters->lblGongGuan->setText(QStringLiteral("公关订房:") + n.gongGuan);
        m_filters->lblMote->setText(QStringLiteral("营销订房:") + n.moTe);
        m_filters->lblDJ->setText(QStringLiteral("DJ订房:") + n.dj);
        m_filters->lblGongSi->setText(QStringLiteral("公司订房:") + n.gongSi);
        m_filters->lblQiTa->setText(QStringLiteral("其他订房:") + n.qiTa);
        m_filters->lblSanKe->setText(QStringLiteral("散客房:") + n.sanKe);
    }

    // 2. Rooms by state.
    query.close();
    query.setSql(roomCountsSql(scope));
    if (!OpenQuerySafe(query))
        return false;
    if (!query.isEmpty()) {
        n.nullRooms = fieldInt(query, "CountOfNull");
        n.leadRooms = fieldInt(query, "CountLead");
        n.clearRooms = fieldInt(query, "CountClear");
        n.mergeRooms = fieldInt(query, "CountMerge");
        n.badRooms = fieldInt(query, "CountBad");
    }

    // 3. The day's totals over the whole venue (opened directly: a database error raises).
    query.close();
    query.open(dayTotalsSql());
    if (!query.isEmpty()) {
        n.weiZou = fieldText(query, "WeiZouFang");
        n.yiZou = fieldText(query, "YiZouFang");
        n.openedTotal = fieldInt(query, "WeiZouFang") + fieldInt(query, "YiZouFang");
        n.sumConsume = moneyText(query.fieldByName(QStringLiteral("SumConsume")).value());
        n.sumFree = moneyText(query.fieldByName(QStringLiteral("SumFree")).value());
        n.sumPayed = moneyText(query.fieldByName(QStringLiteral("SumPayedMoney")).value());
        n.sumRoomMoney = moneyText(query.fieldByName(QStringLiteral("SumOfRoomMoney")).value());
        m_filters->lblWeiZou->setText(QStringLiteral(" 未走:") + n.weiZou);
        m_filters->lblYiZou->setText(QStringLiteral(" 已走:") + n.yiZou);
        m_filters->lblZongKaiFang->setText(QStringLiteral("总开房:") + QString::number(n.openedTotal));
        m_totals->lblZongXiaoFei->setText(n.sumConsume);
        m_totals->lblZongZengSong->setText(n.sumFree);
        m_totals->lblYiShouZongE->setText(n.sumPayed);
        m_totals->lblRoomMoney->setText(n.sumRoomMoney);
    }

    // 4. Opening rate.
    query.close();
    query.open(totalRoomsSql());
    n.totalRooms = query.isEmpty() ? 0 : fieldInt(query, "TotalRooms");
    if (n.totalRooms > 0) {
        const int rate = int(std::nearbyint(double(n.openedTotal) / n.totalRooms * 100.0));
        m_filters->lblKaiFangLv->setText(QStringLiteral("开房率:%1%").arg(rate));
    }
    query.close();

    // 5. The state boxes' captions.
    auto caption = [](const char *word, int count) {
        return QString::fromUtf8(word) + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
    };
    m_filters->cbNullRoom->setText(caption("空房", n.nullRooms));
    m_filters->cbLeadRoom->setText(caption("带位房", n.leadRooms));
    m_filters->cbReserveRoom->setText(caption("已预订", n.reserved));
    m_filters->cbInRoom->setText(caption("已开房", n.opened));
    m_filters->cbSettleRoom->setText(caption("结账中", n.settling));
    m_filters->cbClearingRoom->setText(caption("清洁房", n.clearRooms));
    m_filters->cbLockRoom->setText(caption("并台房", n.mergeRooms));
    m_filters->cbBadRoom->setText(caption("维修房", n.badRooms));
    return true;
}
