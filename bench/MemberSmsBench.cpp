// "发送短信--会员" over a member list of 2 000 cards with mobile numbers: reading the
// recipients from the member query's statement, filling each text and queueing one row per
// member (each committed by itself), then loading the outbox. The queued rows are removed
// between iterations (untimed), so each send meets the same table.
#include "BenchVenue.h"

#include "members/frmSendMobileMsgOfVip.h"
#include "core/MessageBox.h"
#include "core/TSysset.h"
#include "db/Dataset.h"

#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

namespace {

constexpr int kMembers = 2000;

void fillMembers(db::Connection &connection)
{
    connection.beginTransaction(true);
    connection.executeNative(QStringLiteral("INSERT INTO Ok_SysPara (SP_Name, SP_Value) VALUES ('系统日期', date('now'))"));
    connection.executeNative(QStringLiteral("INSERT INTO VipCardType (VCT_No, VCT_Name) VALUES ('01', '金卡'), ('02', '银卡')"));
    connection.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO VIPCardMaster (VCM_ID, VCT_No, VCM_CardNo, VCM_GuestName, VCM_MobileNo, VCM_Birthday, VCM_DX_YouHuiTongZhi, "
        "VCM_IfWriteOff) SELECT i, CASE i % 2 WHEN 0 THEN '01' ELSE '02' END, 'C' || i, '会员' || i, '138' || substr('00000000' || i, -8), "
        "'1990-05-10', 1, 0 FROM n")
                                 .arg(kMembers));
    connection.commit();
}

void BM_MemberSmsBatch(benchmark::State &state)
{
    BenchVenue venue(QStringLiteral("member-sms.db"));
    venue.sysset().OperatorName = QStringLiteral("王经理");
    fillMembers(venue.connection());
    MessageHandlerScope yes([](const QString &, int) { return int(IDYES); });

    TfrmSendMobileMsgOfVip window;
    window.Prepare(QString(), {{MemberSmsOptions::Statement,
                                QStringLiteral("Select VCM.*,VCT.VCT_Name From VIPCardMaster VCM "
                                               "Left Outer Join VipCardType VCT On VCT.VCT_No=VCM.VCT_No")}});
    window.edtMsg->setPlainText(QStringLiteral("尊敬的[VT]会员[G],本周末到店消费酒水八折,欢迎光临!"));
    for (auto _ : state) {
        window.send();
        state.PauseTiming();
        if (window.qryHisMMsg->recordCount() != kMembers)
            state.SkipWithError("not every member was queued");
        window.qryHisMMsg->close();
        venue.connection().executeNative(QStringLiteral("DELETE FROM MobileMsgs"));
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_MemberSmsBatch)->Unit(benchmark::kMillisecond)->Iterations(3);
