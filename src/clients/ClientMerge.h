#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace db {
class Connection;
}

// Folding several records of one regular client into one: the target keeps its name, form of
// address, birthday, first visit and creation fields and receives the sources' numbers, totals,
// latest visit, texts and flags; the sources' visits move to it and the sources are deleted.

// The columns of a ClientMaster row that the merge reads and writes.
struct ClientMergeRecord
{
    qint64 id = 0;
    QString guestName;
    QString appellation;
    std::array<QString, 3> phones; // CM_PhoneNo, CM_PhoneNo2, CM_PhoneNo3
    int totalTimes = 0;
    double totalConsume = 0;       // to the cent
    QDate lastDate;                // null: no latest visit stored
    std::optional<double> lastConsume;
    QString lastReserveClerk;
    QString lastRoomNo;
    bool vip = false;
    QString vipCardNo;
    QString vipTypeName;
    bool notAutoDel = false;
    QString loves;
    QString note;
};

// "select * from ClientMaster where CM_ID=<id>"; none when the client is gone. NULL dates stay
// null, NULL totals count as 0. Raises db::DbError.
std::optional<ClientMergeRecord> ReadClientForMerge(db::Connection &connection, qint64 id);

struct ClientMergeResult
{
    ClientMergeRecord merged;
    // Source numbers for which no box was left, in the order met.
    QStringList numbersLeftOver;
};

// The merged record of `target` and `sources` (in the ticked order):
// - a source number (1, 2, 3) goes into the first empty box unless a box already holds it;
// - times and consumption are added;
// - the latest visit's date, consumption, clerk and room come from a source whose date is later
//   than the one held (or when none is held); an equal date keeps what is held;
// - card number, card type, interests and note: a non-empty source text is appended, after "|"
//   when the held text is not empty; nothing is cut here;
// - the member and keep flags are set when any record has them.
ClientMergeResult MergeClientRecords(const ClientMergeRecord &target, const QList<ClientMergeRecord> &sources);

// "合并后资料已不存在,请重新选择!"
QString ClientMergeTargetGoneMessage();

// The box header under which the numbers without a box are shown.
QString ClientNumbersLeftOverText(const QStringList &numbers);

// What the commit writes: the target's new values (merged.id is the target), the sources whose
// visits move to it and which are deleted, and the audit values.
struct ClientMergeWrite
{
    ClientMergeRecord merged;
    QList<qint64> sourceIds;
    QString clerk;
    QDateTime modifiedAt;
};

struct ClientMergeOutcome
{
    enum class Status { Merged, TargetGone, NumberTaken };
    Status status = Status::Merged;
    int numberBox = -1; // NumberTaken: 0 to 2
    QString message;    // the message for TargetGone and NumberTaken
};

// Commits the merge in one write transaction: the target must still exist, its numbers must
// belong to no client other than the target and the sources, then the target is updated and
// each source's visits are moved and the source deleted. Any failure rolls everything back and
// raises db::DbError; a refusal (target gone, number taken) writes nothing.
ClientMergeOutcome CommitClientMerge(db::Connection &connection, const ClientMergeWrite &write);
