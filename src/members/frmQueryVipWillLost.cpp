#include "members/frmQueryVipWillLost.h"

#include "controls/BandedResultGrid.h"
#include "controls/ResultGridActions.h"
#include "core/WindowRegistry.h"
#include "db/SqlQuote.h"
#include "members/LostMemberMessages.h"
#include "members/MemberListPieces.h"

using namespace controls;

namespace {

constexpr int ExportRight = 73;

int limit(const QueryFilterValues &values, const char *name)
{
    return values.value(QLatin1String(name)).index;
}

void showMessages(QueryWindow &window)
{
    const QString card = window.currentValue(QStringLiteral("VCM_ID")).toString();
    WindowRegistry::showModal({QStringLiteral("TfrmViewVipMobileMsg"), QStringLiteral("查看已发短信"), true, card}, &window);
}

} // namespace

QString TfrmQueryVipWillLost::statement(const QueryFilterValues &values, const QueryContext &context)
{
    members::checkOwnMembersRight();
    const QDate businessDate = QDate::fromString(context.businessDate, QStringLiteral("yyyy-MM-dd"));
    const QString d = members::dateLiteral(businessDate);

    QStringList conditions;
    const QDate saleFrom = values.begin(QStringLiteral("saleDates")), saleTo = values.end(QStringLiteral("saleDates"));
    if (saleFrom.isValid())
        conditions << QStringLiteral("(VCM_SaleDate>=%1)").arg(members::dateLiteral(saleFrom));
    if (saleTo.isValid())
        conditions << QStringLiteral("(VCM_SaleDate<=%1)").arg(members::dateLiteral(saleTo));
    if (values.index(QStringLiteral("cardType")) > 0)
        conditions << QStringLiteral("(VCT_No=%1)").arg(db::sqlQuote(values.code(QStringLiteral("cardType"))));
    // Each limit is inclusive and counts only when it is not 0.
    if (const int n = limit(values, "lowBalance"))
        conditions << QStringLiteral("(YuE<=%1)").arg(n);
    if (const int n = limit(values, "lowTimes"))
        conditions << QStringLiteral("(Times<=%1)").arg(n);
    if (const int n = limit(values, "lowPoints"))
        conditions << QStringLiteral("(JiFen<=%1)").arg(n);
    if (const int n = limit(values, "absentDays"))
        conditions << QStringLiteral("(LastDate<=%1)").arg(members::dateLiteral(businessDate.addDays(-n)));
    const QString clerk = members::saleClerkCondition(values, QStringLiteral("saleClerk"), QStringLiteral("VCM_SaleClerkName"),
                                                      QStringLiteral("VCM_SaleClerkNo"));
    if (!clerk.isEmpty())
        conditions << clerk;

    const QString select = QStringLiteral(
        "Select VCM.VCM_ID,VCM.VCT_No,VCM.VCM_CardID,VCM.VCM_SaleClerkNo,VCM.VCM_IfWriteOff,"
        "Case When VCM.VCM_IfWriteOff=1 Then N'未开卡' When VCM.VCM_ValidFlag=0 Then N'正常' When VCM.VCM_ValidFlag=1 Then N'挂失' "
        "When VCM.VCM_ValidFlag=2 Then N'停用' Else '' End As ValidFlag,"
        "VCM.VCM_CardNo,VCT.VCT_Name,VCM.VCM_GuestName,Case When VCM.VCM_Sex=0 Then N'男' Else N'女' End As SEX,VCM.VCM_MobileNo,"
        "IsNull(L.BenJin_CZ,0) As BenJin_CZ,IsNull(L.BenJin_XF,0) As BenJin_XF,IsNull(L.KaZeng_CZ,0) As KaZeng_CZ,"
        "IsNull(L.KaZeng_XF,0) As KaZeng_XF,IsNull(L.KaZengYuE_GQ,0) As KaZengYuE_GQ,IsNull(L.KaZenYuE,0) As KaZenYuE,"
        "IsNull(L.BenJin_CZ,0)-IsNull(L.BenJin_XF,0)+IsNull(L.KaZenYuE,0) As YuE,"
        "IsNull(L.CZCS,0) As CZCS,IsNull(L.XFCS,0) As XFCS,IsNull(J.JiFen,0) As JiFen,"
        "VCM.VCM_CreateClerk,VCM.VCM_CreateDate,VCM.VCM_EndDate,IsNull(L.Times,0) As Times,L.LastDate,"
        "VCM.VCM_SaleDate,VCM.VCM_SaleClerkName,VCM.VCM_JingShouRen,VCM.VCM_SaleMoney,VCM.VCM_Note "
        "From VIPCardMaster VCM Inner Join VipCardType VCT On VCT.VCT_No=VCM.VCT_No "
        "Left Join (Select VCM_ID,Sum(Case When VCD_Flag='C' Then VCD_CRMoney Else 0 End) As BenJin_CZ,"
        "Sum(VCD_DRMoney) As BenJin_XF,Sum(Case When VCD_Flag='F' Then VCD_CRMoney Else 0 End) As KaZeng_CZ,"
        "Sum(VCD_DRMoneyOfFree) As KaZeng_XF,"
        "Sum(Case When Not (VCD_KaZengBeginDate<=%1 And VCD_KaZengEndDate>=%1) Then VCD_KaZengBalance Else 0 End) As KaZengYuE_GQ,"
        "Sum(Case When VCD_KaZengBeginDate<=%1 And VCD_KaZengEndDate>=%1 Then VCD_KaZengBalance Else 0 End) As KaZenYuE,"
        "Sum(Case When VCD_Flag='C' And VCD_CRMoney>0 Then 1 Else 0 End) As CZCS,"
        "Sum(Case When VCD_Flag='D' And VCD_DRMoney+VCD_DRMoneyOfFree>0 Then 1 Else 0 End) As XFCS,"
        "Sum(Case When VCD_Flag='D' Then 1 Else 0 End) As Times,Max(Case When VCD_Flag='D' Then VCD_SysDate End) As LastDate "
        "From VIPCardDetail Where (VCD_IfWriteOff=0) Group By VCM_ID) L On L.VCM_ID=VCM.VCM_ID "
        "Left Join (Select VCM_ID,Sum(VJFD_JiFenBalance) As JiFen From VIP_JiFenDetail "
        "Where (VJFD_Flag='C') And (VJFD_IfWriteOff=0) And (VJFD_EndDate>=%1) Group By VCM_ID) J On J.VCM_ID=VCM.VCM_ID "
        "Where (VCM.VCM_ID>0)")
                               .arg(d);
    QString sql = QStringLiteral("Select * from (") + select + QStringLiteral(") VCMM Where (VCM_ifWriteOff=0) ");
    for (const QString &condition : std::as_const(conditions))
        sql += QStringLiteral(" And ") + condition;
    return sql;
}

