#include "db/Schema.h"

#include "db/Connection.h"
#include "db/DbError.h"

#include <QDir>
#include <QFile>

static void initSchemaResources()
{
    Q_INIT_RESOURCE(schema);
}

namespace db {

QStringList Schema::scripts()
{
    initSchemaResources();
    QStringList names = QDir(QStringLiteral(":/db/schema")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (QString &n : names)
        n.prepend(QStringLiteral(":/db/schema/"));
    return names;
}

void Schema::create(Connection &connection)
{
    for (const QString &name : scripts()) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            throw DbError(DbErrorKind::Other, QStringLiteral("Cannot read schema script %1").arg(name));
        connection.executeNative(QString::fromUtf8(file.readAll()));
    }
}

QString Schema::connectionStringFor(const QString &file, const QString &language)
{
    QString text = QStringLiteral("Provider=SQLite;Data Source=\"%1\"").arg(QString(file).replace(u'"', QStringLiteral("\"\"")));
    if (!language.isEmpty())
        text += QStringLiteral(";Language=\"%1\"").arg(QString(language).replace(u'"', QStringLiteral("\"\"")));
    return text;
}

bool Schema::createDatabaseFile(const QString &file, QString *error)
{
    QFile::remove(file);
    QFile::remove(file + QStringLiteral("-wal"));
    QFile::remove(file + QStringLiteral("-shm"));
    {
        QFile touch(file);
        if (!touch.open(QIODevice::WriteOnly)) {
            if (error)
                *error = touch.errorString();
            return false;
        }
    }
    Connection connection;
    if (!connection.open(connectionStringFor(file))) {
        if (error)
            *error = connection.lastError();
        return false;
    }
    try {
        connection.beginTransaction();
        create(connection);
        connection.commit();
    } catch (const DbError &e) {
        if (error)
            *error = e.message();
        return false;
    }
    return true;
}

} // namespace db
