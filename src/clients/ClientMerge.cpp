#include "clients/ClientMerge.h"

#include "clients/ClientNumberOwner.h"
#include "controls/QuerySql.h"
#include "core/Money.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"
#include "db/WriteTransaction.h"

#include <algorithm>

namespace {

QString text(const db::Dataset &row, const char *column)
{
    return row.fieldByName(QLatin1StringView(column)).asString();
}

QDate date(const db::Dataset &row, const char *column)
{
    const db::Field field = row.fieldByName(QLatin1StringView(column));
    return field.isNull() ? QDate() : field.asDate();
}

// Appends a source text to a held one, after "|" when the held one is not empty.
void appendText(QString &held, const QString &added)
{
    if (added.isEmpty())
        return;
    if (!held.isEmpty())
        held += u'|';
    held += added;
}

QString nText(const QString &value)
{
    return controls::sqlNText(value);
}

} // namespace

std::optional<ClientMergeRecord> ReadClientForMerge(db::Connection &connection, qint64 id)
{
    db::Dataset row(&connection);
    row.open(QStringLiteral("select * from ClientMaster where CM_ID=%1").arg(id));
    if (row.isEmpty())
        return std::nullopt;
    ClientMergeRecord record;
    record.id = id;
    record.guestName = text(row, "CM_GuestName");
    record.appellation = text(row, "CM_Appellation");
    record.phones = {text(row, "CM_PhoneNo"), text(row, "CM_PhoneNo2"), text(row, "CM_PhoneNo3")};
    record.totalTimes = row.fieldByName(QStringLiteral("CM_TotalTimes")).asInteger();
    record.totalConsume = RoundToCent(row.fieldByName(QStringLiteral("CM_TotalConsume")).asFloat());
    record.lastDate = date(row, "CM_LastDate");
    const db::Field lastConsume = row.fieldByName(QStringLiteral("CM_LastConsume"));
    if (!lastConsume.isNull())
        record.lastConsume = RoundToCent(lastConsume.asFloat());
    record.lastReserveClerk = text(row, "CM_LastReserveClerk");
    record.lastRoomNo = text(row, "CM_LastRoomNo");
    record.vip = row.fieldByName(QStringLiteral("CM_VipFlag")).asInteger() == 1;
    record.vipCardNo = text(row, "CM_VipCardNo");
    record.vipTypeName = text(row, "CM_VipTypeName");
    record.notAutoDel = row.fieldByName(QStringLiteral("CM_NotAutoDel")).asInteger() == 1;
    record.loves = text(row, "CM_Loves");
    record.note = text(row, "CM_Note");
    return record;
}

ClientMergeResult MergeClientRecords(const ClientMergeRecord &target, const QList<ClientMergeRecord> &sources)
{
    ClientMergeResult result;
    ClientMergeRecord &merged = result.merged;
    merged = target;
    for (const ClientMergeRecord &source : sources) {
        for (const QString &phone : source.phones) {
            const QString number = phone.trimmed();
            if (number.isEmpty())
                continue;
            const auto held = [&number](const QString &box) { return box.trimmed().compare(number, Qt::CaseInsensitive) == 0; };
            if (std::any_of(merged.phones.cbegin(), merged.phones.cend(), held))
                continue;
            const auto empty = std::find_if(merged.phones.begin(), merged.phones.end(),
                                            [](const QString &box) { return box.trimmed().isEmpty(); });
            if (empty != merged.phones.end())
                *empty = number;
            else if (!result.numbersLeftOver.contains(number, Qt::CaseInsensitive))
                result.numbersLeftOver << number;
        }
        merged.totalTimes += source.totalTimes;
        merged.totalConsume = RoundToCent(merged.totalConsume + source.totalConsume);
        if (source.lastDate.isValid() && (!merged.lastDate.isValid() || source.lastDate > merged.lastDate)) {
            merged.lastDate = source.lastDate;
            merged.lastConsume = source.lastConsume;
            merged.lastReserveClerk = source.lastReserveClerk;
            merged.lastRoomNo = source.lastRoomNo;
        }
        appendText(merged.vipCardNo, source.vipCardNo);
        appendText(merged.vipTypeName, source.vipTypeName);
        appendText(merged.loves, source.loves);
        appendText(merged.note, source.note);
        merged.vip = merged.vip || source.vip;
        merged.notAutoDel = merged.notAutoDel || source.notAutoDel;
    }
    return result;
}

