// The call log playing recordings through the real player (GStreamer, offscreen, no sound
// server) on 2 s files the test writes, as the caller-ID station's Windows paths mapped to the
// test's folder: "停止(&S)" is enabled exactly while a recording plays, and the end of the file,
// "停止(&S)", a new query and closing the window stop it and let go of the file.
#include "CallLogFixture.h"

#include "clients/CallRecordingPlayback.h"
#include "clients/QueryCallPhoneListfrm.h"
#include "controls/QueryFilterBar.h"
#include "platform/AudioPlayer.h"
#include "platform/MediaBackend.h"
#include "platform/ToneWave.h"
#include "support/OpenFiles.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class CallLogPlaybackTest : public CallLogFixture
{
protected:
    void SetUp() override
    {
        CallLogFixture::SetUp();
        ASSERT_TRUE(m_recordings.isValid());
        sysset->Settings.recordingPathMap = QStringLiteral("D:\\Record=%1").arg(m_recordings.path());
        ASSERT_TRUE(writeToneWave(local(QStringLiteral("pcm.wav")), WaveEncoding::Pcm16, 2));
        ASSERT_TRUE(writeToneWave(local(QStringLiteral("alaw.wav")), WaveEncoding::ALaw, 2));
        QFile garbage(local(QStringLiteral("garbage.wav")));
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(5000, 'x'));
        addCall(BusinessDate, QStringLiteral("13700000001"), QStringLiteral("20:01"), QStringLiteral("20:05"), QStringLiteral("D:\\Record\\pcm.wav"));
        addCall(BusinessDate, QStringLiteral("13700000002"), QStringLiteral("20:10"), QStringLiteral("20:11"), QStringLiteral("d:/record/ALAW.wav"));
        addCall(BusinessDate, QStringLiteral("13700000003"), QStringLiteral("20:20"), QStringLiteral("20:21"));
        addCall(BusinessDate, QStringLiteral("13700000004"), QStringLiteral("20:30"), QStringLiteral("20:31"), QStringLiteral("D:\\Record\\garbage.wav"));
        addCall(BusinessDate, QStringLiteral("13700000005"), QStringLiteral("20:40"), QStringLiteral("20:41"), QStringLiteral("D:\\Record\\gone.wav"));
        // The A-law file of the second call under the name the station wrote.
        ASSERT_TRUE(QFile::rename(local(QStringLiteral("alaw.wav")), local(QStringLiteral("ALAW.wav"))));
    }

    QString local(const QString &name) const { return m_recordings.filePath(name); }

    void query(TfrmCallPhoneList &window) { window.button(QStringLiteral("&Q.查询"))->click(); }
    void moveTo(TfrmCallPhoneList &window, const QString &phone)
    {
        ASSERT_TRUE(window.dataset().locate(QStringLiteral("CIPL_PhoneNo"), phone));
    }
    static QPushButton *play(TfrmCallPhoneList &window) { return window.button(TfrmCallPhoneList::PlayCaption); }
    static QPushButton *stop(TfrmCallPhoneList &window) { return window.button(TfrmCallPhoneList::StopCaption); }
    // The file the window's player has open (empty when none or no player yet).
    static QString playing(TfrmCallPhoneList &window)
    {
        AudioPlayer *player = window.playback()->player();
        return player && player->isPlaying() ? player->path() : QString();
    }
    static bool released(const QString &path)
    {
        return QTest::qWaitFor([&] { return !isOpenInThisProcess(path); }, 2000);
    }

    QTemporaryDir m_recordings;
};

