#include "clients/ClientNumberOwner.h"

#include "db/Connection.h"
#include "db/SqlQuote.h"

namespace {

const char *const kNumberColumns[] = {"CM_PhoneNo", "CM_PhoneNo2", "CM_PhoneNo3"};

} // namespace

std::optional<ClientNumberTaken> FindTakenClientNumber(db::Connection &connection, const QStringList &numbers,
                                                       const QList<qint64> &excluded)
{
    QStringList wanted;
    for (const QString &number : numbers) {
        if (!number.trimmed().isEmpty())
            wanted << db::sqlQuote(number.trimmed()); // plain text: the number columns' indexes stay usable
    }
    if (wanted.isEmpty())
        return std::nullopt;
    const QString list = wanted.join(u',');
    QStringList matches;
    for (const char *column : kNumberColumns)
        matches << QStringLiteral("%1 In (%2)").arg(QLatin1StringView(column), list);
    QString sql = QStringLiteral("Select CM_ID,CM_GuestName,CM_PhoneNo,CM_PhoneNo2,CM_PhoneNo3 From ClientMaster "
                                 "with(UPDLOCK, HOLDLOCK) Where (")
                  + matches.join(QStringLiteral(" Or ")) + u')';
    if (!excluded.isEmpty()) {
        QStringList ids;
        for (const qint64 id : excluded)
            ids << QString::number(id);
        sql += QStringLiteral(" And Not (CM_ID In (%1))").arg(ids.join(u','));
    }
    const db::ResultSet owners = connection.query(sql);
    // The boxes in order decide which number is named, whatever order the rows come in.
    for (int box = 0; box < numbers.size(); ++box) {
        const QString number = numbers.at(box).trimmed();
        if (number.isEmpty())
            continue;
        for (int row = 0; row < owners.rowCount(); ++row) {
            for (int column = 2; column <= 4; ++column) {
                if (owners.at(row, column).toString().trimmed().compare(number, Qt::CaseInsensitive) == 0)
                    return ClientNumberTaken{box, number, owners.at(row, 1).toString()};
            }
        }
    }
    return std::nullopt;
}

QString ClientNumberTakenMessage(const ClientNumberTaken &taken)
{
    return QStringLiteral("号码:%1 已经被用户:%2 使用了!").arg(taken.number, taken.ownerName);
}
