#include "ThroughOdbc.h"

#include "db/ConnectionString.h"
#include "support/TestEngine.h"

ThroughOdbc::ThroughOdbc(db::Connection &connection) : m_connection(connection), m_embedded(connection.connectionString())
{
    const QString file = db::ConnectionString::parse(m_embedded).value(QStringLiteral("Data Source"));
    m_opened = m_connection.open(odbcConnectionStringFor(file));
}

ThroughOdbc::~ThroughOdbc()
{
    if (!m_connection.open(m_embedded))
        qFatal("cannot reopen the benchmark database: %s", qPrintable(m_connection.lastError()));
}
