#include "main/RibbonCommands.h"

namespace {

RibbonCommand window(const char *tab, const char *group, const char *caption, int right,
                     const char *windowClass, const char *windowCaption)
{
    RibbonCommand c;
    c.tab = QString::fromUtf8(tab);
    c.group = QString::fromUtf8(group);
    c.caption = QString::fromUtf8(caption);
    c.right = right;
    c.windowClass = QString::fromUtf8(windowClass);
    c.windowCaption = QString::fromUtf8(windowCaption);
    return c;
}

RibbonCommand unowned(RibbonCommand c)
{
    c.owned = false;
    return c;
}

RibbonCommand withArgument(RibbonCommand c, const char *argument)
{
    c.argument = QString::fromUtf8(argument);
    return c;
}

RibbonCommand action(const char *tab, const char *group, const char *caption, RibbonAction what,
                     const char *objectName, const char *windowClass = "", const char *windowCaption = "")
{
    RibbonCommand c = window(tab, group, caption, 0, windowClass, windowCaption);
    c.action = what;
    c.objectName = QString::fromUtf8(objectName);
    return c;
}

QList<RibbonCommand> buildCommands()
{
    QList<RibbonCommand> c;

    const char *t = "营业现场";
    c << window(t, "营销部", "房台消费", 1, "TfrmRoomConsume", "营业汇总")
      << window(t, "营销部", "订房排行", 2, "TfrmQueryCurReserveAndFree", "订房排行")
      << window(t, "营销部", "赠送查询", 4, "TfrmQueryCurDayFree", "当日经理赠送查询")
      << window(t, "营销部", "折扣查询", 5, "TfrmQueryCurDayDiscount", "经理折扣查询")
      << window(t, "营销部", "酒水销售", 6, "TfrmQueryCurFoodSales", "当前酒水消费查询-按订房经理")
      << window(t, "营销部", "落单明细", 7, "TfrmQueryCurInputFood", "当日落单查询")
      << window(t, "出品点", "退品查询", 8, "TfrmQueryCurDayReturnFood", "当日退单查询")
      << action(t, "房台分页", "上页", RibbonAction::PageUp, "btnPageUp")
      << action(t, "房台分页", "下页", RibbonAction::PageDown, "btnPageDown")
      << action(t, "登录", "修改密码", RibbonAction::ChangePassword, "dxBarButton1", "TfrmChangePass", "更改密码")
      << action(t, "登录", "重新登录", RibbonAction::ReLogin, "dxbtnReLogin")
      << action(t, "退出", "退出系统", RibbonAction::Exit, "dxbtnExit");

    t = "总经理";
    c << window(t, "查询分析", "利润分析", 76, "TfrmQueryProfitsAnalyze", "营业利润分析")
      << window(t, "查询分析", "时段分析", 0, "TfrmShiDuanFenXi", "时段分析")
      << window(t, "查询分析", "营业走势", 17, "TfrmQueryDailySalesTrend", "营业走势分析")
      << window(t, "查询分析", "权限审查", 77, "TfrmClerk", "员工设置")
      << window(t, "查询分析", "人事档案", 55, "TfrmQueryRenShiDangAnList", "人事档案查询")
      << window(t, "查询分析", "人事考勤", 19, "TFrmRSKaoQinTongJi", "考勤统计")
      << unowned(window(t, "查询分析", "营业额分析", 0, "TfrmYingYeEFenXi", "营业额分析"))
      << unowned(window(t, "查询分析", "酒水统计", 0, "TfrmJiuShuiTongJi", "酒水统计"))
      << unowned(window(t, "查询分析", "进客分析", 0, "TfrmJinKeFenXi", "进客分析"))
      << unowned(window(t, "查询分析", "营销订房", 0, "TfrmYingXiaoDingFang", "营销订房"))
      << unowned(window(t, "查询分析", "总体分析", 0, "TfrmZongTiFenXi", "总体分析"));

    t = "历史数据";
    c << window(t, "营业分析", "历史消费", 14, "TfrmHisRoomConsume", "历史营业汇总")
      << window(t, "营业分析", "订房查询", 0, "TfrmQueryHisReserve", "订房业绩查询")
      << window(t, "营业分析", "酒水销售", 15, "TfrmQueryHisFoodSales", "酒水消费查询")
      << window(t, "营业分析", "赠送查询", 16, "TfrmQueryHisReserveAndFree", "经理赠送查询--历史统计")
      << window(t, "营业分析", "落单明细", 18, "TfrmQueryHisInputFood", "历史落单查询")
      << window(t, "客史档案", "客史档案", 28, "TfrmQueryClientMaster", "客户资料查询")
      << window(t, "投诉与意见", "投诉汇总", 21, "TfrmFuWuTouSuHuiZong", "服务投诉汇总")
      << window(t, "投诉与意见", "音响投诉", 22, "TfrmYinXiangTouSuFenXi", "音响投诉分析")
      << window(t, "投诉与意见", "电脑投诉", 23, "TfrmDianNaoTouSuFenXi", "电脑投诉分析")
      << window(t, "投诉与意见", "空调投诉", 24, "TfrmKongTiaoTouSuFenXi", "空调投诉分析")
      << window(t, "投诉与意见", "投诉分析", 25, "TfrmFuWuTouSuFenXi", "服务投诉分析")
      << window(t, "其他", "授权日志", 26, "TfrmQueryAuthorizeLog", "经理授权查询")
      << window(t, "其他", "咨客话务", 27, "TfrmCallPhoneList", "资客话务查询");

    t = "业务部门";
    c << window(t, "当日数据", "分组业绩", 56, "TfrmQueryCurBuMenReserveSum", "分组订房业绩统计查询--当日业绩")
      << window(t, "当日数据", "营销业绩", 3, "TfrmQueryCurReserveSum", "订房业绩统计查询--当日汇总")
      << window(t, "历史统计", "分组业绩", 12, "TfrmQueryHisBuMenReserveSum", "分组订房业绩统计查询--历史统计")
      << window(t, "历史统计", "营销业绩", 13, "TfrmQueryHisReserveSum", "订房业绩统计查询--历史统计")
      << window(t, "历史统计", "业绩排行", 57, "TfrmQueryHisReserveOrder", "业绩排行")
      << window(t, "业务促销", "促销查询", 10, "TfrmGongGuanDangAnList", "公关档案查询")
      << window(t, "业务促销", "出勤上岗", 20, "TfrmGongGuanShangTaiTongJi", "公关上台统计分析")
      << window(t, "业务促销", "统计分析", 58, "TfrmGongGuanShangTaiFenXi", "公关上台统计")
      << window(t, "业务促销", "促销档案", 59, "TfrmGongGuanMoTeList", "公关模特档案")
      << window(t, "业务促销", "投诉查询", 63, "TfrmQueryGongGuanTouSu", "模特投诉查询")
      << window(t, "点钻统计", "点钻汇总", 83, "TfrmZuanShiHuiZong", "钻石汇总")
      << window(t, "点钻统计", "点钻排行", 84, "TfrmZuanShiPaiHang", "钻石排行");

    t = "会员查询";
    c << window(t, "会员查询", "会员流失", 67, "TfrmQueryVipWillLost", "会员流失查询")
      << window(t, "会员查询", "会员查询", 68, "TfrmQueryVip", "会员查询")
      << window(t, "会员查询", "汇总查询", 72, "TfrmQueryVipTotal", "会员汇总查询");

    t = "财务经理";
    c << window(t, "财务核单", "营业主单", 75, "TfrmYingYeHuiZong", "营业汇总查询")
      << window(t, "财务核单", "收款单", 33, "TfrmVerifySettleBill", "收款单审核")
      << window(t, "财务核单", "退单查询", 35, "TfrmQueryHisReturnFood", "历史退单查询")
      << window(t, "财务核单", "内部费用", 39, "TfrmYuanGongFeiYongTuiKuan", "内部费用退款")
      << window(t, "存酒查询", "存酒汇总", 52, "TfrmQueryStoreWineTotal", "存酒汇总查询")
      << window(t, "存酒查询", "存酒明细", 53, "TfrmQueryStoreWineDetail", "存酒明细查询")
      << window(t, "存酒查询", "充公查询", 54, "TfrmQueryTurnedStoreWine", "充公存酒查询")
      << withArgument(window(t, "财务报表", "营业日报", 37, "TfrmNPrintReport", "报表打印"), "06")
      << withArgument(window(t, "财务报表", "营业月报", 38, "TfrmNPrintReport", "报表打印"), "90");

    t = "提成业绩";
    c << window(t, "提成方案设置", "酒水项目", 29, "TfrmFood", "菜品设置")
      << window(t, "提成方案设置", "花单点跳", 34, "TfrmHuaDanDianTiaoSet", "花单点跳提成设置")
      << window(t, "提成方案设置", "点钻提成", 64, "TfrmDianZuanSet", "点钻提成设置")
      << window(t, "提成方案设置", "提成方案", 0, "TfrmTiChengFangAn", "提成方案")
      << window(t, "提成业绩统计", "服务员落单", 0, "TfrmQueryHisInputFood", "历史落单查询")
      << window(t, "提成业绩统计", "业务提成", 78, "TfrmYeWuTiCheng", "业务提成")
      << window(t, "提成业绩统计", "现抽提成", 79, "TfrmXianChouDetail", "现抽明细查询")
      << window(t, "提成业绩统计", "花单汇总", 80, "TfrmQueryFlower", "花单查询")
      << window(t, "提成业绩统计", "花单明细", 82, "TfrmQueryHuaDanDetail", "历史落单查询");

    t = "库存查询";
    c << window(t, "入库", "入库汇总", 40, "TfrmRuKuHuiZongChaXun", "入库汇总查询")
      << window(t, "入库", "入库明细", 41, "TfrmRuKuMingXiChaXun", "入库明细查询")
      << window(t, "出库", "出库汇总", 42, "TfrmChuKuHuiZongChaXun", "出库汇总查询")
      << window(t, "出库", "出库明细", 43, "TfrmChuKuMingXiChaXun", "出库明细查询")
      << window(t, "调拨", "调拨汇总", 44, "TfrmDiaoBoHuiZongChaXun", "调拨汇总查询")
      << window(t, "调拨", "调拨明细", 45, "TfrmDiaoBoMingXiChaXun", "调拨明细查询")
      << window(t, "直拨", "直拨汇总", 46, "TfrmZhiBoHuiZongChaXun", "直拨汇总查询")
      << window(t, "直拨", "直拨明细", 47, "TfrmZhiBoMingXiChaXun", "直拨明细查询")
      << window(t, "库存查询", "库存查询", 48, "TfrmFenCangChaXun", "分仓查询")
      << window(t, "库存查询", "库存一览", 49, "TfrmKuCunYiLanChaXun", "存货一览查询")
      << window(t, "库存查询", "存货汇总", 50, "TfrmCunHuoHuiZongChaXun", "存货汇总")
      << window(t, "库存查询", "吧台进销存", 51, "TfrmBaTaiJinXiaoCun", "吧台进销存");
    return c;
}

} // namespace

const QStringList &RibbonTabs()
{
    static const QStringList tabs = {
        QStringLiteral("营业现场"), QStringLiteral("总经理"), QStringLiteral("历史数据"), QStringLiteral("业务部门"),
        QStringLiteral("会员查询"), QStringLiteral("财务经理"), QStringLiteral("提成业绩"), QStringLiteral("库存查询"),
    };
    return tabs;
}

const QList<RibbonCommand> &RibbonCommands()
{
    static const QList<RibbonCommand> commands = buildCommands();
    return commands;
}
