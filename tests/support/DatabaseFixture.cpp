#include "support/DatabaseFixture.h"

#include "db/DbError.h"
#include "db/Schema.h"
#include "support/TestEngine.h"

void DatabaseFixture::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    QString error;
    ASSERT_TRUE(db::Schema::createDatabaseFile(databaseFile(), &error)) << error.toStdString();
    ASSERT_TRUE(connection.open(connectionString())) << connection.lastError().toStdString();
}

QString DatabaseFixture::databaseFile() const
{
    return m_dir.filePath(QStringLiteral("venue.db"));
}

QString DatabaseFixture::connectionString() const
{
    return testConnectionStringFor(databaseFile());
}

void DatabaseFixture::exec(const QString &tsql)
{
    try {
        connection.execute(tsql);
    } catch (const db::DbError &e) {
        ADD_FAILURE() << "statement failed: " << e.message().toStdString() << "\n" << tsql.toStdString();
    }
}

QString DatabaseFixture::scalar(const QString &tsql)
{
    try {
        const db::ResultSet rs = connection.query(tsql);
        if (rs.rowCount() == 0 || rs.columnCount() == 0)
            return QString();
        return rs.at(0, 0).toString();
    } catch (const db::DbError &e) {
        ADD_FAILURE() << "query failed: " << e.message().toStdString() << "\n" << tsql.toStdString();
        return QString();
    }
}
