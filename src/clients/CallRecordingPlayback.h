#pragma once

#include "platform/RecordingPathMap.h"

#include <QObject>
#include <QString>

#include <memory>

class AudioPlayer;

// The recordings of the call log: finds a call's recording here (RecordingPathMap), plays it
// on the one player, made at the first play, and tells the user what went wrong. A play stops
// the recording playing before; the end of the file, stop() and an error of the player stop it
// and let go of the file.
class CallRecordingPlayback : public QObject
{
    Q_OBJECT

public:
    explicit CallRecordingPlayback(RecordingPathMap paths, QObject *parent = nullptr);
    ~CallRecordingPlayback() override;

    // Plays the recording a call names by the station's path; false, after "录音文件已被删除!",
    // when no such file is found.
    bool play(const QString &recordedPath);
    void stop();
    bool isPlaying() const;
    // Null until the first play.
    AudioPlayer *player() const { return m_player.get(); }

signals:
    void playingChanged(bool playing);

private:
    // The player's error: the play stopped and the file let go of first, then the text shown.
    void failed(const QString &text);
    void setPlaying(bool playing);

    RecordingPathMap m_paths;
    std::unique_ptr<AudioPlayer> m_player;
    bool m_playing = false;
};
