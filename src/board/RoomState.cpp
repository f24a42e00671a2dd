#include "board/RoomState.h"

#include "core/TextUtils.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/FieldValue.h"

#include <cmath>

namespace {

QString textOf(const QVariant &value)
{
    if (value.isNull())
        return QString();
    return value.toString();
}

double numberOf(const QVariant &value)
{
    return db::FieldValue::numberOf(value).value_or(0.0);
}

int integerOf(const QVariant &value)
{
    const double number = numberOf(value);
    if (!(number >= INT_MIN && number <= INT_MAX))
        return 0;
    return int(std::nearbyint(number));
}

bool flagOf(const QVariant &value)
{
    return db::FieldValue::booleanOf(value).value_or(false);
}

QDateTime dateTimeOf(const QVariant &value)
{
    return db::FieldValue::dateTimeOf(value).value_or(db::FieldValue::nullDateTime());
}

} // namespace

QString WholeMoneyText(const QVariant &value)
{
    const auto number = db::FieldValue::numberOf(value);
    if (!number || !std::isfinite(*number))
        return QStringLiteral("0");
    return QString::number(qint64(std::nearbyint(*number)));
}

struct TRoomStateReader::Columns
{
    int R_NO, RT_ID, RT_Name, R_LowRoomPrice, R_Flag, R_BirthDayFlag, R_IfBad, R_OpenTimes, R_ManCount,
        R_SettleMode, R_ServiceFlag, R_Services, R_TransOutRoomNo, R_PriceID, R_GroupPriceID, R_PrintLocate,
        R_WithWC, R_BadReason, R_MergeRoomNo;
    int MT_ID, MT_State, MT_LockFlag, MT_GuestName, MT_MobileNo, MT_Appellation, MT_DaiFangFenLei,
        MT_LowLimitMoney, MT_ReserveClerkNo, MT_ReserveClerk, MT_FoodMoney, MT_FoodMoneyInLowlimitAfterDis,
        MT_FreeMoney, MT_GuestsCount, MT_GongGuanLeaderNo, MT_GongGuanLeaderName, MT_ReserveClerkGroup,
        MT_GongGuanCount, MT_TransInRoomNo, MT_IFVIP, MT_IFGroup, MT_ReserveFlag, MT_CheckInDateTime,
        MT_CheckOutDateTime, MT_PreSettleFlag, MT_SettleDateTime, MT_FoodMoneyNoSettle, MT_ReserveDateTime,
        MT_ArriveDateTime, MT_Note, MT_ReserveIfAutoCancelRoom, MT_AutoCancelTime, MT_PriceID,
        MT_RewardClerkNo, MT_DisRate, MT_WillPayAfterRound;
    int RewardZW, RewardClerkBianHao, RewardClerkXingMing, DA_ShouJiHao;
};

int TRoomStateReader::column(const char *name) const
{
    const int index = m_query.fieldIndex(QLatin1String(name));
    if (index < 0)
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Field '%1' not found").arg(QLatin1String(name)));
    return index;
}

