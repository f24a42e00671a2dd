// What a console saves on the embedded database stays saved whatever else of the process opens
// and closes the database's files (a file dialog on its folder telling the files' types): another
// station reading meanwhile sees each save, and a console killed right after a save keeps it.
#include "db/Schema.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class EmbeddedFileLocksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QString error;
        ASSERT_TRUE(db::Schema::createDatabaseFile(file(), &error)) << error.toStdString();
    }
    void TearDown() override
    {
        if (console.state() != QProcess::NotRunning) {
            console.kill();
            console.waitForFinished(10000);
        }
    }

    QString file() const { return dir.filePath(QStringLiteral("venue.db")); }

    // The console stand-in's next answer.
    QString consoleAnswer()
    {
        while (!console.canReadLine()) {
            if (!console.waitForReadyRead(20000))
                return QStringLiteral("<no answer>");
        }
        return QString::fromUtf8(console.readLine()).trimmed();
    }
    QString consoleRuns(const QString &command)
    {
        console.write(command.toUtf8() + '\n');
        return consoleAnswer();
    }

    // What venue-sql, a process of its own, reads of the statement: its CSV, or its error.
    QString secondStationReads(const QString &statement)
    {
        QProcess reader;
        reader.start(QStringLiteral(VENUE_SQL_PROGRAM), {file(), statement});
        if (!reader.waitForFinished(30000))
            return QStringLiteral("<venue-sql did not end>");
        return QString::fromUtf8(reader.readAllStandardOutput() + reader.readAllStandardError()).trimmed();
    }

    QTemporaryDir dir;
    QProcess console;
};

TEST_F(EmbeddedFileLocksTest, SavesSurviveAFileDialogsLookAtTheFolderAndAKilledConsole)
{
    const QString name = QStringLiteral("Select C_Name From Clerk Where C_No='A1'");
    console.start(QStringLiteral(EMBEDDED_CONSOLE_PROBE), {file()});
    ASSERT_EQ(consoleAnswer(), QStringLiteral("ready"));
    ASSERT_EQ(consoleRuns(QStringLiteral("exec Insert Into Clerk (C_No, C_Name) Values ('A1', N'花单点跳50')")), QStringLiteral("ok"));

    // A dialog on the folder reads every file of it, the database's three among them.
    for (const QString &entry : QDir(dir.path()).entryList(QDir::Files))
        ASSERT_EQ(consoleRuns(QStringLiteral("touch ") + dir.filePath(entry)), QStringLiteral("ok")) << entry.toStdString();
    EXPECT_TRUE(secondStationReads(name).endsWith(QStringLiteral("花单点跳50")));

    ASSERT_EQ(consoleRuns(QStringLiteral("exec Update Clerk Set C_Name=N'花单点跳45' Where C_No='A1'")), QStringLiteral("ok"));
    EXPECT_TRUE(secondStationReads(name).endsWith(QStringLiteral("花单点跳45"))) << secondStationReads(name).toStdString();

    console.kill(); // SIGKILL: nothing of the console's own shutdown runs
    ASSERT_TRUE(console.waitForFinished(10000));
    EXPECT_TRUE(secondStationReads(name).endsWith(QStringLiteral("花单点跳45"))) << secondStationReads(name).toStdString();
}

} // namespace
