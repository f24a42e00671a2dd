#include "board/BoardFilter.h"

#include "db/SqlQuote.h"

#include <QStringList>

namespace {

// An id from the region or room-type list as it enters the statement: a whole number as it is,
// anything else as a quoted literal.
QString idLiteral(const QString &id)
{
    bool ok = false;
    const qlonglong number = id.trimmed().toLongLong(&ok);
    return ok ? QString::number(number) : db::sqlQuote(id);
}

} // namespace

bool TBoardFilter::anyStateTicked() const
{
    return nullRoom || leadRoom || reserveRoom || inRoom || settleRoom || clearingRoom || lockRoom || badRoom;
}

QString TBoardFilter::scopeText() const
{
    QStringList terms;
    if (scope == Scope::Ktv)
        terms << QStringLiteral("R.R_RoomType=0");
    if (scope == Scope::Bar)
        terms << QStringLiteral("R.R_RoomType=1");
    if (!regionId.isEmpty())
        terms << QStringLiteral(" R.RR_ID=") + idLiteral(regionId);
    if (!typeId.isEmpty())
        terms << QStringLiteral("R.RT_ID=") + idLiteral(typeId);
    return terms.join(QStringLiteral(" And "));
}

QString TBoardFilter::conditionText() const
{
    const QString s = scopeText();
    QStringList clauses;

    const struct
    {
        bool ticked;
        const char *letter;
    } states[] = {{reserveRoom, "R"}, {inRoom, "I"}, {settleRoom, "S"}, {clearingRoom, "L"}};
    for (const auto &state : states) {
        if (!state.ticked)
            continue;
        const QString test = QStringLiteral("MT_State =") + db::sqlQuote(QLatin1String(state.letter));
        if (!s.isEmpty())
            clauses << QStringLiteral("(%1 And %2)").arg(test, s);
        else if (QLatin1String(state.letter) == QLatin1String("R"))
            clauses << test;
        else
            clauses << QStringLiteral("(%1)").arg(test);
    }

    if (nullRoom || leadRoom || lockRoom || badRoom) {
        QStringList flags;
        if (nullRoom)
            flags << QStringLiteral("R_Flag=0");
        if (leadRoom)
            flags << QStringLiteral("R_Flag=1");
        if (lockRoom)
            flags << QStringLiteral("R_Flag=6");
        const QString f = flags.join(QStringLiteral(" Or "));
        const QString scopePart = s.isEmpty() ? QString() : QStringLiteral("(%1) And ").arg(s);
        if (badRoom && !f.isEmpty())
            clauses << QStringLiteral("((GR_No Is Null) And %1(%2 Or R.R_IfBad=1))").arg(scopePart, f);
        else if (badRoom)
            clauses << QStringLiteral("((GR_No Is Null) And %1(R.R_IfBad=1))").arg(scopePart);
        else
            clauses << QStringLiteral("((GR_No Is Null) And (R.R_IfBad=0) And %1(%2))").arg(scopePart, f);
    }
    return clauses.join(QStringLiteral(" Or "));
}

QString TBoardFilter::filterLine() const
{
    const QString c = conditionText();
    if (!c.isEmpty())
        return QStringLiteral("Where (R_LimitToVod=0) And (") + c + QLatin1Char(')');
    const QString s = scopeText();
    if (!s.isEmpty())
        return QStringLiteral("Where (R_LimitToVod=0) And (") + s + QLatin1Char(')');
    return QStringLiteral("Where (R_LimitToVod=0) ");
}

QString TBoardFilter::boardQuery() const
{
    return BoardSelectText() + QLatin1Char('\n') + filterLine() + QStringLiteral("\nOrder By R_OrderNum");
}

QString BoardSelectText()
{
    return QStringLiteral(
        "SELECT R.R_NO, R.RT_ID, RT.RT_Name, R.RR_ID, R.R_LowRoomPrice,R_IfShowInHall, R.R_Flag,R_BirthDayFlag,"
        "R.R_IfBad,R.R_OpenTimes,R.R_ManCount,R.R_SettleMode,R.R_ServiceFlag,R_Services,R_TransOutRoomNo, "
        "R_PriceID,R_GroupPriceID,R_PrintLocate,R.R_WithWC,R_BadReason,R_MergeRoomNo,R_RoomType,R_CountSales,"
        "CMT.*, IsNull(DA2.DA_ZhiWu,'') RewardZW, DA2.DA_YuanGongBianHao RewardClerkBianHao,"
        "DA2.DA_XingMing RewardClerkXingMing,DA2.DA_YiMing RewardClerkYiMing,DA.DA_ShouJiHao"
        " From OK_Room R WITH(NOLock)"
        " Inner Join RoomType RT WITH(NOLock) On R.RT_ID=RT.RT_ID"
        " Left Join (Select MT_ID,R_No GR_No,MT_Date,MT_State,MT_LockFlag,MT_GuestName,MT_MobileNo,"
        "MT_Appellation,MT_DaiFangFenLei,MT_LowLimitMoney,MT_ReserveClerkNo,MT_ReserveClerk,MT_FoodMoney,"
        "MT_FoodMoneyInLowlimitAfterDis,MT_FreeMoney,MT_ManCount MT_GuestsCount,MT_GongGuanLeaderNo,"
        "MT_GongGuanLeaderName,MT_ReserveClerkGroup,MT_GongGuanCount,MT_TransInRoomNo,MT_IFVIP,MT_IFGroup,"
        "MT_ReserveFlag,MT_CheckInDateTime,MT_CheckOutDateTime,MT_PreSettleFlag,MT_SettleDateTime,"
        "MT_RewardClerk,MT_FoodMoneyNoSettle,MT_ReserveDateTime,MT_ArriveDateTime,MT_Note,"
        "MT_ReserveIfAutoCancelRoom,MT_AutoCancelTime,MT_PriceID,MT_RewardClerkNo,MT_DisRate,"
        "MT_ContinueConsume,MT_WillPayAfterRound"
        " From Master MT WITH(NOLock) Where MT_State In ('R','I','L','S')) CMT On R.R_NO = CMT.GR_No"
        " Left Join RS_DangAn DA WITH(NOLock) On MT_ReserveClerkNo=DA.DA_ID"
        " Left Join RS_DangAn DA2 WITH(NOLock) On CMT.MT_RewardClerkNo=Da2.DA_ID");
}
