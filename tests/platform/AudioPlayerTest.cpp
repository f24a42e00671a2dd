// The recording player on Qt Multimedia as the program runs it: GStreamer, offscreen, no sound
// server. Files of 2 s in both encodings the caller-ID station writes play to their end on
// time; stop and close let go of the file; a file that is no audio gives one failure.
#include "platform/AudioPlayer.h"
#include "platform/ToneWave.h"
#include "support/OpenFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AudioPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString tone(const QString &name, WaveEncoding encoding, double seconds = 2)
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(writeToneWave(path, encoding, seconds));
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(AudioPlayerTest, PcmAndALawRecordingsPlayToTheirEndOnTimeAndLetGoOfTheFile)
{
    for (const WaveEncoding encoding : {WaveEncoding::Pcm16, WaveEncoding::ALaw}) {
        const bool pcm = encoding == WaveEncoding::Pcm16;
        SCOPED_TRACE(pcm ? "PCM" : "A-law");
        const QString path = tone(pcm ? QStringLiteral("pcm.wav") : QStringLiteral("alaw.wav"), encoding);
        const std::unique_ptr<AudioPlayer> player = createAudioPlayer();
        QSignalSpy finished(player.get(), &AudioPlayer::finished);
        QSignalSpy failed(player.get(), &AudioPlayer::failed);
        player->open(path);
        EXPECT_EQ(player->path(), path);
        QElapsedTimer clock;
        clock.start();
        player->play();
        EXPECT_TRUE(player->isPlaying());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 8000)) << failed.value(0).value(0).toString().toStdString();
        // Two seconds of sound take two seconds, silently or not.
        EXPECT_GE(clock.elapsed(), 1800);
        EXPECT_LE(clock.elapsed(), 5000);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(finished.size(), 1);
        EXPECT_TRUE(failed.isEmpty());
        player->close();
        EXPECT_TRUE(player->path().isEmpty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !isOpenInThisProcess(path); }, 2000));
    }
}

TEST_F(AudioPlayerTest, StopEndsThePlayWithoutAFinishAndCloseLetsGoOfTheFile)
{
    const QString path = tone(QStringLiteral("long.wav"), WaveEncoding::Pcm16, 4);
    const std::unique_ptr<AudioPlayer> player = createAudioPlayer();
    QSignalSpy finished(player.get(), &AudioPlayer::finished);
    player->open(path);
    player->play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return isOpenInThisProcess(path); }, 3000));
    QTest::qWait(300);
    player->stop();
    EXPECT_FALSE(player->isPlaying());
    player->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !isOpenInThisProcess(path); }, 2000));
    QTest::qWait(500);
    EXPECT_TRUE(finished.isEmpty());

    // Played again from the start after a close.
    player->open(path);
    player->play();
    EXPECT_TRUE(player->isPlaying());
    player->close();
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(AudioPlayerTest, AFileThatIsNoAudioFailsOncePerPlayWithTheMediaLayersText)
{
    const QString path = m_dir.filePath(QStringLiteral("garbage.wav"));
    QFile garbage(path);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(5000, 'x'));
    garbage.close();
    const std::unique_ptr<AudioPlayer> player = createAudioPlayer();
    QSignalSpy failed(player.get(), &AudioPlayer::failed);
    QSignalSpy finished(player.get(), &AudioPlayer::finished);
    for (int play = 1; play <= 2; ++play) {
        SCOPED_TRACE(play);
        player->open(path);
        player->play();
        ASSERT_TRUE(QTest::qWaitFor([&] { return failed.size() == play; }, 5000));
        QTest::qWait(500); // the media layer says it again; it is not handed on
        EXPECT_EQ(failed.size(), play);
        EXPECT_FALSE(failed.last().value(0).toString().isEmpty());
        EXPECT_TRUE(player->isPlaying()); // until the owner stops it
        player->close();
    }
    EXPECT_TRUE(finished.isEmpty());
}

} // namespace
