#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class Dataset;
}

// One room as the room board shows it: the room's own columns and, when it has one, the open
// bill on it, read from one row of the board query. A room without an open bill reads its bill
// columns as empty texts, zeros and the empty date-time.
struct TRoomState
{
    QString BillID;
    QString RoomNumber;
    QString RoomTypeID;
    QString RoomTypeName;
    QString LowMoneyText;
    int RoomFlag = 0;
    QString PriceID;
    QString GroupPriceID;
    QString PrintLocate;
    qint16 SettleMode = 0;
    QString SettleModeText;
    QString Guest;
    QString GuestMobile;
    QString GuestMobileTail;
    QString GuestTitle;
    QString ReserveClerkNo;
    QString ReserveClerkText;
    QString ReserveClerkName;
    QString ReserveClerkGroup;
    QString ReserveClerkMobile;
    float DisRate = 0;
    QString BillNote;
    QString RewardClerkCode;
    QString RewardClerkName;
    QString RewardClerkText;
    QDateTime CheckInTime;
    QDateTime CheckOutTime;
    QDateTime SettleTime;
    QDateTime ReserveTime;
    QDateTime ArriveTime;
    bool PreSettled = false;
    QString BillState;
    bool Locked = false;
    QString FoodMoneyText;
    QString FoodMoneyInLimitText;
    QString FreeMoneyText;
    QString WillPayText;
    QString NoSettleMoneyText;
    bool HasNoSettle = false;
    bool IsBad = false;
    bool IsVip = false;
    bool IsReserved = false;
    bool IsGroup = false;
    bool IsBanquet = false;
    bool IsBirthday = false;
    int OpenTimes = 0;
    QString ManCountText;
    int GuestCount = 0;
    bool WithWC = false;
    bool ServiceFlag = false;
    QString Services;
    QString BadReason;
    QString TransInRoomNo;
    QString TransOutRoomNo;
    QString MergeRoomNo;
    QString PromoLeaderText;
    qint16 PromoCount = 0;

    // True when the room has an open bill (state R, I, S or L).
    bool hasBill() const { return !BillState.isEmpty(); }
};

// A money value as the board shows it: rounded to a whole number (halves to the even
// neighbour), "0" for a null or unreadable value.
QString WholeMoneyText(const QVariant &value);

// Reads the board query's rows into room states. The column positions are looked up once per
// opened query, so that filling a page costs no name lookups per row.
class TRoomStateReader
{
public:
    // Looks up the columns of the board query in `query` (which must be open).
    explicit TRoomStateReader(const db::Dataset &query);

    // The room state of the query's current row.
    void read(TRoomState &state) const;
    // The automatic-cancel columns of the current row: whether the reservation cancels itself,
    // and when (the empty date-time when no time is set).
    bool autoCancel() const;
    QDateTime autoCancelTime() const;

private:
    int column(const char *name) const;

    const db::Dataset &m_query;
    struct Columns;
    std::shared_ptr<const Columns> m_columns;
};