QueryWindowDescription TfrmQueryVipWillLost::describe()
{
    QueryWindowDescription d;
    d.title = QStringLiteral("会员流失查询");
    d.filters << members::cardTypeFilter(QStringLiteral("cardType"))
              << QueryFilter::dateRange(QStringLiteral("saleDates"), QStringLiteral("售卡日期: 从:"), QStringLiteral("到:"), QueryFilter::emptyDate,
                                        QueryFilter::emptyDate)
              << QueryFilter::number(QStringLiteral("lowBalance"), QStringLiteral("余额低于:"), 0, 100000000, 0)
              << QueryFilter::number(QStringLiteral("lowTimes"), QStringLiteral("次数低于:"), 0, 1000000, 0)
              << QueryFilter::number(QStringLiteral("lowPoints"), QStringLiteral("积分余额低于:"), 0, 100000000, 0)
              << QueryFilter::number(QStringLiteral("absentDays"), QStringLiteral("未抵店天数:"), 0, 36500, 0)
              << members::saleClerkFilter(QStringLiteral("saleClerk"));
    d.statement = &TfrmQueryVipWillLost::statement;
    d.queryCaption = QStringLiteral("&Q.查询流失");
    d.exportCaption.clear(); // the export is a button by right, below
    d.keyField = QStringLiteral("VCM_ID");
    d.emptyText = QStringLiteral("无会员记录");
    d.columns = members::memberListColumns(members::MemberList::LostMembers);

    const auto byRight = members::actionByRight;
    d.actions = {byRight(QStringLiteral("&V.会员资料"), members::MemberInfoRight, members::showVipInfo),
                 byRight(QStringLiteral("&P.批量发送短信"), members::MemberSmsRight, [](QueryWindow &w) { members::sendToWholeList(w); }),
                 byRight(QStringLiteral("&S.发送短信"), members::MemberSmsRight, members::sendToCurrentMember),
                 byRight(QStringLiteral("&M.查看已发短信"), members::MemberSmsRight, showMessages),
                 byRight(QStringLiteral("&O.导出"), ExportRight, [](QueryWindow &w) {
                     if (w.dataset().isActive())
                         GridEhExportToXls(w.grid());
                 })};
    return d;
}
