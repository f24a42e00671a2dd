#include "staff/ClerkRightsFields.h"

#include "bills/BillMoney.h"
#include "core/NumberUtils.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <cmath>

namespace {

using Kind = PersonnelFieldKind;

PersonnelField field(const char *column, const char *caption, Kind kind, const char *group, const char *tab = "")
{
    PersonnelField f;
    f.column = QLatin1String(column);
    f.caption = QString::fromUtf8(caption);
    f.kind = kind;
    f.group = QString::fromUtf8(group);
    f.tab = QString::fromUtf8(tab);
    return f;
}

PersonnelField tick(const char *column, const char *caption, const char *group, const char *tab = "")
{
    return field(column, caption, Kind::Check, group, tab);
}

// An amount with what is left of it beside "余".
PersonnelField limit(const char *column, const char *caption, const char *usedColumn, const char *group, int decimals = 0)
{
    PersonnelField f = field(column, caption, Kind::Limit, group);
    f.usedColumn = QLatin1String(usedColumn);
    f.decimals = decimals;
    return f;
}

// Radio buttons standing for the codes given, in order.
PersonnelField radio(const char *column, const char *caption, const QList<QPair<int, const char *>> &choices,
                     const char *group, const char *tab = "")
{
    PersonnelField f = field(column, caption, Kind::Radio, group, tab);
    for (const auto &choice : choices) {
        f.codes << choice.first;
        f.items << QString::fromUtf8(choice.second);
    }
    return f;
}

QList<PersonnelField> buildFields()
{
    const char *general = "";
    const char *hall = "大厅落单权限";
    const char *gifts = "赠送权限";
    const char *perRoom = "房台限额方式";
    const char *perDay = "每日限额方式";
    const char *basic = "基本权限";
    const char *staff = "人力资源";
    const char *cards = "会员卡权限";
    const char *wine = "存取酒";
    const char *weChat = "微信查询";

    PersonnelField freeLevel = field("C_FreeLevelID", "赠送权限:", Kind::KeyLookup, gifts);
    freeLevel.lookupSql = QStringLiteral("Select FL_ID Code,FL_Name ShowName,FL_InputCode ShortCall From FreeLevelRight");

    return {
        field("C_No", "编号:", Kind::Text, general),
        field("C_Name", "艺名:", Kind::Text, general),
        field("C_InputCode", "拼音:", Kind::Text, general),
        field("BM_Name", "部门:", Kind::Text, general),
        field("C_PassWord", "密码:", Kind::Masked, general),
        field("C_DisRate", "消费折扣:", Kind::Decimal, general),
        field("C_RoomDisRate", "房费折扣:", Kind::Decimal, general),
        tick("C_DiscountLimitSelfReserve", "打折限自订房", general),
        tick("C_CanReserveRoom", "可订房", general),
        tick("C_Rights_Room", "包房落单", general),
        tick("C_CanCheckInRoom", "包房开台", general),
        tick("C_TuiDanFlag", "推单人", general),
        tick("C_CanReceiveFlow", "接收花单", general),
        tick("C_ReceiveFreeMsg", "接收赠送短信", general),
        limit("C_DayCanArrearAuthorizeMoney", "挂账日限额:", "C_DayArrearAuthorizedMoney", general),
        limit("C_MonthCanArrearAuthorizeMoney", "挂账月限额:", "C_MonthArrearAuthorizedMoney", general),
        limit("C_DayCanEntertainMoney", "免单日限额:", "C_DayEntertainedMoney", general),
        limit("C_MonthCanEntertainMoney", "免单月限额:", "C_MonthEntertainedMoney", general),
        field("C_HuaDanGuaZhangXianE", "花单挂账限额:", Kind::Whole, general),

        tick("C_Rights_Hall", "大厅落单", hall),
        tick("C_Rights_TransFood", "传菜", hall),
        field("C_LimitRoomsOfHall", "限台数(0不限):", Kind::Whole, hall),
        field("C_CreditMoney", "落单限额:", Kind::Decimal, hall),
        tick("C_Rights_Hall_Cash", "IPAD收现款", hall),
        tick("C_Rights_Hall_ReturnFolio", "退单", hall),

        tick("C_CanFree", "允许赠送", gifts),
        tick("C_IfLimitFreeLevel", "限制赠送品种", gifts),
        freeLevel,
        limit("C_MonthCanFreeMoney", "赠送月限额:", "C_MonthFreeMoney", gifts, 2),
        field("C_MonthBaseFreeMoney", "月基本限额:", Kind::Whole, gifts),
        tick("C_MonthFreeAutoClear", "月赠可累计", gifts),
        tick("C_MonthCanFreeMoneyNoLimit", "月限可超额", gifts),
        field("C_ZengSongRiFanChongBaiFenBi", "KTV日返百分比:", Kind::Percent, gifts),
        field("C_ZengSongRiFanChongBaiFenBi_Bar", "酒吧日返:", Kind::Percent, gifts),
        field("C_ZengSongFanChongToClerkNo", "反充给:", Kind::ListText, gifts),
        radio("C_LimitFreeMoneyMode", "房台限额方式", {{0, "固定限额"}, {1, "百分比"}}, perRoom),
        field("C_CanFreeMoneyPerRoom", "每房台限额:", Kind::Whole, perRoom),
        field("C_RoomFreeLimitRate", "百分比:", Kind::Percent, perRoom),
        field("C_RoomFreeLimitRateShouQuanHou", "授权后百分比:", Kind::Percent, perRoom),
        radio("C_LimitFreeMoneyModeOfDay", "每日限额方式", {{0, "固定额"}, {1, "百分比"}}, perDay),
        field("C_DayCanFreeMoney", "固定额:", Kind::Decimal, perDay),
        field("C_DayFreeLimitRate", "百分比:", Kind::Percent, perDay),

        tick("C_HasRights_CancelOpenRoom", "取消开房", "", basic),
        tick("C_HasRights_RepeatOpenRoom", "结账重开", "", basic),
        tick("C_HasRights_ARPay", "挂账授权", "", basic),
        tick("C_HasRights_CompanyPay", "免单授权", "", basic),
        tick("C_HasRights_ReturnFood", "退单授权", "", basic),
        tick("C_HasRights_TruncAuthorize", "舍零限额", "", basic),
        field("C_TruncMaxMoney", "舍零金额:", Kind::Whole, "", basic),
        tick("C_HasRights_ModifyLowRoomPrice", "改最低消费", "", basic),
        tick("C_HasRights_ModifyReserveClerk", "改订房人", "", basic),
        tick("C_HasRights_ImmediaReturnMoney", "即付款退款", "", basic),
        tick("C_HasRights_TurntoSmallRoom", "大房转小房", "", basic),
        tick("C_HasRights_ModifyPayWay", "修改付款方式", "", basic),
        tick("C_HasRights_ModifyPrice", "修改项目单价", "", basic),
        tick("C_HasRights_SelectVipSettle", "无卡会员结账授权", "", basic),
        tick("C_HasRights_CancelCheckOut", "取消离台", "", basic),
        tick("C_HasRights_FreeMinutes", "赠送时间(量贩)", "", basic),
        tick("C_HasRights_ModifyTimePrice", "时段调整(量贩)", "", basic),
        tick("C_HasRights_TiShengZengSongQuanXian", "提升赠送权限", "", basic),
        tick("C_HasRights_ModifyInRoomMobileNo", "已入客改手机号", "", basic),
        radio("C_LimitRoomsMode", "限房方式", {{-1, "不限"}, {0, "限KTV"}, {1, "限酒吧"}, {3, "按房台限"}}, "", basic),
        tick("C_IfLimitFoods", "限点酒水项目", "", basic),

        tick("C_HasRights_CancelGongGuanPay", "取消充值", "", staff),
        tick("C_HasRights_ReturnGongGuanTicket", "退台票", "", staff),
        tick("C_HasRights_GongGuanCancelFine", "取消罚款", "", staff),
        tick("C_HasRights_GongGuanCancelShangTai", "取消上台(退台)", "", staff),
        tick("C_HasRights_GongGuanMianTaiPiao", "免台票", "", staff),
        tick("C_HasRights_ReturnBalance", "一卡通余额销帐", "", staff),
        tick("C_HasRights_YuanGongTingZhi", "员工停职授权", "", staff),
        tick("C_HasRights_YuanGongLiZhi", "员工离职授权", "", staff),
        tick("C_HasRights_YuanGongLiZhiHuiFu", "员工离职恢复授权", "", staff),
        tick("C_HasRights_YuanGongFeiYongReturn", "内部费用退款", "", staff),

        tick("C_VIPRights_ReplaceCard", "会员换卡", "会员卡授权权限", cards),
        tick("C_VIPRights_LossCard", "会员卡挂失/解挂", "会员卡授权权限", cards),
        tick("C_VIPRights_StopCard", "会员卡停用/重启用", "会员卡授权权限", cards),
        tick("C_VIPRights_CancelReplenish", "取消充值", "会员卡授权权限", cards),
        tick("C_VIPRights_AddConsume", "加减消费", "会员卡授权权限", cards),
        tick("C_VIPRights_AddGrade", "加减积分", "会员卡授权权限", cards),
        tick("C_VIPRights_Replenish", "会员充值", "会员卡授权权限", cards),
        tick("C_VIPRights_ModifyEndDate", "改失效日期", "会员卡授权权限", cards),
        tick("C_VIPRights_01", "人工充值赠送", "会员卡授权权限", cards),
        tick("C_VIPRights_02", "重置密码授权", "会员卡授权权限", cards),

        tick("C_HasRights_ModifyStoreWineEndDate", "修改存酒到期日期", "", wine),
        tick("C_HasRights_ExchangeStoreWine", "存酒兑换", "", wine),
        tick("C_HasRights_ResumeWineNoCard", "可视卡无卡取酒", "", wine),
        tick("C_HasRights_ResumeWineNoPass", "无密码取存酒", "", wine),
        tick("C_HasRights_JieJiu", "借酒超额", "", wine),

        field("C_ShouChi_PassWord", "查询密码:", Kind::Masked, "", weChat),
        tick("C_ShouChi_YeWuJingLi", "业务经理权限", "", weChat),
        tick("C_ShouChi_ZongJingLiChaXun", "总经理查询权限", "", weChat),
        radio("C_HallQueryRights", "房台显示权限", {{0, "全场"}, {1, "自己订房"}, {2, "同部门订房"}, {3, "下属部门"}}, "", weChat),
        tick("C_HallShowRoomWithSanKe", "包含散客", "", weChat),
        tick("C_HallQueryTotal", "消费汇总", "", weChat),
        radio("C_HallQueryInputFolio", "落单查询权限", {{0, "关闭"}, {1, "自己"}, {2, "同部门"}, {3, "下属部门"}, {4, "全部"}}, "",
              weChat),
        radio("C_HallQueryReserveRoom", "查询订房业绩", {{0, "关闭"}, {1, "自己"}, {2, "同部门"}, {3, "下属部门"}, {5, "全部"}}, "",
              weChat),
    };
}

} // namespace

const QList<PersonnelField> &ClerkRightsFields()
{
    static const QList<PersonnelField> fields = buildFields();
    return fields;
}

QString ClerkAddFreeSql(const QString &clerkNo, const QString &period)
{
    return QStringLiteral("Select Sum(CAF_Money) AddFree from ClerkAddFree Where (C_No=%1) And (CAF_ZhangQi=%2)"
                          " And (CAF_Flag In ('C','Y')) And (CAF_Canceled=0)")
        .arg(db::sqlQuote(clerkNo), db::sqlQuote(period));
}

double ClerkMonthFreeLimit(db::Connection &connection, const QString &clerkNo, double base, const QDate &businessDate,
                           int resetDay)
{
    db::Dataset sum(&connection);
    sum.open(ClerkAddFreeSql(clerkNo, GiftAccountPeriod(businessDate, resetDay)));
    const QVariant added = sum.isEmpty() ? QVariant() : sum.fieldByName(QStringLiteral("AddFree")).value();
    // Held to the cent: the sum of money amounts read as a floating-point number.
    return std::round((RoundHalfUp(base) + (added.isNull() ? 0.0 : added.toDouble())) * 100) / 100;
}