TEST_F(CallLogPlaybackTest, StopIsEnabledExactlyWhileARecordingPlays)
{
    TfrmCallPhoneList window;
    query(window);
    moveTo(window, QStringLiteral("13700000001"));
    EXPECT_EQ(window.playback()->player(), nullptr); // made at the first play
    play(window)->click();
    EXPECT_EQ(playing(window), local(QStringLiteral("pcm.wav")));
    EXPECT_TRUE(stop(window)->isEnabled());
    // Without a sound output it plays on silently and says so beside the buttons.
    EXPECT_EQ(window.noSoundLabel()->isVisibleTo(&window), !hasAudioOutput());

    // Moving on plays on: to a row without a recording, and to one with a recording.
    moveTo(window, QStringLiteral("13700000003"));
    EXPECT_TRUE(stop(window)->isEnabled());
    EXPECT_TRUE(play(window)->isEnabled());
    moveTo(window, QStringLiteral("13700000002"));
    EXPECT_TRUE(stop(window)->isEnabled());
    EXPECT_EQ(playing(window), local(QStringLiteral("pcm.wav")));

    // Another recording stops the first; "停止(&S)" stops it and lets go of the file.
    play(window)->click();
    EXPECT_EQ(playing(window), local(QStringLiteral("ALAW.wav")));
    EXPECT_TRUE(released(local(QStringLiteral("pcm.wav"))));
    stop(window)->click();
    EXPECT_FALSE(stop(window)->isEnabled());
    EXPECT_TRUE(play(window)->isEnabled());
    EXPECT_TRUE(playing(window).isEmpty());
    EXPECT_TRUE(released(local(QStringLiteral("ALAW.wav"))));
    EXPECT_FALSE(window.noSoundLabel()->isVisibleTo(&window));

    // Played to its end: stopped, the file let go of.
    play(window)->click();
    EXPECT_TRUE(stop(window)->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isPlaying(); }, 8000));
    EXPECT_FALSE(stop(window)->isEnabled());
    EXPECT_TRUE(released(local(QStringLiteral("ALAW.wav"))));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(CallLogPlaybackTest, ANewQueryAndClosingTheWindowStopThePlaying)
{
    {
        TfrmCallPhoneList window;
        query(window);
        moveTo(window, QStringLiteral("13700000001"));
        play(window)->click();
        ASSERT_TRUE(window.isPlaying());
        query(window);
        EXPECT_FALSE(window.isPlaying());
        EXPECT_FALSE(stop(window)->isEnabled());
        EXPECT_TRUE(released(local(QStringLiteral("pcm.wav"))));

        moveTo(window, QStringLiteral("13700000001"));
        play(window)->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return isOpenInThisProcess(local(QStringLiteral("pcm.wav"))); }, 3000));
        window.reject(); // "&E返回"
        EXPECT_FALSE(window.isPlaying());
        EXPECT_TRUE(released(local(QStringLiteral("pcm.wav"))));
    }
    {
        // Freed while playing.
        auto window = std::make_unique<TfrmCallPhoneList>();
        query(*window);
        moveTo(*window, QStringLiteral("13700000002"));
        play(*window)->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return isOpenInThisProcess(local(QStringLiteral("ALAW.wav"))); }, 3000));
        window.reset();
        EXPECT_TRUE(released(local(QStringLiteral("ALAW.wav"))));
    }
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(CallLogPlaybackTest, AFileThatIsNoAudioGivesOneMessageAndStopsThePlayer)
{
    TfrmCallPhoneList window;
    query(window);
    moveTo(window, QStringLiteral("13700000004"));
    play(window)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages->texts().isEmpty(); }, 5000));
    QTest::qWait(500); // GStreamer repeats the failure; it is shown once
    EXPECT_EQ(messages->texts().size(), 1);
    EXPECT_FALSE(messages->texts().value(0).isEmpty());
    EXPECT_FALSE(window.isPlaying());
    EXPECT_FALSE(stop(window)->isEnabled());
    EXPECT_TRUE(window.playback()->player()->path().isEmpty());
    EXPECT_TRUE(released(local(QStringLiteral("garbage.wav"))));
}

TEST_F(CallLogPlaybackTest, AMissingRecordingSaysItWasDeletedAndPlaysNothing)
{
    TfrmCallPhoneList window;
    query(window);
    // A recorded file moved away, and an empty path on a row reached with "播放(&P)" enabled.
    moveTo(window, QStringLiteral("13700000005"));
    play(window)->click();
    moveTo(window, QStringLiteral("13700000003"));
    ASSERT_TRUE(play(window)->isEnabled());
    play(window)->click();
    EXPECT_EQ(messages->texts(), (QStringList{"录音文件已被删除!", "录音文件已被删除!"}));
    EXPECT_FALSE(window.isPlaying());
    EXPECT_FALSE(stop(window)->isEnabled());
    EXPECT_EQ(window.playback()->player(), nullptr);
}

} // namespace