TRoomStateReader::TRoomStateReader(const db::Dataset &query)
    : m_query(query)
{
    auto c = std::make_shared<Columns>();
#define MC_COLUMN(name) c->name = column(#name)
    MC_COLUMN(R_NO);
    MC_COLUMN(RT_ID);
    MC_COLUMN(RT_Name);
    MC_COLUMN(R_LowRoomPrice);
    MC_COLUMN(R_Flag);
    MC_COLUMN(R_BirthDayFlag);
    MC_COLUMN(R_IfBad);
    MC_COLUMN(R_OpenTimes);
    MC_COLUMN(R_ManCount);
    MC_COLUMN(R_SettleMode);
    MC_COLUMN(R_ServiceFlag);
    MC_COLUMN(R_Services);
    MC_COLUMN(R_TransOutRoomNo);
    MC_COLUMN(R_PriceID);
    MC_COLUMN(R_GroupPriceID);
    MC_COLUMN(R_PrintLocate);
    MC_COLUMN(R_WithWC);
    MC_COLUMN(R_BadReason);
    MC_COLUMN(R_MergeRoomNo);
    MC_COLUMN(MT_ID);
    MC_COLUMN(MT_State);
    MC_COLUMN(MT_LockFlag);
    MC_COLUMN(MT_GuestName);
    MC_COLUMN(MT_MobileNo);
    MC_COLUMN(MT_Appellation);
    MC_COLUMN(MT_DaiFangFenLei);
    MC_COLUMN(MT_LowLimitMoney);
    MC_COLUMN(MT_ReserveClerkNo);
    MC_COLUMN(MT_ReserveClerk);
    MC_COLUMN(MT_FoodMoney);
    MC_COLUMN(MT_FoodMoneyInLowlimitAfterDis);
    MC_COLUMN(MT_FreeMoney);
    MC_COLUMN(MT_GuestsCount);
    MC_COLUMN(MT_GongGuanLeaderNo);
    MC_COLUMN(MT_GongGuanLeaderName);
    MC_COLUMN(MT_ReserveClerkGroup);
    MC_COLUMN(MT_GongGuanCount);
    MC_COLUMN(MT_TransInRoomNo);
    MC_COLUMN(MT_IFVIP);
    MC_COLUMN(MT_IFGroup);
    MC_COLUMN(MT_ReserveFlag);
    MC_COLUMN(MT_CheckInDateTime);
    MC_COLUMN(MT_CheckOutDateTime);
    MC_COLUMN(MT_PreSettleFlag);
    MC_COLUMN(MT_SettleDateTime);
    MC_COLUMN(MT_FoodMoneyNoSettle);
    MC_COLUMN(MT_ReserveDateTime);
    MC_COLUMN(MT_ArriveDateTime);
    MC_COLUMN(MT_Note);
    MC_COLUMN(MT_ReserveIfAutoCancelRoom);
    MC_COLUMN(MT_AutoCancelTime);
    MC_COLUMN(MT_PriceID);
    MC_COLUMN(MT_RewardClerkNo);
    MC_COLUMN(MT_DisRate);
    MC_COLUMN(MT_WillPayAfterRound);
    MC_COLUMN(RewardZW);
    MC_COLUMN(RewardClerkBianHao);
    MC_COLUMN(RewardClerkXingMing);
    MC_COLUMN(DA_ShouJiHao);
#undef MC_COLUMN
    m_columns = std::move(c);
}

