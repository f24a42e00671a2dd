#include "clients/CallRecordingPlayback.h"

#include "core/MessageBox.h"
#include "platform/AudioPlayer.h"

CallRecordingPlayback::CallRecordingPlayback(RecordingPathMap paths, QObject *parent)
    : QObject(parent)
    , m_paths(std::move(paths))
{
}

CallRecordingPlayback::~CallRecordingPlayback()
{
    if (m_player)
        m_player->close();
}

bool CallRecordingPlayback::play(const QString &recordedPath)
{
    stop();
    const QString file = m_paths.localFile(recordedPath);
    if (file.isEmpty()) {
        ShowMsg(QStringLiteral("录音文件已被删除!"));
        return false;
    }
    if (!m_player) {
        m_player = createAudioPlayer();
        connect(m_player.get(), &AudioPlayer::finished, this, &CallRecordingPlayback::stop);
        connect(m_player.get(), &AudioPlayer::failed, this, &CallRecordingPlayback::failed);
    }
    m_player->open(file);
    m_player->play();
    setPlaying(true);
    return true;
}

void CallRecordingPlayback::stop()
{
    if (m_player)
        m_player->close();
    setPlaying(false);
}

bool CallRecordingPlayback::isPlaying() const
{
    return m_playing;
}

void CallRecordingPlayback::failed(const QString &text)
{
    stop();
    ShowMsg(text);
}

void CallRecordingPlayback::setPlaying(bool playing)
{
    if (playing == m_playing)
        return;
    m_playing = playing;
    emit playingChanged(playing);
}
