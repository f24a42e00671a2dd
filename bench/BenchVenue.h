#pragma once

#include "core/TSysset.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// An empty venue database file made from the schema in a temporary folder, and the shared
// module (TSysset) connected to it, for the benchmarks that run windows and routines over it.
class BenchVenue
{
public:
    // `fileName` names the database file inside the temporary folder.
    explicit BenchVenue(const QString &fileName);

    TSysset &sysset() { return *m_sysset; }
    db::Connection &connection() { return m_sysset->acOkSys; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TSysset> m_sysset;
};
