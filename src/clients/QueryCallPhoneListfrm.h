#pragma once

#include "controls/QueryWindow.h"

class CallRecordingPlayback;
class QLabel;

// "资客话务查询": the calls the caller-ID station logged on one day, each matched to the bills
// whose guest mobile number is the calling number (the day's open bills on the business date,
// every closed bill on another day), and the playing of a call's recording. "播放(&P)" is
// enabled by a row with a recording and disabled by a result without rows; "停止(&S)" is
// enabled exactly while a recording plays. The end of the file, "停止(&S)", a new query and
// closing the window stop the playing and let go of the file.
class TfrmCallPhoneList : public controls::QueryWindow
{
    Q_OBJECT

public:
    static inline const QString PlayCaption = QStringLiteral("播放(&P)");
    static inline const QString StopCaption = QStringLiteral("停止(&S)");

    explicit TfrmCallPhoneList(QWidget *parent = nullptr);
    ~TfrmCallPhoneList() override;

    static controls::QueryWindowDescription describe();
    static QString statement(const controls::QueryFilterValues &values, const controls::QueryContext &context);

    // "播放(&P)" and "停止(&S)".
    void PlayCurrent();
    void StopPlaying();
    bool isPlaying() const;
    CallRecordingPlayback *playback() const { return m_playback; }
    // "无声音输出设备", shown beside the buttons while a recording plays without a sound output.
    QLabel *noSoundLabel() const { return m_noSound; }

    void done(int result) override;

private:
    // A result opened or a move to another row: no rows disable both buttons, a row with a
    // recording enables "播放(&P)", a row without one changes nothing.
    void rowMoved();

    CallRecordingPlayback *m_playback;
    QLabel *m_noSound;
};