QString ClientMergeTargetGoneMessage()
{
    return QStringLiteral("合并后资料已不存在,请重新选择!");
}

QString ClientNumbersLeftOverText(const QStringList &numbers)
{
    return numbers.isEmpty() ? QString() : QStringLiteral("号码已满,未合并:") + numbers.join(u',');
}

ClientMergeOutcome CommitClientMerge(db::Connection &connection, const ClientMergeWrite &write)
{
    const ClientMergeRecord &merged = write.merged;
    ClientMergeOutcome outcome;
    db::WriteTransaction transaction(connection);
    // Locked to the end: another station's change or delete of the target waits for the merge.
    const db::ResultSet target =
        connection.query(QStringLiteral("Select CM_ID From ClientMaster with(UPDLOCK, HOLDLOCK) Where CM_ID=%1").arg(merged.id));
    if (target.rowCount() == 0) {
        outcome.status = ClientMergeOutcome::Status::TargetGone;
        outcome.message = ClientMergeTargetGoneMessage();
        return outcome;
    }
    QList<qint64> merging{merged.id};
    merging += write.sourceIds;
    const QStringList numbers{merged.phones[0], merged.phones[1], merged.phones[2]};
    if (const std::optional<ClientNumberTaken> taken = FindTakenClientNumber(connection, numbers, merging)) {
        outcome.status = ClientMergeOutcome::Status::NumberTaken;
        outcome.numberBox = taken->box;
        outcome.message = ClientNumberTakenMessage(*taken);
        return outcome;
    }

    QStringList assignments{
        QStringLiteral("CM_GuestName=") + nText(merged.guestName),
        QStringLiteral("CM_Appellation=") + nText(merged.appellation),
        QStringLiteral("CM_PhoneNo=") + db::sqlQuote(merged.phones[0]),
        QStringLiteral("CM_PhoneNo2=") + db::sqlQuote(merged.phones[1]),
        QStringLiteral("CM_PhoneNo3=") + db::sqlQuote(merged.phones[2]),
        QStringLiteral("CM_TotalTimes=%1").arg(merged.totalTimes),
        QStringLiteral("CM_TotalConsume=") + db::sqlLiteral(RoundToCent(merged.totalConsume)),
    };
    // A latest date is written only when there is one: an empty box leaves the stored value
    // (NULL stays NULL instead of becoming a zero date).
    if (merged.lastDate.isValid())
        assignments << QStringLiteral("CM_LastDate=") + db::sqlDate(merged.lastDate);
    assignments << QStringLiteral("CM_LastConsume=")
                       + (merged.lastConsume ? db::sqlLiteral(RoundToCent(*merged.lastConsume)) : QStringLiteral("NULL"))
                << QStringLiteral("CM_LastReserveClerk=") + nText(merged.lastReserveClerk)
                << QStringLiteral("CM_LastRoomNo=") + nText(merged.lastRoomNo)
                << QStringLiteral("CM_VipFlag=%1").arg(merged.vip ? 1 : 0)
                << QStringLiteral("CM_NotAutoDel=%1").arg(merged.notAutoDel ? 1 : 0)
                << QStringLiteral("CM_VipCardNo=") + nText(merged.vipCardNo)
                << QStringLiteral("CM_VipTypeName=") + nText(merged.vipTypeName)
                << QStringLiteral("CM_Loves=") + nText(merged.loves) << QStringLiteral("CM_Note=") + nText(merged.note)
                << QStringLiteral("CM_ModifyClerk=") + nText(write.clerk)
                << QStringLiteral("CM_ModifyDateTime=") + db::sqlDateTime(write.modifiedAt);
    connection.execute(QStringLiteral("Update ClientMaster Set ") + assignments.join(u',')
                       + QStringLiteral(" Where CM_ID=%1").arg(merged.id));
    for (const qint64 source : write.sourceIds) {
        if (source == merged.id)
            continue; // never the target itself
        connection.execute(QStringLiteral("update ClientDetail set CM_ID=%1 where CM_ID=%2").arg(merged.id).arg(source));
        connection.execute(QStringLiteral("delete from ClientMaster where CM_ID=%1").arg(source));
    }
    transaction.commit();
    return outcome;
}
