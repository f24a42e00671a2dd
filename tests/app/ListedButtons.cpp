#include "ListedButtons.h"

namespace {

// The query windows of the stock family share one row of buttons and one print menu.
QStringList stockQueryButtons()
{
    return {QStringLiteral("&Q.查询"), QStringLiteral("&R.重置"), QStringLiteral("&P.打印"), QStringLiteral("打印(&P)"),
            QStringLiteral("导出为Excel文档(&E)"), QStringLiteral("&C.返回")};
}

} // namespace

const QHash<QString, QStringList> &listedButtons()
{
    static const QHash<QString, QStringList> table = [] {
        QHash<QString, QStringList> t;
        const auto add = [&t](const char *className, std::initializer_list<const char *> captions) {
            QStringList list;
            for (const char *caption : captions)
                list << QString::fromUtf8(caption);
            t.insert(QString::fromLatin1(className), list);
        };
        // Core, bills, payment, gifts and authorisation.
        add("TfrmQuickFindRoom", {"&C.取消"});
        add("TfrmViewMasterAndFolio", {"&V.查看档案", "&P.总账单", "&F.经理赠送", "&U.修改支付方式", "&C.返回"});
        add("TfrmSelectReserveClerk", {"&O.选择", "&C.取消"});
        add("TfrmSelectFreeClerk", {"&O.确定赠送", "&O.赠送存酒", "&C.取消"});
        add("TfrmFindVip", {"&Q.查询", "&O.确定", "&C.取消"});
        add("TfrmVIPInputPass", {"&O.确定", "&C.取消"});
        add("TfrmYingYeHuiZongYeJiChongSuanHint", {"&C.取消"});
        add("TfrmModifyPayWay", {"&O.确定", "&C.取消"});
        add("TfrmQueryRenShiDangAn", {"&Q.查询", "&C.返回"});
        add("TfrmModifyTiCheng", {"&O.确定", "&C.取消"});
        add("TfrmAuthorizeLogOfMaster", {"&X.返回"});
        add("TfrmModifyReserveClerk", {"&O.确定", "&C.取消"});
        add("TfrmRegistTicket", {"&O.确定", "&C.取消"});
        add("TfrmTaxTicketList", {"&C.取消发票", "&A.新开发票", "&X.返回"});
        add("TfrmYingYeHuiZong", {"&Q.查询", "&O.导出", "&F.帐务明细", "&B.补开发票", "&N修改订房经理", "&M修改提成业绩",
                                  "&L.授权日志", "&J.重算提成额", "&C.返回"});
        add("TfrmSelectFood", {"&O确认", "&C取消"});
        add("TfrmQueryCurDayReturnFood", {"&F.刷新", "&C.返回"});
        add("TfrmQueryHisReturnFood", {"&Q.查询", "&C.返回"});
        add("TfrmQueryAuthorizeLog", {"&Q.查询", "&C.返回"});
        add("TfrmNPrintReport", {"&P.打印", "&V.预览", "&C.返回"});
        add("TfrmVerifySettleBill", {"&Q.查询", "&C.返回", "&P.收款单", "&J.即付款单"});
        // Statistics and commission.
        add("TfrmRoomConsume", {"&F.刷新", "&C.返回"});
        add("TfrmHisRoomConsume", {"&Q.查询", "&C.返回"});
        add("TfrmQueryDailySalesTrend", {"Q.查询", "&C.返回"});
        add("TfrmQueryCurFoodSales", {"&Q.查询", "&C.返回"});
        add("TfrmQueryHisFoodSales", {"&Q.查询", "&C.返回"});
        add("TfrmQueryCurDayFree", {"&C.返回"});
        add("TfrmQueryCurDayDiscount", {"&C.返回"});
        add("TfrmQueryHisReserveAndFree", {"Q.查询", "&C.返回"});
        add("TfrmQueryProfitsAnalyze", {"Q.查询", "&C.返回"});
        add("TfrmQueryCurReserveSum", {"Q.查询", "&C.返回"});
        add("TfrmQueryHisReserveSum", {"Q.查询", "&H.导出汇总", "&Y.导出业绩明细", "&Y.导出台票明细", "&C.返回"});
        add("TfrmQueryCurBuMenReserveSum", {"Q.查询", "&C.返回"});
        add("TfrmQueryHisBuMenReserveSum", {"Q.查询", "&Z.打印汇总", "&P.打印业绩明细", "&T.打印台票明细", "&C.返回"});
        add("TfrmQueryCurReserveAndFree", {"&C.返回"});
        add("TfrmQueryHisReserve", {"Q.查询", "&C.返回"});
        add("TfrmQueryHisReserveOrder", {"Q.查询", "&C.返回"});
        add("TfrmYingXiaoDingFang", {"&Q.查询", "返回"});
        add("TfrmShiDuanFenXi", {"&Q.查询", "&O.导出", "返回"});
        add("TfrmYingYeEFenXi", {"&Q.查询", "返回"});
        add("TfrmSpecialCKHuoPinSet", {"&添加(&M)", "&删除(N)", "返回(&C)"});
        add("TfrmJiuShuiTongJi", {"&Q.查询", "高端酒水设置", "气氛道具设置", "返回"});
        add("TfrmJinKeFenXi", {"&Q.查询", "返回"});
        add("TfrmZongTiFenXi", {"&Q.查询", "活动物品设置", "返回", "&A全选", "&N全不选"});
        add("TfrmTiChengFangAn", {"添加(&A)", "保存(&S)", "删除(&D)", "添加(&T)", "保存(&B)", "删除(&K)", "返回(&C)",
                                  "&E.设定员工提成方案"});
        add("TfrmYuanGongTiChengFangAn", {"&Q.查询", "&D.单项修改", "&B.批量修改", "&C.返回"});
        add("TfrmYeWuTiCheng", {"&Q.查询", "&C.返回"});
        add("TfrmXianChouDetail", {"&Q.查询", "&O.导出", "&C.返回"});
        add("TfrmDingFangFenJiTiCheng", {"&Q.查询", "&O.导出", "&C.返回"});
        add("TfrmFood", {"&保存(&S)", "&O.导出", "返回(&C)"});
        add("TfrmHuaDanDianTiaoSet", {"&保存", "&添加", "&删除", "返回(&C)"});
        add("TfrmDianZuanSet", {"&保存", "返回(&C)"});
        add("TfrmQueryFlower", {"&Q.查询", "&O.导出", "&C.返回"});
        add("TfrmQueryHuaDanDetail", {"&Q.查询", "&O.导出", "&C.返回"});
        add("TfrmZuanShiHuiZong", {"&Q.查询", "&O.导出", "&C.返回"});
        add("TfrmZuanShiPaiHang", {"&Q.查询", "&O.导出", "&C.返回"});
        // Members, clients and messaging.
        add("TfrmQueryVip", {"&Q.查询", "&O.导出", "&V.会员资料", "&S.发送短信", "&Q.群发会员短信", "&C.返回"});
        add("TfrmQueryVipWillLost", {"&Q.查询流失", "&V.会员资料", "&P.批量发送短信", "&S.发送短信", "&M.查看已发短信",
                                     "&O.导出", "&C.返回"});
        add("TfrmQueryVipTotal", {"&Q.查询", "&C.返回"});
        add("TfrmViewVipInfo", {"&V.查看账务明细", "&C.返回"});
        add("TfrmViewVipHisFolio", {"&C.返回"});
        add("TfrmViewVipMobileMsg", {"&C.返回"});
        add("TfrmSendMobileMsg", {"&O.发送", "&C.取消"});
        add("TfrmSendMobileMsgOfVip", {"&D.删除单条", "&P.批量删除", "&O.发送", "&C.返回"});
        add("TfrmSendMobileMsgOfHisClient", {"&O.发送"});
        add("TfrmQueryClientMaster", {"&添加(&A)", "&修改(&M)", "&删除(D)", "&B.合并档案", "&S.发送短信", "&P.群发短信",
                                      "&V.查看资料", "&L.历史记录", "&O.导出", "&C.返回"});
        add("TfrmUpdateClientMaster", {"&O确认", "&C取消"});
        add("TfrmClientHeBing", {"&O确认合并", "&C返回"});
        add("TfrmClientHeBingConfirm", {"&O确定合并", "&C取消合并"});
        add("TfrmCallPhoneList", {"&Q.查询", "播放(&P)", "停止(&S)", "&E返回"});
        // Stock and stored wine.
        for (const char *className : {"TfrmRuKuMingXiChaXun", "TfrmChuKuMingXiChaXun", "TfrmDiaoBoMingXiChaXun",
                                      "TfrmZhiBoMingXiChaXun", "TfrmRuKuHuiZongChaXun", "TfrmChuKuHuiZongChaXun",
                                      "TfrmDiaoBoHuiZongChaXun", "TfrmZhiBoHuiZongChaXun", "TfrmFenCangChaXun",
                                      "TfrmKuCunYiLanChaXun", "TfrmBaTaiJinXiaoCun", "TfrmJiShiKuCunChaXun",
                                      "TfrmQueryStoreWineTotal"})
            t.insert(QString::fromLatin1(className), stockQueryButtons());
        for (const char *className : {"TfrmViewRuKuDan", "TfrmViewChuKuDan", "TfrmViewDiaoBoDan"})
            add(className, {"&P.打印", "返回(&C)"});
        add("TfrmCunHuoHuiZongChaXun", {"&Q.查询", "&R.重置", "&O.导出", "&C.返回"});
        add("TfrmQueryStoreWineDetail", {"&Q.查询", "&D.导出", "&V.查看", "&C.返回"});
        add("TfrmSelectStoreWineItem", {"选择(&S)", "返回(&C)"});
        // Staff, hostesses and service quality.
        add("TfrmRenShiDangAnView", {"&Q清除", "&C.返回"});
        add("TfrmQueryRenShiDangAnList", {"&Q.查询", "&V.查看", "&C.返回"});
        add("TfrmGongGuanDangAnList", {"&Q.查询", "&F.刷新", "&V.查看档案", "&C.返回"});
        add("TfrmGongGuanMoTeList", {"&Q.刷新", "&V.查看档案", "&C.返回"});
        add("TfrmGongGuanShangTaiFenXi", {"&Q.查询", "&P.打印", "&C.返回"});
        add("TfrmGongGuanShangTaiTongJi", {"&Q.查询", "&V.查看档案", "&P.打印", "打印(&P)", "导出为Excel文档(&E)", "&X.退出"});
        add("TFrmRSKaoQinTongJi", {"&V.打卡记录", "&D.档案", "&X.退出"});
        add("TfrmKaoQinJiLu", {"&Q.查询", "&X.返回"});
        add("TfrmClerk", {"&B.部门默认权限", "返回(&C)"});
        add("TfrmYuanGongFeiYongTuiKuan", {"&O确认退款", "&P补打退款单", "&E.返回"});
        add("TfrmRenShiJiangFaList", {"&F.交罚款", "&D.取消", "&C.返回"});
        add("TfrmRepairList", {"&Q.查询", "&C.返回"});
        for (const char *className : {"TfrmFuWuTouSuHuiZong", "TfrmFuWuTouSuFenXi", "TfrmDianNaoTouSuFenXi",
                                      "TfrmKongTiaoTouSuFenXi", "TfrmYinXiangTouSuFenXi", "TfrmQueryGongGuanTouSu"})
            add(className, {"&Q.查询", "&C.返回"});
        return t;
    }();
    return table;
}
