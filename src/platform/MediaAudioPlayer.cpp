#include "platform/MediaAudioPlayer.h"

#include <QAudioOutput>
#include <QUrl>

MediaAudioPlayer::MediaAudioPlayer()
    : m_player(new QMediaPlayer(this))
    , m_output(new QAudioOutput(this))
{
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            QMetaObject::invokeMethod(this, [this, play = m_play] { ended(play); }, Qt::QueuedConnection);
    });
    // GStreamer reports one broken file several times ("This appears to be a text file", then
    // "Internal data stream error."); the first one is the user's.
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &text) {
        QMetaObject::invokeMethod(this, [this, play = m_play, text] { reportError(play, text); }, Qt::QueuedConnection);
    });
}

MediaAudioPlayer::~MediaAudioPlayer()
{
    close();
}

void MediaAudioPlayer::open(const QString &path)
{
    close();
    ++m_play; // what the media layer says while loading the file belongs to the play that follows
    m_path = path;
    m_player->setSource(QUrl::fromLocalFile(path));
}

void MediaAudioPlayer::play()
{
    m_reported = false;
    m_playing = true;
    m_player->play();
}

void MediaAudioPlayer::stop()
{
    ++m_play;
    m_playing = false;
    m_player->stop();
}

void MediaAudioPlayer::close()
{
    if (m_path.isEmpty())
        return;
    stop();
    m_player->setSource(QUrl());
    m_path.clear();
}

void MediaAudioPlayer::ended(int play)
{
    if (play != m_play || !m_playing)
        return;
    m_playing = false;
    emit finished();
}

void MediaAudioPlayer::reportError(int play, const QString &text)
{
    if (play != m_play || !m_playing || m_reported)
        return;
    m_reported = true;
    emit failed(text);
}

std::unique_ptr<AudioPlayer> createAudioPlayer()
{
    return std::make_unique<MediaAudioPlayer>();
}
