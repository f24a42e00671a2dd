#include "summary/frmYingYeHuiZongYeJiChongSuanHint.h"

#include "bills/BillCodes.h"
#include "bills/BillPerformance.h"
#include "core/MessageBox.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kStartDelayMs = 500;

// The bills of the range that have left, and whether they are history bills.
struct BillsToRecalc
{
    QStringList ids;
    bool isHistory = false;
};

BillsToRecalc billsOfRange(db::Connection &connection, const QDate &begin, const QDate &end, const QString &room, const QString &businessDate)
{
    const QString format = QStringLiteral("yyyy-MM-dd");
    BillsToRecalc bills;
    bills.isHistory = !(begin.toString(format) == businessDate && end.toString(format) == businessDate);
    const QString left = QStringLiteral("(MT_State=") + db::sqlQuote(BillState::Left) + u')';
    QString sql;
    if (!bills.isHistory) {
        sql = QStringLiteral("Select MT_ID from Master  Where ") + left;
    } else {
        sql = QStringLiteral("Select MT_ID from His_Master  Where (MT_Date>=") + db::sqlDate(begin) + QStringLiteral(") And (MT_Date<=")
              + db::sqlDate(end) + QStringLiteral(") And ") + left;
        if (!room.isEmpty())
            sql += QStringLiteral(" and R_No=") + db::sqlQuote(room);
    }
    db::Dataset query(&connection);
    query.open(sql);
    for (query.first(); !query.eof(); query.next())
        bills.ids << query.fieldByName(QStringLiteral("MT_ID")).asString();
    return bills;
}

// The closing message names how many bills were recomputed under the system's own words, so
// that a range without a left bill is not taken for a recompute done.
QString finishedMessage(const QString &headline, int recomputed)
{
    if (recomputed == 0)
        return headline + QStringLiteral("\n所选范围内没有已离台的单据，未重算任何单据。");
    return headline + QStringLiteral("\n共重算 %1 张单据。").arg(recomputed);
}

} // namespace

TfrmYingYeHuiZongYeJiChongSuanHint::TfrmYingYeHuiZongYeJiChongSuanHint(QWidget *parent)
    : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmYingYeHuiZongYeJiChongSuanHint"));
    setWindowTitle(QStringLiteral("重新计算提成业绩"));
    setMinimumWidth(420);

    lblHint = new QLabel(this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setMinimumHeight(32);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    btnCancel = new QPushButton(QStringLiteral("&C.取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmYingYeHuiZongYeJiChongSuanHint::btnCancelClick);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(kStartDelayMs);
    connect(Timer1, &QTimer::timeout, this, &TfrmYingYeHuiZongYeJiChongSuanHint::Timer1Timer);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHint);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);
}

void TfrmYingYeHuiZongYeJiChongSuanHint::showEvent(QShowEvent *event)
{
    TouchDialog::showEvent(event);
    if (!m_running)
        Timer1->start();
}

void TfrmYingYeHuiZongYeJiChongSuanHint::reject()
{
    if (m_running)
        m_stop = true;
    else
        TouchDialog::reject();
}

void TfrmYingYeHuiZongYeJiChongSuanHint::Timer1Timer()
{
    Timer1->stop();
    if (m_running)
        return;
    m_stop = false;
    m_running = true;
    int result = mrCancel;
    try {
        if (!m_beginDate.isValid() || !m_endDate.isValid()) {
            // Read as no date, a missing end would recompute every bill since the venue opened.
            ShowMsg(QStringLiteral("日期不正确，未重算任何单据!"));
        } else if (const int recomputed = recalcBills(); m_stop) {
            ShowMsg(finishedMessage(QStringLiteral("重新计算业绩被中断!"), recomputed), MB_ICONINFORMATION);
        } else {
            ShowMsg(finishedMessage(QStringLiteral("重新计算业绩提成完成!"), recomputed), MB_ICONINFORMATION);
            result = mrOk;
        }
    } catch (const std::exception &error) {
        // The bill in progress was rolled back; the bills before it stay recomputed.
        ShowExceptionMessage(error);
    }
    m_running = false;
    done(result);
}

int TfrmYingYeHuiZongYeJiChongSuanHint::recalcBills()
{
    db::Connection &connection = Sysset->acOkSys;
    const BillsToRecalc bills = billsOfRange(connection, m_beginDate, m_endDate, m_roomText, Sysset->GetBusinessDate());
    ProgressBar1->setRange(0, int(bills.ids.size()));
    ProgressBar1->setValue(0);
    int recomputed = 0;
    for (const QString &id : bills.ids) {
        RecalcBillCommissionsAndPerformance(connection, id, bills.isHistory);
        ++recomputed;
        lblHint->setText(QStringLiteral("重算:") + id);
        ProgressBar1->setValue(recomputed);
        // The only moment a click on the cancel button is seen.
        QCoreApplication::processEvents();
        if (m_stop)
            break;
    }
    return recomputed;
}
