#include "core/QueryHelpers.h"

#include "core/ErrorFiles.h"
#include "core/MessageBox.h"
#include "db/Dataset.h"
#include "db/DbError.h"

bool OpenQuerySafe(db::Dataset &query)
{
    db::Connection *connection = query.connection();
    if (connection && !connection->isConnected())
        return false;
    try {
        query.open();
        return true;
    } catch (const db::DbError &e) {
        switch (e.kind()) {
        case db::DbErrorKind::GeneralFailure:
            WriteSqlErrorLog(query.sql());
            if (connection)
                connection->close();
            return false;
        case db::DbErrorKind::Database:
            return false;
        case db::DbErrorKind::Other:
            ShowMsg(e.message(), 0);
            return false;
        }
    } catch (const std::exception &e) {
        ShowMsg(QString::fromLocal8Bit(e.what()), 0);
    }
    return false;
}

bool PostQuerySafe(db::Dataset &query)
{
    try {
        query.post();
        return true;
    } catch (const db::DbError &e) {
        if (e.kind() == db::DbErrorKind::Other)
            ShowMsg(e.message(), 0);
        else
            ShowMsg(QStringLiteral("数据保存失败,请检查网络连接是否正常"), 0);
    } catch (const std::exception &e) {
        ShowMsg(QString::fromLocal8Bit(e.what()), 0);
    }
    return false;
}
