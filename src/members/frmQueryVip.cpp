#include "members/frmQueryVip.h"

#include "controls/QuerySql.h"
#include "core/MessageBox.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"
#include "members/MemberListPieces.h"
#include "members/MemberQueryFunctions.h"
#include "members/frmSendMobileMsg.h"
#include "members/frmSendMobileMsgOfVip.h"

using namespace controls;

namespace {

const QDate DefaultPeriodStart(2000, 1, 1);
constexpr double AmountLimit = 1000000;

// "消费额:" … : a check box and its number pair; the pair counts only while the box is ticked.
struct ResultRange
{
    const char *check;
    const char *range;
    const char *caption;
    const char *expression; // on the result's columns
};
const ResultRange ResultRanges[] = {
    {"consumeOn", "consume", "消费额:", "BenJin_XF+KaZeng_XF"},
    {"payOn", "pay", "充值额:", "BenJin_CZ"},
    {"timesOn", "times", "到店次数:", "Times"},
    {"balanceOn", "balance", "卡余额:", "YuE"},
    {"pointsOn", "points", "积分余额:", "JiFen"},
};

bool ticked(const QueryFilterValues &values, const char *name)
{
    return values.index(QLatin1String(name)) == 1;
}

QString number(double value)
{
    return QString::number(value, 'f', 2);
}

// The member conditions, each for a control that is set.
QString memberConditions(const QueryFilterValues &values, const QDate &businessDate)
{
    QString where;
    const auto add = [&where](const QString &condition) {
        if (!condition.isEmpty())
            where += QStringLiteral(" And ") + condition;
    };
    const QDate saleFrom = values.begin(QStringLiteral("saleDates")), saleTo = values.end(QStringLiteral("saleDates"));
    if (saleFrom.isValid())
        add(QStringLiteral("(VCM.VCM_SaleDate>=%1)").arg(members::dateLiteral(saleFrom)));
    if (saleTo.isValid())
        add(QStringLiteral("(VCM.VCM_SaleDate<=%1)").arg(members::dateLiteral(saleTo)));
    if (values.index(QStringLiteral("cardType")) > 0)
        add(QStringLiteral("(VCT.VCT_No=%1)").arg(db::sqlQuote(values.code(QStringLiteral("cardType")))));
    const struct
    {
        const char *filter;
        const char *column;
    } texts[] = {{"cardNo", "VCM.VCM_CardNo"}, {"mobileNo", "VCM.VCM_MobileNo"}, {"guestName", "VCM.VCM_GuestName"}};
    for (const auto &text : texts) {
        const QString typed = values.text(QLatin1String(text.filter));
        if (!typed.isEmpty())
            add(QStringLiteral("(%1 Like N%2)").arg(QLatin1String(text.column), sqlLikeContains(typed)));
    }
    if (ticked(values, "expiringOn")) {
        const int days = values.value(QStringLiteral("expiringDays")).index;
        add(QStringLiteral("(VCM.VCM_EndDate Between %1 And %2)")
                .arg(members::dateLiteral(businessDate), members::dateLiteral(businessDate.addDays(days))));
    }
    if (ticked(values, "absentOn")) {
        const int days = values.value(QStringLiteral("absentDays")).index;
        if (days != 0)
            add(QStringLiteral("(L.LastDate<=%1)").arg(members::dateLiteral(businessDate.addDays(-days))));
    }
    add(members::saleClerkCondition(values, QStringLiteral("saleClerk"), QStringLiteral("VCM.VCM_SaleClerkName"),
                                    QStringLiteral("VCM.VCM_SaleClerkNo")));
    const QDate birthFrom = values.begin(QStringLiteral("birthdays")), birthTo = values.end(QStringLiteral("birthdays"));
    if (birthFrom.isValid() != birthTo.isValid())
        throw QueryInputError(QStringLiteral("请选择一个生日范围"));
    if (birthFrom.isValid())
        where = QStringLiteral("%1 and dbo.GetVipBirthDay(VCM_Birthday)>='%2' and dbo.GetVipBirthDay(VCM_Birthday)<='%3'")
                    .arg(where, birthFrom.toString(QStringLiteral("yyyy-MM-dd")), birthTo.toString(QStringLiteral("yyyy-MM-dd")));
    return where;
}

// The SMS window of the member list, for one card or (`card` empty) the whole list.
void sendSms(QueryWindow &window, const QString &card)
{
    // The birthdays the list was read for, as its statement is.
    const QueryFilterValues &values = window.queriedValues();
    const QDate birthFrom = values.begin(QStringLiteral("birthdays"));
    const QDate birthTo = values.end(QStringLiteral("birthdays"));
    const bool birthdays = birthFrom.isValid() && birthTo.isValid();
    QVariantMap options{
        {MemberSmsOptions::Statement, window.lastStatement()},
        {MemberSmsOptions::GuestName, card.isEmpty() ? QString() : window.currentValue(QStringLiteral("VCM_GuestName")).toString()},
    };
    if (birthdays) {
        options.insert(MemberSmsOptions::BirthdayFrom, birthFrom);
        options.insert(MemberSmsOptions::BirthdayTo, birthTo);
    }
    WindowRegistry::showModal({QStringLiteral("TfrmSendMobileMsgOfVip"), QStringLiteral("发送短信--会员"), true, card, options},
                              &window);
}

} // namespace

