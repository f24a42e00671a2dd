#include "clients/QueryCallPhoneListfrm.h"

#include "clients/CallRecordingPlayback.h"
#include "controls/BillTables.h"
#include "core/TSysset.h"
#include "db/SqlQuote.h"
#include "platform/MediaBackend.h"
#include "platform/RecordingPathMap.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

using namespace controls;

namespace {

const QString DateFilter = QStringLiteral("theDate");
const QString RecordingField = QStringLiteral("CIPL_RecordFileName");

TfrmCallPhoneList *callLog(QueryWindow &window)
{
    return qobject_cast<TfrmCallPhoneList *>(&window);
}

// The box layout below `layout` that holds `widget`; null when none does.
QBoxLayout *rowHolding(QLayout *layout, QWidget *widget)
{
    if (!layout)
        return nullptr;
    if (auto *box = qobject_cast<QBoxLayout *>(layout); box && box->indexOf(widget) >= 0)
        return box;
    for (int i = 0; i < layout->count(); ++i) {
        if (QBoxLayout *found = rowHolding(layout->itemAt(i)->layout(), widget))
            return found;
    }
    return nullptr;
}

RecordingPathMap recordingPaths()
{
    return RecordingPathMap::parse(Sysset ? Sysset->Settings.recordingPathMap : QString(), QCoreApplication::applicationDirPath());
}

} // namespace

TfrmCallPhoneList::TfrmCallPhoneList(QWidget *parent)
    : QueryWindow(describe(), parent)
    , m_playback(new CallRecordingPlayback(recordingPaths(), this))
    , m_noSound(new QLabel(QStringLiteral("无声音输出设备"), this))
{
    m_noSound->hide();
    QPushButton *stop = button(StopCaption);
    if (QBoxLayout *row = rowHolding(layout(), stop))
        row->insertWidget(row->indexOf(stop) + 1, m_noSound);
    button(PlayCaption)->setEnabled(false);
    stop->setEnabled(false);
    connect(&dataset(), &db::Dataset::currentChanged, this, &TfrmCallPhoneList::rowMoved);
    connect(this, &QueryWindow::queryStarted, m_playback, &CallRecordingPlayback::stop);
    connect(m_playback, &CallRecordingPlayback::playingChanged, this, [this](bool playing) {
        button(StopCaption)->setEnabled(playing);
        if (!playing)
            m_noSound->hide();
    });
}

TfrmCallPhoneList::~TfrmCallPhoneList()
{
    m_playback->stop();
}

QString TfrmCallPhoneList::statement(const QueryFilterValues &values, const QueryContext &context)
{
    const QDate day = values.begin(DateFilter);
    const BillTables tables = BillTables::forDate(day, context.businessDate);
    // A withheld number is empty: joined, it would match every bill without a mobile number.
    // It is joined as NULL, which matches nothing and is looked up in the number index at once
    // (a condition beside the equality would be tried on each of those bills).
    return QStringLiteral("Select C.*,M.MT_ReserveClerk,M.MT_ID,M.R_No From CallInPhoneList C "
                          "Left Join %1 M On M.MT_MobileNo=(Case When LTrim(RTrim(C.CIPL_PhoneNo))='' Then Null "
                          "Else C.CIPL_PhoneNo End) "
                          "Where C.CIPL_TheDate=%2")
        .arg(tables.master(), db::sqlQuote(day.toString(QStringLiteral("yyyy-MM-dd"))));
}

QueryWindowDescription TfrmCallPhoneList::describe()
{
    QueryWindowDescription d;
    d.title = QStringLiteral("资客话务查询");
    d.filters << QueryFilter::date(DateFilter, QStringLiteral("查询日期:"), QueryFilter::businessDatePlus(0), /*todayButton*/ true);
    d.statement = &TfrmCallPhoneList::statement;
    d.quietFailures = true;
    d.gridTitle = QStringLiteral("话务信息");
    d.emptyText = QStringLiteral("无可挂帐明细");
    d.exportCaption.clear();
    d.closeCaption = QStringLiteral("&E返回");
    d.columns = QueryColumns::fromDeclared({
        GridColumn(QStringLiteral("CIPL_TheDate"), QStringLiteral("日期"), QStringLiteral("yyyy-MM-dd")).withWidth(90),
        GridColumn(QStringLiteral("CIPL_PhoneNo"), QStringLiteral("来电号码")).withWidth(120),
        GridColumn(QStringLiteral("CIPL_InOrOut"), QStringLiteral("呼入/出")).withWidth(60),
        GridColumn(QStringLiteral("CIPL_BeginDateTime"), QStringLiteral("开始时间"), QStringLiteral("hh:mm")).withWidth(70),
        GridColumn(QStringLiteral("CIPL_EndDateTime"), QStringLiteral("结束时间"), QStringLiteral("hh:mm")).withWidth(70),
        GridColumn(QStringLiteral("MT_ReserveClerk"), QStringLiteral("定位人")).withWidth(90),
        GridColumn(QStringLiteral("R_No"), QStringLiteral("房台号")).withWidth(70),
    });

    QueryAction play;
    play.caption = PlayCaption;
    play.run = [](QueryWindow &window) {
        if (TfrmCallPhoneList *self = callLog(window))
            self->PlayCurrent();
    };
    QueryAction stop;
    stop.caption = StopCaption;
    stop.needsRow = false;
    stop.dateBoxes = QueryAction::DateBoxes::Unread; // stops what plays
    stop.run = [](QueryWindow &window) {
        if (TfrmCallPhoneList *self = callLog(window))
            self->StopPlaying();
    };
    // Rechecked after every query, move and action: after "停止(&S)" too, which the window
    // would otherwise enable again once its action has run.
    stop.enabledWhen = [](const QueryWindow &window) {
        const auto *self = qobject_cast<const TfrmCallPhoneList *>(&window);
        return self && self->isPlaying();
    };
    d.actions = {play, stop};
    return d;
}

void TfrmCallPhoneList::PlayCurrent()
{
    if (!m_playback->play(currentValue(RecordingField).toString()))
        return;
    m_noSound->setVisible(!hasAudioOutput());
}

void TfrmCallPhoneList::StopPlaying()
{
    m_playback->stop();
}

bool TfrmCallPhoneList::isPlaying() const
{
    return m_playback->isPlaying();
}

void TfrmCallPhoneList::done(int result)
{
    m_playback->stop();
    QueryWindow::done(result);
}

void TfrmCallPhoneList::rowMoved()
{
    db::Dataset &rows = dataset();
    if (!rows.isActive())
        return; // closed on the way to the next result
    if (rows.isEmpty()) {
        button(PlayCaption)->setEnabled(false);
        button(StopCaption)->setEnabled(false);
        return;
    }
    if (rows.currentIndex() >= 0 && !rows.currentValue(rows.fieldIndex(RecordingField)).toString().trimmed().isEmpty())
        button(PlayCaption)->setEnabled(true);
}
