#include "db/TransactionScope.h"

#include "db/DbError.h"

namespace db {

namespace {

// Savepoint names only need to be distinct among the scopes open at the same time.
int g_savepointCounter = 0;

} // namespace

TransactionScope::TransactionScope(Connection &connection)
    : m_connection(connection)
    , m_owner(!connection.inTransaction())
{
    if (m_owner) {
        m_connection.beginTransaction(true);
    } else {
        m_savepoint = QStringLiteral("mc_scope_%1").arg(++g_savepointCounter);
        m_queuedBefore = m_connection.queuedActionCount();
        m_connection.executeNative(savepointStatement("SAVEPOINT", "SAVE TRANSACTION"));
    }
    m_open = true;
}

TransactionScope::~TransactionScope()
{
    if (!m_open)
        return;
    try {
        if (m_owner) {
            m_connection.rollback();
        } else if (m_connection.inTransaction()) {
            m_connection.dropQueuedActions(m_queuedBefore);
            m_connection.executeNative(savepointStatement("ROLLBACK TO", "ROLLBACK TRANSACTION"));
            if (m_connection.engine() == Engine::Sqlite)
                m_connection.executeNative(savepointStatement("RELEASE", nullptr));
        }
    } catch (const DbError &) {
        // The link is gone; the server drops the transaction with it.
    }
}

void TransactionScope::commit()
{
    if (m_owner) {
        m_connection.commit();
    } else if (m_connection.engine() == Engine::Sqlite) {
        // SQL Server keeps a savepoint until the transaction ends; SQLite is told it is done.
        m_connection.executeNative(savepointStatement("RELEASE", nullptr));
    }
    m_open = false;
}

QString TransactionScope::savepointStatement(const char *sqliteVerb, const char *sqlServerVerb) const
{
    const char *verb = m_connection.engine() == Engine::Sqlite ? sqliteVerb : sqlServerVerb;
    return QString::fromLatin1(verb) + u' ' + m_savepoint;
}

} // namespace db