QString TfrmQueryVip::statement(const QueryFilterValues &values, const QueryContext &context)
{
    members::checkOwnMembersRight();
    const QDate businessDate = QDate::fromString(context.businessDate, QStringLiteral("yyyy-MM-dd"));
    const QString conditions = memberConditions(values, businessDate);
    if (context.connection)
        members::MemberQueryFunctions::ensure(*context.connection);

    const QDate from = values.begin(QStringLiteral("dates")), to = values.end(QStringLiteral("dates"));
    const QString s = members::dateLiteral(from.isValid() ? from : DefaultPeriodStart);
    const QString e = members::dateLiteral(to.isValid() ? to : businessDate);
    // The period's ledger rows (not written off, within the filled ends) and its points rows.
    QString inPeriod = QStringLiteral("VCD_IfWriteOff=0"), pointDates;
    if (from.isValid()) {
        inPeriod += QStringLiteral(" And VCD_SysDate>=%1").arg(s);
        pointDates += QStringLiteral(" And (VJFD_SysDate>=%1)").arg(s);
    }
    if (to.isValid()) {
        inPeriod += QStringLiteral(" And VCD_SysDate<=%1").arg(e);
        pointDates += QStringLiteral(" And (VJFD_SysDate<=%1)").arg(e);
    }

    // One pass over each card's ledger gives the period's totals and visits and the balances
    // at its end (every row up to E, written-off ones included; none such: no balance).
    QString sql = QStringLiteral(
        "Select VCM.VCM_ID,VCM.VCT_No,VCM.VCM_CardID,VCM.VCM_SaleClerkNo,VCM.VCM_IfWriteOff,"
        "VCM.VCM_DX_BanKaChengGong,VCM.VCM_DX_HuanKaTongZhi,VCM.VCM_DX_YouHuiTongZhi,VCM.VCM_DX_JieShouShengRiZhuFu,"
        "Case When VCM.VCM_IfWriteOff=1 Then N'未开卡' When VCM.VCM_ValidFlag=0 Then N'正常' When VCM.VCM_ValidFlag=1 Then N'挂失' "
        "When VCM.VCM_ValidFlag=2 Then N'停用' Else '' End As ValidFlag,"
        "VCM.VCM_CardNo,VCT.VCT_Name,VCM.VCM_GuestName,Case When VCM.VCM_Sex=0 Then N'男' Else N'女' End As SEX,"
        "VCM.VCM_MobileNo,VCM.VCM_Birthday,"
        "IsNull(L.BenJin_CZ,0) As BenJin_CZ,IsNull(L.BenJin_XF,0) As BenJin_XF,"
        "IsNull(L.KaZeng_CZ,0) As KaZeng_CZ,IsNull(L.KaZeng_XF,0) As KaZeng_XF,"
        "dbo.GetKZ_GQ(VCM.VCM_ID,%1,%2) As KaZengYuE_GQ,"
        "Case When L.BalanceRows>0 Then L.GiftIn-L.GiftOut End As KaZenYuE,"
        "Case When L.BalanceRows>0 Then L.PrincipalIn-L.PrincipalOut End As BenJinYuE,"
        "Case When L.BalanceRows>0 Then L.GiftIn-L.GiftOut+L.PrincipalIn-L.PrincipalOut End As YuE,"
        "IsNull(XC.XianGouCR,0)-IsNull(XD.XianGouDR,0) As XianGouYuE,"
        "IsNull(L.CZCS,0) As CZCS,IsNull(L.XFCS,0) As XFCS,IsNull(J.JiFen,0) As JiFen,"
        "VCM.VCM_CreateClerk,VCM.VCM_CreateDate,VCM.VCM_EndDate,IsNull(L.Times,0) As Times,L.LastDate,"
        "VCM.VCM_SaleDate,VCM.VCM_SaleClerkName,VCM.VCM_JingShouRen,VCM.VCM_SaleMoney,VCM.VCM_Note "
        "From VIPCardMaster VCM Inner Join VipCardType VCT On VCT.VCT_No=VCM.VCT_No "
        "Left Join (Select VCM_ID,"
        "Sum(Case When %3 And VCD_Flag='C' Then VCD_CRMoney Else 0 End) As BenJin_CZ,"
        "Sum(Case When %3 Then VCD_DRMoney Else 0 End) As BenJin_XF,"
        "Sum(Case When %3 And VCD_Flag='F' Then VCD_CRMoney Else 0 End) As KaZeng_CZ,"
        "Sum(Case When %3 Then VCD_DRMoneyOfFree Else 0 End) As KaZeng_XF,"
        "Sum(Case When %3 And VCD_Flag='C' And VCD_CRMoney>0 Then 1 Else 0 End) As CZCS,"
        "Sum(Case When %3 And VCD_Flag='D' And VCD_DRMoney+VCD_DRMoneyOfFree>0 Then 1 Else 0 End) As XFCS,"
        "Sum(Case When %3 And VCD_Flag='D' Then 1 Else 0 End) As Times,"
        "Max(Case When %3 And VCD_Flag='D' Then VCD_SysDate End) As LastDate,"
        "Sum(Case When VCD_SysDate<=%2 Then 1 Else 0 End) As BalanceRows,"
        // a gift counts while valid at E: begun in the period and not ended before E, or without end
        "Sum(Case When VCD_SysDate<=%2 And VCD_Flag='F' And ((VCD_KaZengBeginDate Between %1 And %2 And VCD_KaZengEndDate>=%2) "
        "Or VCD_KaZengEndDate>'2100-01-01') Then VCD_CRMoney Else 0 End) As GiftIn,"
        "Sum(Case When VCD_SysDate<=%2 Then VCD_DRMoneyOfFree Else 0 End) As GiftOut,"
        "Sum(Case When VCD_SysDate<=%2 And VCD_Flag='C' Then VCD_CRMoney Else 0 End) As PrincipalIn,"
        "Sum(Case When VCD_SysDate<=%2 Then VCD_DRMoney Else 0 End) As PrincipalOut "
        "From VIPCardDetail Group By VCM_ID) L On L.VCM_ID=VCM.VCM_ID "
        // points still valid at the period's end
        "Left Join (Select VCM_ID,Sum(Case When VJFD_EndDate>=%2 Then VJFD_JiFenBalance Else 0 End) As JiFen "
        "From VIP_JiFenDetail Where (VJFD_Flag='C') And (VJFD_IfWriteOff=0)%4 Group By VCM_ID) J On J.VCM_ID=VCM.VCM_ID "
        // limited purchase: gifts valid at the end, less what was spent of them
        "Left Join (Select VCM_ID,Sum(VKZXGD_CRMoney) As XianGouCR From VIP_KaZengXianGouDetail "
        "Where (VKZXGD_Flag='F') And (VKZXGD_SysDate<=%2) And (VKZXGD_KaZengEndDate>=%2) Group By VCM_ID) XC On XC.VCM_ID=VCM.VCM_ID "
        "Left Join (Select D.VCM_ID,Sum(D.VKZXGD_DRMoney) As XianGouDR From VIP_KaZengXianGouDetail D "
        "Inner Join VIP_KaZengXianGouDetail C On C.VKZXGD_ID=D.VKZXGD_KouKaZeng_VKZXGD_ID "
        "Where (D.VKZXGD_Flag='D') And (D.VKZXGD_SysDate<=%2) And (C.VKZXGD_KaZengEndDate>=%2) Group By D.VCM_ID) XD "
        "On XD.VCM_ID=VCM.VCM_ID "
        "Where (VCM.VCM_ID>0)%5")
                      .arg(s, e, QStringLiteral("(") + inPeriod + QStringLiteral(")"), pointDates, conditions);

    QStringList results;
    for (const ResultRange &range : ResultRanges) {
        if (!ticked(values, range.check))
            continue;
        const FilterValue bounds = values.value(QLatin1String(range.range));
        results << QStringLiteral("(%1 Between %2 And %3)").arg(QLatin1String(range.expression), number(bounds.low), number(bounds.high));
    }
    if (!results.isEmpty())
        sql = QStringLiteral("Select * from (") + sql + QStringLiteral(") AA Where ") + results.join(QStringLiteral(" And "));
    return sql;
}

