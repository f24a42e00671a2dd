// Where a recording of the caller-ID station is found: a path that exists as given, else the
// longest mapped prefix (case and slash direction ignored, whole folder names only) replaced.
#include "platform/RecordingPathMap.h"
#include "platform/ToneWave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(RecordingPathMapTest, LongestPrefixWithoutRegardToCaseOrSlashesNamesTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    for (const char *file : {"srv/record/1212/a.wav", "srv/deep/b.wav", "mnt/callpc/0930/c.wav", "rel/d.wav", "asgiven/e.wav"}) {
        const QString path = root + QLatin1Char('/') + QLatin1String(file);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(writeToneWave(path, WaveEncoding::Pcm16, 0.1));
    }
    // "D:\Record\Deep" is longer than "D:\Record" and wins where both match; "D:\Rec" matches
    // no longer folder name; a relative folder is taken from the base folder.
    const QString setting = QStringLiteral(" D:\\Record = %1/srv/record ; d:/record/deep/=%1/srv/deep;\\\\CALLPC\\rec=%1/mnt/callpc;"
                                           "D:\\Rec=%1/wrong;E:\\rel=rel;broken;=nothing;")
                                .arg(root);
    const RecordingPathMap map = RecordingPathMap::parse(setting, root);
    struct Case
    {
        QString recorded;
        QString expected; // the file found; empty: none
    };
    const QList<Case> cases = {
        {QStringLiteral("D:\\Record\\1212\\a.wav"), root + QStringLiteral("/srv/record/1212/a.wav")},
        {QStringLiteral("d:\\RECORD\\1212\\a.wav"), root + QStringLiteral("/srv/record/1212/a.wav")},
        {QStringLiteral("D:/Record/1212/a.wav"), root + QStringLiteral("/srv/record/1212/a.wav")},
        {QStringLiteral("D:\\Record\\Deep\\b.wav"), root + QStringLiteral("/srv/deep/b.wav")},
        {QStringLiteral("\\\\callpc\\REC\\0930\\c.wav"), root + QStringLiteral("/mnt/callpc/0930/c.wav")},
        {QStringLiteral("E:\\rel\\d.wav"), root + QStringLiteral("/rel/d.wav")},
        {root + QStringLiteral("/asgiven/e.wav"), root + QStringLiteral("/asgiven/e.wav")}, // exists as given
        {QStringLiteral("D:\\Records\\1212\\a.wav"), {}},                                      // no whole folder name
        {QStringLiteral("D:\\Record\\1212\\missing.wav"), {}},                                 // moved away
        {QStringLiteral("F:\\other\\a.wav"), {}},                                              // not mapped
        {QStringLiteral("D:\\Record\\1212"), {}},                                              // a folder is no recording
        {QString(), {}},
        {QStringLiteral("   "), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.recorded.toStdString());
        EXPECT_EQ(map.localFile(c.recorded), c.expected);
    }
    // The mapping itself, whether a file is there or not.
    EXPECT_EQ(map.mapped(QStringLiteral("D:\\Record\\x\\y.wav")), root + QStringLiteral("/srv/record/x/y.wav"));
    EXPECT_EQ(map.mapped(QStringLiteral("F:\\other\\a.wav")), QStringLiteral("F:\\other\\a.wav"));
}

TEST(RecordingPathMapTest, AnEmptySettingMapsNothing)
{
    const RecordingPathMap map = RecordingPathMap::parse(QString());
    EXPECT_TRUE(map.isEmpty());
    EXPECT_EQ(map.mapped(QStringLiteral("D:\\Record\\a.wav")), QStringLiteral("D:\\Record\\a.wav"));
    EXPECT_TRUE(map.localFile(QStringLiteral("D:\\Record\\a.wav")).isEmpty());
}

} // namespace
