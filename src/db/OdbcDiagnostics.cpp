#include "db/OdbcDiagnostics.h"

#include <sqlext.h>

namespace db {

DbErrorKind classifyOdbcFailure(const QString &states, const QString &text)
{
    // SQLSTATE class 08 is a connection exception; HYT00/HYT01 are time-outs of the link.
    for (const QString &state : states.split(u';', Qt::SkipEmptyParts)) {
        if (state.startsWith(QLatin1StringView("08")) || state == u"HYT00" || state == u"HYT01")
            return DbErrorKind::GeneralFailure;
    }
    static const char *const linkFailures[] = {"Communication link failure", "Write to the server failed",
                                               "Read from the server failed", "Unable to connect"};
    for (const char *marker : linkFailures) {
        if (text.contains(QLatin1StringView(marker), Qt::CaseInsensitive))
            return DbErrorKind::GeneralFailure;
    }
    return DbErrorKind::Database;
}

DbError odbcError(SQLSMALLINT handleType, SQLHANDLE handle, const QString &sql)
{
    QStringList states;
    QStringList texts;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER nativeCode = 0;
        SQLWCHAR message[1024];
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(handleType, handle, record, state, &nativeCode, message,
                                            SQLSMALLINT(std::size(message)), &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        const qsizetype kept = qBound(qsizetype(0), qsizetype(length), qsizetype(std::size(message)) - 1);
        states << QString::fromUtf16(reinterpret_cast<const char16_t *>(state), 5);
        texts << QString::fromUtf16(reinterpret_cast<const char16_t *>(message), kept).trimmed();
    }
    QString text = texts.join(u' ');
    if (text.isEmpty())
        text = QStringLiteral("The ODBC driver reported a failure without a message");
    return DbError(classifyOdbcFailure(states.join(u';'), text), text, sql);
}

} // namespace db