QueryWindowDescription TfrmQueryVip::describe()
{
    QueryWindowDescription d;
    d.title = QStringLiteral("会员查询");
    d.filters << QueryFilter::dateRange(QStringLiteral("dates"), QStringLiteral("发生日期:"), QStringLiteral("至"), QueryFilter::emptyDate, QueryFilter::emptyDate);
    for (const ResultRange &range : ResultRanges) {
        d.filters << QueryFilter::check(QLatin1String(range.check), QString::fromUtf8(range.caption))
                  << QueryFilter::numberRange(QLatin1String(range.range), QString(), QStringLiteral("至"), 0, AmountLimit, 0, 0,
                                              AmountLimit)
                         .besidePrevious();
    }
    d.filters << QueryFilter::dateRange(QStringLiteral("saleDates"), QStringLiteral("售卡日期:"), QStringLiteral("至"), QueryFilter::emptyDate, QueryFilter::emptyDate)
              << members::cardTypeFilter(QStringLiteral("cardType"))
              << QueryFilter::text(QStringLiteral("guestName"), QStringLiteral("姓名:"))
              << QueryFilter::text(QStringLiteral("mobileNo"), QStringLiteral("手机号:"))
              << QueryFilter::text(QStringLiteral("cardNo"), QStringLiteral("卡号:"))
              << members::saleClerkFilter(QStringLiteral("saleClerk"))
              << QueryFilter::check(QStringLiteral("expiringOn"), QStringLiteral("还有:"))
              << QueryFilter::number(QStringLiteral("expiringDays"), QString(), 0, 36500, 0).followedBy(QStringLiteral("天到期会员")).besidePrevious()
              << QueryFilter::check(QStringLiteral("absentOn"), QStringLiteral("有:"))
              << QueryFilter::number(QStringLiteral("absentDays"), QString(), 0, 36500, 0).followedBy(QStringLiteral("天未抵店")).besidePrevious()
              << QueryFilter::dateRange(QStringLiteral("birthdays"), QStringLiteral("过生日在:"), QStringLiteral("至"), QueryFilter::emptyDate, QueryFilter::emptyDate);
    d.statement = &TfrmQueryVip::statement;
    d.keyField = QStringLiteral("VCM_ID");
    d.emptyText = QStringLiteral("无会员记录");

    d.columns = members::memberListColumns(members::MemberList::AllMembers);

    QueryAction info = members::actionByRight(QStringLiteral("&V.会员资料"), members::MemberInfoRight, members::showVipInfo);
    QueryAction single = members::actionByRight(QStringLiteral("&S.发送短信"), members::MemberSmsRight, [](QueryWindow &w) {
        sendSms(w, w.currentValue(QStringLiteral("VCM_ID")).toString());
    });
    single.noRowMessage = QStringLiteral("请先选择需发短信的会员档案记录!");
    QueryAction batch = members::actionByRight(QStringLiteral("&Q.群发会员短信"), members::MemberSmsRight,
                                               [](QueryWindow &w) { sendSms(w, QString()); });
    batch.noRowMessage = QStringLiteral("请先选择查询条件筛选群发记录!");
    d.actions = {info, single, batch};

    d.openingSteps = {[](QueryWindow &w) {
        members::deleteClearsDate(w, QStringLiteral("birthdays"));
        try {
            if (Sysset)
                members::MemberQueryFunctions::ensure(Sysset->acOkSys);
        } catch (const db::DbError &error) {
            ShowMsg(error.message()); // the window opens all the same
        }
    }};
    return d;
}
