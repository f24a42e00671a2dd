#include "messages/MobileMsgRow.h"

#include "db/Command.h"
#include "db/Connection.h"
#include "db/SqlQuote.h"

#include <QStringList>

namespace {

constexpr int kEmbeddedTextWidth = 500;

} // namespace

void InsertMobileMsg(db::Connection &connection, const MobileMsgRow &row)
{
    QStringList columns;
    QStringList values;
    db::Command command(&connection);
    const auto add = [&](const QString &column, const QVariant &value) {
        if (value.isNull())
            return;
        columns << column;
        // Texts go in as national literals (N'…'), so that SQL Server keeps characters outside
        // the database's code page instead of turning them into "?".
        if (value.typeId() == QMetaType::QString) {
            values << u'N' + db::sqlQuote(value.toString());
            return;
        }
        values << u':' + column;
        command.setParameter(column, value);
    };
    add(QStringLiteral("MM_Msg"), row.msg.isNull() ? QStringLiteral("") : row.msg);
    add(QStringLiteral("MM_MobileNo"), row.mobileNo.isNull() ? QStringLiteral("") : row.mobileNo);
    add(QStringLiteral("MM_ReceiveOrSendFlag"), QStringLiteral("S"));
    if (row.stamp == MobileMsgRow::Stamp::ServerNow) {
        columns << QStringLiteral("MM_DateTime");
        values << QStringLiteral("GetDate()");
    } else {
        add(QStringLiteral("MM_DateTime"), row.dateTime);
    }
    if (row.writesUnsentFlags) {
        add(QStringLiteral("MM_IfSended"), 0);
        add(QStringLiteral("MM_IfSuccess"), 0);
    }
    add(QStringLiteral("MM_Type"), row.type);
    add(QStringLiteral("MM_SendDateTime"), row.sendDay);
    add(QStringLiteral("MM_SendBeginTime"), row.sendBeginTime);
    add(QStringLiteral("MM_SendEndTime"), row.sendEndTime);
    add(QStringLiteral("MM_VCM_ID"), row.vipId);
    add(QStringLiteral("MM_ClientMasterID"), row.clientId);
    add(QStringLiteral("MM_DA_ID"), row.staffId);
    add(QStringLiteral("MM_SendClerk"), row.sendClerk);
    command.setCommandText(QStringLiteral("Insert Into MobileMsgs (") + columns.join(u',') + QStringLiteral(") Values (")
                           + values.join(u',') + u')');
    command.execute();
}

int MobileMsgTextWidth(db::Connection &connection)
{
    if (connection.engine() != db::Engine::SqlServer)
        return kEmbeddedTextWidth;
    // CHARACTER_MAXIMUM_LENGTH counts characters of an nvarchar column (UTF-16 units) and -1
    // for (max).
    const db::ResultSet width = connection.query(QStringLiteral(
        "Select CHARACTER_MAXIMUM_LENGTH From INFORMATION_SCHEMA.COLUMNS "
        "Where TABLE_NAME='MobileMsgs' And COLUMN_NAME='MM_Msg'"));
    if (width.rowCount() == 0 || width.at(0, 0).isNull())
        return kEmbeddedTextWidth;
    const int characters = width.at(0, 0).toInt();
    return characters > 0 ? characters : 0;
}