void TRoomStateReader::read(TRoomState &s) const
{
    const Columns &c = *m_columns;
    auto v = [this](int column) { return m_query.currentValue(column); };

    s.BillState = textOf(v(c.MT_State));
    const bool openBillInUse = !s.BillState.isEmpty() && s.BillState != QLatin1String("R");
    const bool reserveFlag = flagOf(v(c.MT_ReserveFlag));

    s.BillID = textOf(v(c.MT_ID));
    s.RoomNumber = textOf(v(c.R_NO)).trimmed();
    s.RoomTypeID = textOf(v(c.RT_ID));
    s.RoomTypeName = textOf(v(c.RT_Name)).trimmed();
    s.LowMoneyText = WholeMoneyText(openBillInUse ? v(c.MT_LowLimitMoney) : v(c.R_LowRoomPrice));
    s.RoomFlag = integerOf(v(c.R_Flag));
    s.PriceID = openBillInUse ? textOf(v(c.MT_PriceID)) : textOf(v(c.R_PriceID));
    s.GroupPriceID = textOf(v(c.R_GroupPriceID));
    s.PrintLocate = textOf(v(c.R_PrintLocate));
    s.SettleMode = qint16(integerOf(v(c.R_SettleMode)));
    s.SettleModeText = s.SettleMode == 1 ? QStringLiteral("先结") : QStringLiteral("后结");
    s.Guest = textOf(v(c.MT_GuestName));
    s.GuestMobile = textOf(v(c.MT_MobileNo));
    s.GuestMobileTail = RightText(s.GuestMobile, 4);
    s.GuestTitle = textOf(v(c.MT_Appellation));
    s.ReserveClerkNo = textOf(v(c.MT_ReserveClerkNo));
    s.ReserveClerkGroup = reserveFlag ? textOf(v(c.MT_ReserveClerkGroup)) : QString();
    s.ReserveClerkMobile = textOf(v(c.DA_ShouJiHao));
    s.DisRate = float(numberOf(v(c.MT_DisRate)));
    s.BillNote = textOf(v(c.MT_Note));
    s.RewardClerkCode = textOf(v(c.RewardClerkBianHao));

    const QString rewardZW = textOf(v(c.RewardZW));
    const QString reserveClerk = textOf(v(c.MT_ReserveClerk));
    if (!reserveFlag) {
        s.ReserveClerkText = QStringLiteral("客订");
        s.ReserveClerkName = QStringLiteral("客订");
    } else if (s.ReserveClerkNo.isEmpty() && !reserveClerk.isEmpty()) {
        s.ReserveClerkText = QLatin1Char('?') + reserveClerk + rewardZW;
        s.ReserveClerkName = QLatin1Char('?') + reserveClerk;
    } else {
        s.ReserveClerkText = reserveClerk + rewardZW;
        s.ReserveClerkName = reserveClerk;
    }

    const QString rewardClerkNo = textOf(v(c.MT_RewardClerkNo));
    const QString rewardName = textOf(v(c.RewardClerkXingMing));
    if (rewardClerkNo.isEmpty() && !rewardName.isEmpty()) {
        s.RewardClerkName = QLatin1Char('?') + rewardName;
        s.RewardClerkText = QLatin1Char('?') + rewardZW + rewardName;
    } else {
        s.RewardClerkName = rewardName;
        s.RewardClerkText = rewardZW + rewardName;
    }

    s.CheckInTime = dateTimeOf(v(c.MT_CheckInDateTime));
    s.CheckOutTime = dateTimeOf(v(c.MT_CheckOutDateTime));
    s.SettleTime = dateTimeOf(v(c.MT_SettleDateTime));
    s.ReserveTime = dateTimeOf(v(c.MT_ReserveDateTime));
    s.ArriveTime = dateTimeOf(v(c.MT_ArriveDateTime));
    s.PreSettled = flagOf(v(c.MT_PreSettleFlag));
    s.Locked = s.BillState == QLatin1String("I") && integerOf(v(c.MT_LockFlag)) != 0;
    s.FoodMoneyText = WholeMoneyText(v(c.MT_FoodMoney));
    s.FoodMoneyInLimitText = WholeMoneyText(v(c.MT_FoodMoneyInLowlimitAfterDis));
    s.FreeMoneyText = WholeMoneyText(v(c.MT_FreeMoney));
    s.WillPayText = WholeMoneyText(v(c.MT_WillPayAfterRound));
    s.NoSettleMoneyText = WholeMoneyText(v(c.MT_FoodMoneyNoSettle));
    s.HasNoSettle = integerOf(v(c.MT_FoodMoneyNoSettle)) >= 1;
    s.IsBad = flagOf(v(c.R_IfBad));
    s.IsVip = flagOf(v(c.MT_IFVIP));
    s.IsReserved = reserveFlag;
    s.IsGroup = flagOf(v(c.MT_IFGroup));
    s.IsBanquet = integerOf(v(c.MT_DaiFangFenLei)) == 3;
    s.IsBirthday = flagOf(v(c.R_BirthDayFlag));
    s.OpenTimes = integerOf(v(c.R_OpenTimes));
    s.ManCountText = textOf(v(c.R_ManCount));
    s.GuestCount = integerOf(v(c.MT_GuestsCount));
    s.WithWC = flagOf(v(c.R_WithWC));
    s.ServiceFlag = flagOf(v(c.R_ServiceFlag));
    s.Services = textOf(v(c.R_Services));
    s.BadReason = textOf(v(c.R_BadReason));
    s.TransInRoomNo = textOf(v(c.MT_TransInRoomNo));
    s.TransOutRoomNo = textOf(v(c.R_TransOutRoomNo));
    s.MergeRoomNo = textOf(v(c.R_MergeRoomNo));

    const QString leaderNo = textOf(v(c.MT_GongGuanLeaderNo));
    const QString leaderName = textOf(v(c.MT_GongGuanLeaderName));
    s.PromoLeaderText = leaderNo.isEmpty() && !leaderName.isEmpty() ? QLatin1Char('?') + leaderName : leaderName;
    s.PromoCount = qint16(integerOf(v(c.MT_GongGuanCount)));
}

bool TRoomStateReader::autoCancel() const
{
    return integerOf(m_query.currentValue(m_columns->MT_ReserveIfAutoCancelRoom)) != 0;
}

QDateTime TRoomStateReader::autoCancelTime() const
{
    return dateTimeOf(m_query.currentValue(m_columns->MT_AutoCancelTime));
}
