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
    // The rights review ("权限审查").
    WindowRegistry::registerClass<TfrmClerk>(QStringLiteral("TfrmClerk"));
}
