#include "BenchVenue.h"

#include "db/Schema.h"

BenchVenue::BenchVenue(const QString &fileName)
{
    const QString file = m_dir.filePath(fileName);
    QString error;
    if (!db::Schema::createDatabaseFile(file, &error))
        qFatal("cannot create the benchmark database: %s", qPrintable(error));
    m_sysset = std::make_unique<TSysset>();
    if (!m_sysset->acOkSys.open(db::Schema::connectionStringFor(file)))
        qFatal("cannot open the benchmark database: %s", qPrintable(m_sysset->acOkSys.lastError()));
}
