#pragma once

#include "platform/AudioPlayer.h"

#include <QMediaPlayer>

class QAudioOutput;

// AudioPlayer on QMediaPlayer and QAudioOutput. The player's own signals are handed on from the
// event loop (never from inside the media layer's call), each tagged with the play it belongs
// to, so that an error or an end that a stopped play reports late is dropped.
class MediaAudioPlayer : public AudioPlayer
{
    Q_OBJECT

public:
    MediaAudioPlayer();
    ~MediaAudioPlayer() override;

    void open(const QString &path) override;
    void play() override;
    void stop() override;
    void close() override;
    bool isPlaying() const override { return m_playing; }
    QString path() const override { return m_path; }

private:
    void ended(int play);
    void reportError(int play, const QString &text);

    QMediaPlayer *m_player;
    QAudioOutput *m_output;
    QString m_path;
    bool m_playing = false;
    int m_play = 0;           // counts files opened and stops: a signal from before either is dropped
    bool m_reported = false;  // this play's error was handed on
};
