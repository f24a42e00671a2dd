#pragma once

#include "controls/TouchDialog.h"

#include <QDate>
#include <QLatin1String>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// Options of a window request for TfrmYingYeHuiZongYeJiChongSuanHint: the business summary's
// range (QDate) and its room box (text).
namespace PerformanceRecalcOptions {
inline constexpr QLatin1String BeginDate("BeginDate");
inline constexpr QLatin1String EndDate("EndDate");
inline constexpr QLatin1String RoomText("RoomText");
} // namespace PerformanceRecalcOptions

// "重新计算提成业绩": recomputes the cash commissions and the performance of every bill that has
// left (state "O") in the business summary's range, one bill after the other, each in its own
// transaction, and shows the progress. A range of just the business date takes the current
// bills of the day (the room box plays no part); any other range the history bills, of the
// typed room only when one is typed. It starts 500 ms after it is shown, and closes itself when
// done, after "&C.取消" (which stops after the bill in progress) and after an error, each with
// its message; the messages of a run that ended name the number of bills recomputed. A range
// without both dates recomputes nothing.
class TfrmYingYeHuiZongYeJiChongSuanHint : public TouchDialog
{
    Q_OBJECT

public:
    explicit TfrmYingYeHuiZongYeJiChongSuanHint(QWidget *parent = nullptr);

    // The business summary's inputs, set before the window is shown.
    void setBeginDate(const QDate &date) { m_beginDate = date; }
    void setEndDate(const QDate &date) { m_endDate = date; }
    void setRoomText(const QString &room) { m_roomText = room; }

    // The run, fired once by Timer1; public so that a test can drive it without waiting.
    void Timer1Timer();
    // Asks the run to stop after the bill in progress.
    void btnCancelClick() { m_stop = true; }

    // Esc asks the run to stop, as the cancel button does; the window closes itself.
    void reject() override;

    QLabel *lblHint = nullptr;           // "重算:<bill id>"
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *btnCancel = nullptr;    // "&C.取消"
    QTimer *Timer1 = nullptr;            // 500 ms, single shot, started when the window is shown

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The number of bills recomputed (fewer than the range's when stopped).
    int recalcBills();

    QDate m_beginDate;
    QDate m_endDate;
    QString m_roomText;
    bool m_stop = false;
    bool m_running = false;
};
