#include "staff/StaffWindows.h"

#include "core/WindowRegistry.h"
#include "staff/RSKaoQinTongJi.h"
#include "staff/frmClerk.h"
#include "staff/frmGongGuanDangAnList.h"
#include "staff/frmGongGuanMoTeList.h"
#include "staff/frmGongGuanShangTaiFenXi.h"
#include "staff/frmGongGuanShangTaiTongJi.h"
#include "staff/frmKaoQinJiLu.h"
#include "staff/frmQueryRenShiDangAnList.h"
#include "staff/frmRenShiDangAnView.h"
// Complaints: the summary, the four analyses and the hostess complaints.
#include "staff/frmFuWuTouSuHuiZong.h"
#include "staff/frmQueryGongGuanTouSu.h"
#include "staff/frmTouSuFenXi.h"
// Internal-fee refund, staff fines and the device repair list.
#include "staff/frmRenShiJiangFaList.h"
#include "staff/frmRepairList.h"
#include "staff/frmYuanGongFeiYongTuiKuan.h"

void RegisterStaffWindows()
{
    // The personnel file for reading; the argument is the staff id (DA_ID).
    WindowRegistry::registerClass<TfrmRenShiDangAnView>(
        QStringLiteral("TfrmRenShiDangAnView"), [](TfrmRenShiDangAnView *window, const QString &id) { window->ShowDangAn(id); });
    // The staff list.
    WindowRegistry::registerClass<TfrmQueryRenShiDangAnList>(QStringLiteral("TfrmQueryRenShiDangAnList"));
    // The hostesses in service with today's state, and the hostess roster.
    WindowRegistry::registerClass<TfrmGongGuanDangAnList>(QStringLiteral("TfrmGongGuanDangAnList"));
    WindowRegistry::registerClass<TfrmGongGuanMoTeList>(QStringLiteral("TfrmGongGuanMoTeList"));
    // The hostesses' on-stage ranking, and their month of attendance and tables.
    WindowRegistry::registerClass<TfrmGongGuanShangTaiFenXi>(QStringLiteral("TfrmGongGuanShangTaiFenXi"));
    WindowRegistry::registerClass<TfrmGongGuanShangTaiTongJi>(QStringLiteral("TfrmGongGuanShangTaiTongJi"));
    // The attendance sheet and the punch records it opens (argument: the staff id; options:
    // PunchRecordOptions).
    WindowRegistry::registerClass<TFrmRSKaoQinTongJi>(QStringLiteral("TFrmRSKaoQinTongJi"));
    WindowRegistry::registerClass<TfrmKaoQinJiLu>(
        QStringLiteral("TfrmKaoQinJiLu"), [](TfrmKaoQinJiLu *window, const QString &staffId, const QVariantMap &options) {
            window->showPunches(staffId, options.value(PunchRecordOptions::StaffName).toString(),
                                options.value(PunchRecordOptions::BeginDate).toDate(), options.value(PunchRecordOptions::EndDate).toDate());
        });

    // Complaints: the summary and the four analyses of "投诉与意见", and the hostess complaints.
    WindowRegistry::registerClass<TfrmFuWuTouSuHuiZong>(QStringLiteral("TfrmFuWuTouSuHuiZong"));
    WindowRegistry::registerClass<TfrmYinXiangTouSuFenXi>(QStringLiteral("TfrmYinXiangTouSuFenXi"));
    WindowRegistry::registerClass<TfrmDianNaoTouSuFenXi>(QStringLiteral("TfrmDianNaoTouSuFenXi"));
    WindowRegistry::registerClass<TfrmKongTiaoTouSuFenXi>(QStringLiteral("TfrmKongTiaoTouSuFenXi"));
    WindowRegistry::registerClass<TfrmFuWuTouSuFenXi>(QStringLiteral("TfrmFuWuTouSuFenXi"));
    WindowRegistry::registerClass<TfrmQueryGongGuanTouSu>(QStringLiteral("TfrmQueryGongGuanTouSu"));
    // Internal-fee refund (ribbon "内部费用"; the card dispatch finds it by this class name), and
    // the staff fines and the device repair list, which no ribbon button shows: both are
    // reached by class name only.
    WindowRegistry::registerClass<TfrmYuanGongFeiYongTuiKuan>(QStringLiteral("TfrmYuanGongFeiYongTuiKuan"));
    WindowRegistry::registerClass<TfrmRenShiJiangFaList>(QStringLiteral("TfrmRenShiJiangFaList"));
    WindowRegistry::registerClass<TfrmRepairList>(QStringLiteral("TfrmRepairList"));
    // The rights review ("权限审查").
    WindowRegistry::registerClass<TfrmClerk>(QStringLiteral("TfrmClerk"));
}
