#pragma once

#include <QObject>
#include <QString>

#include <memory>

// Plays one audio file at a time, named by its path: open() takes the file, play() starts it,
// stop() stops it and close() lets go of the file. A file played to its end sends finished()
// and stops. Whatever the media layer reports as going wrong with a play arrives as one
// failed() with its text, however often the layer repeats it; the player then still counts as
// playing until it is stopped or closed.
class AudioPlayer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void open(const QString &path) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void close() = 0;
    // Between play() and stop(), close() or the end of the file.
    virtual bool isPlaying() const = 0;
    // The file open now; empty once closed.
    virtual QString path() const = 0;

signals:
    void finished();
    void failed(const QString &text);
};

// The player on Qt Multimedia (QMediaPlayer with a QAudioOutput on the default output; without
// an output device the file plays silently, its position running as it would with sound).
std::unique_ptr<AudioPlayer> createAudioPlayer();
