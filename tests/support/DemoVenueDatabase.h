#pragma once

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// The demo venue's database in a temporary folder, built by the real venue-db tool from the demo
// scripts in name order, as scripts/demo does. Suites build it once and share it.
class DemoVenueDatabase
{
public:
    DemoVenueDatabase(const QString &venueDbProgram, const QString &demoDir)
    {
        QStringList arguments{path()};
        const QDir demo(demoDir);
        for (const QString &script : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            arguments << demo.filePath(script);
        QProcess venueDb;
        venueDb.start(venueDbProgram, arguments);
        m_built = venueDb.waitForFinished(120000) && venueDb.exitStatus() == QProcess::NormalExit && venueDb.exitCode() == 0;
        m_buildOutput = QString::fromUtf8(venueDb.readAllStandardError());
    }

    QString path() const { return m_dir.filePath(QStringLiteral("venue.db")); }
    // A file of this name in the database's folder (for printouts of the tests).
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    bool built() const { return m_built; }
    // What venue-db said when it failed.
    const QString &buildOutput() const { return m_buildOutput; }

private:
    QTemporaryDir m_dir;
    bool m_built = false;
    QString m_buildOutput;
};
