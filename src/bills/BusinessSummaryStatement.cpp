#include "bills/BusinessSummaryStatement.h"

#include "controls/QuerySql.h"
#include "db/SqlQuote.h"

#include <QSet>
#include <QStringList>

namespace {

// Line conditions; every line of the bill is counted once in each sum.
const QLatin1String kOrdinary("(F.F_Flag='N') And (F.F_FlowerFlag=0) And (F.F_IfPackChild=0)");
const QLatin1String kDiscounted("F.F_Price*F.F_Quantity*F.F_DisRate");
const QLatin1String kUndiscounted("F.F_Price*F.F_Quantity");
const QLatin1String kCashCommissions(
    "IsNull(F.F_DingFangXianChouE,0)+IsNull(F.F_CXMTDuoChouE,0)+IsNull(F.F_CXMTDanChouE,0)+IsNull(F.F_SaleXianChouE,0)");
const QLatin1String kPayment("(F.F_Flag='P') And (F.F_FlowerFlag=0) And (F.F_CXMT_TiXianFlag=0)");
const QLatin1String kSalesmanGift("(F.F_Flag='F') And (F.F_AutoFreed=0) And (F.F_FreeType=0)");
const QLatin1String kRoutineGift("(F.F_Flag='F') And (F.F_AutoFreed=1)");

QString lineSum(const QString &condition, const QString &value)
{
    return QStringLiteral("Sum(Case When %1 Then %2 Else 0 End)").arg(condition, value);
}

QString categoryIs(const SummaryColumnKey &key)
{
    return QStringLiteral("(FD.FD_DanDuTongJi=0) And (IsNull(FD.FT_ReportSumName,'')=%1)").arg(controls::sqlNText(key.code));
}

QString itemIs(const SummaryColumnKey &key)
{
    return QStringLiteral("(FD.FD_DanDuTongJi=1) And (F.FD_No=%1)").arg(controls::sqlNText(key.code));
}

// The select list in the grid's order. Captions from data that come out the same within a band
// get their code added, so no two fields share a name.
class SelectList
{
public:
    void add(const QString &expression, const QString &alias) { m_items << expression + u' ' + alias; }

    void addFromData(const QString &expression, const QString &band, const SummaryColumnKey &key)
    {
        QString caption = key.caption.isEmpty() ? key.code : key.caption;
        if (m_dataCaptions.contains(band.toLower() + u'\x1f' + caption.toLower()))
            caption += u'(' + key.code + u')';
        m_dataCaptions.insert(band.toLower() + u'\x1f' + caption.toLower());
        add(expression, SummaryColumnAlias(band, caption));
    }

    QString text() const { return m_items.join(QStringLiteral(",\n ")); }

private:
    QStringList m_items;
    QSet<QString> m_dataCaptions;
};

void addConsumption(SelectList &list, const QString &band, int canReward, const QList<SummaryColumnKey> &categories,
                    const QList<SummaryColumnKey> &items)
{
    const QString rewardIs = QStringLiteral("(FD.FD_CanReward=%1)").arg(canReward);
    // The flag is tested before the name: a number compares faster than a text.
    for (const SummaryColumnKey &key : categories)
        list.addFromData(lineSum(kOrdinary + QStringLiteral(" And ") + rewardIs + QStringLiteral(" And ") + categoryIs(key),
                                 kDiscounted),
                         band, key);
    for (const SummaryColumnKey &key : items)
        list.addFromData(lineSum(kOrdinary + QStringLiteral(" And ") + rewardIs + QStringLiteral(" And ") + itemIs(key),
                                 kDiscounted),
                         band, key);
    const QString all = kOrdinary + QStringLiteral(" And ") + rewardIs;
    list.add(lineSum(all, kDiscounted), QStringLiteral("[%1_小计_Y]").arg(band));
    list.add(lineSum(all, kCashCommissions), QStringLiteral("[%1_现抽_Y]").arg(band));
}

void addGifts(SelectList &list, const QString &kind, const QString &band, const QList<SummaryColumnKey> &keys, bool items)
{
    for (const SummaryColumnKey &key : keys)
        list.addFromData(lineSum(kind + QStringLiteral(" And ") + (items ? itemIs(key) : categoryIs(key)), kUndiscounted), band,
                         key);
}

// The columns of the bill header and its joined rows, which the grouping keeps once per bill.
const char *const kGroupBy =
    "MT.MT_ID,MT.MT_Date,MT.R_No,MT.MT_State,MT.MT_TransInRoomNo,MT.MT_ContinueConsume,MT.MT_CancelReserveClerk,"
    "MT.MT_CancelReserveDateTime,MT.MT_CancelCheckOutTimes,MT.MT_ReserveFlag,MT.MT_ReserveClerks,MT.MT_ReserveClerkNo,"
    "MT.MT_RewardClerk,MT.MT_RESERVEVIPID,MT.MT_ReserveClerk,MT.MT_CheckInDateTime,MT.MT_CheckOutDateTime,"
    "MT.MT_RoomMoneyMode,MT.MT_WillPayRoomMoney,MT.MT_LowLimitMoney,MT.MT_TeHuiFlag,MT.MT_BuDiXiaoE,"
    "MT.MT_FoodMoneyNotInLowlimit,MT.MT_ServiceMoney,MT.MT_DisMoney,MT.MT_WillPayAfterRound,MT.MT_PayedMoney,"
    "MT.MT_PayedMoney_NoSum,MT.MT_VIP_YingYeShouRuE,MT.MT_VIP_YeWuTiChengE,MT.MT_TiChengJinE,MT.MT_TiChengRate,"
    "MT.MT_TiXianJinE,MT.MT_TiXianYongJin,MT.MT_TaxTicketMoney,MT.MT_FaPiaoShuiE,R.R_TeHuiKouYeJiE,BM.BM_Name,"
    "CZ.CZ_JinE,TX.GS_JinE";

const char *const kStay = "DateDiff(minute,MT.MT_CheckInDateTime,MT.MT_CheckOutDateTime)";

} // namespace

QString SummaryCaptionFromData(const QString &text)
{
    QString caption = text.trimmed();
    if (caption.isEmpty())
        return QStringLiteral("(空)");
    caption.replace(u'_', QChar(kCaptionUnderscoreSubstitute));
    return caption;
}

QString SummaryColumnAlias(const QString &band, const QString &caption)
{
    QString alias = band + u'_' + SummaryCaptionFromData(caption) + QStringLiteral("_Y");
    alias.replace(QStringLiteral("]"), QStringLiteral("]]"));
    return u'[' + alias + u']';
}

QString BuildSummarySelect(const SummaryFilter &filter, const SummaryColumnLists &columns, const QString &roomText,
                           const QString &beginDate, const QString &endDate)
{
    SelectList list;
    list.add(QStringLiteral("MT.MT_Date"), QStringLiteral("[基本信息_日期_N]"));
    list.add(QStringLiteral("MT.MT_ID"), QStringLiteral("[基本信息_单号_N]"));
    list.add(QStringLiteral("MT.R_No"), QStringLiteral("[基本信息_房台号_N]"));
    list.add(QStringLiteral("Case MT.MT_State When 'I' Then N'消费中' When 'S' Then N'结账中' When 'L' Then N'清洁中'"
                            " When 'O' Then N'已离台' When 'C' Then N'取消预订' When 'X' Then N'取消开台' When 'M' Then N'并台'"
                            " Else N'' End"),
             QStringLiteral("[N_状态_N]"));
    list.add(QStringLiteral("MT.MT_TransInRoomNo"), QStringLiteral("[N_原房台_N]"));
    list.add(QStringLiteral("Case When MT.MT_ContinueConsume=1 Then N'√' Else N'' End"), QStringLiteral("[N_续台_N]"));
    list.add(QStringLiteral("MT.MT_CancelReserveClerk"), QStringLiteral("[N_取消人_N]"));
    list.add(QStringLiteral("Convert(varchar(8),MT.MT_CancelReserveDateTime,108)"), QStringLiteral("[N_取消时间_N]"));
    // A count of re-settlements: a time format would turn it into nonsense.
    list.add(QStringLiteral("MT.MT_CancelCheckOutTimes"), QStringLiteral("[N_反结账_N]"));
    list.add(QStringLiteral("BM.BM_Name"), QStringLiteral("[N_部门_N]"));
    list.add(QStringLiteral("Case When MT.MT_ReserveFlag=0 Then N'客订'"
                            " When IsNull(MT.MT_ReserveClerkNo,'')='' Then N'\?\?'+IsNull(MT.MT_ReserveClerks,N'')"
                            " Else MT.MT_ReserveClerks End"),
             QStringLiteral("[N_订房人_N]"));
    list.add(QStringLiteral("MT.MT_RewardClerk"), QStringLiteral("[N_返房人_N]"));
    list.add(QStringLiteral("Case When MT.MT_RESERVEVIPID Is Not Null Then MT.MT_ReserveClerk Else N'' End"),
             QStringLiteral("[N_会员订房_N]"));
    list.add(QStringLiteral("Convert(varchar(8),MT.MT_CheckInDateTime,108)"), QStringLiteral("[N_开台_N]"));
    list.add(QStringLiteral("Convert(varchar(8),MT.MT_CheckOutDateTime,108)"), QStringLiteral("[N_离台_N]"));
    list.add(QLatin1String(kStay), QStringLiteral("[N_总时长_N]"));
    list.add(QStringLiteral("Convert(varchar(10),%1/60)+N'小时'+Convert(varchar(10),%1%60)+N'分钟'").arg(QLatin1String(kStay)),
             QStringLiteral("[N_时长_N]"));
    list.add(QStringLiteral("Case When MT.MT_RoomMoneyMode>=2 Then MT.MT_WillPayRoomMoney Else MT.MT_LowLimitMoney End"),
             QStringLiteral("[N_房费_Y]"));
    list.add(QStringLiteral("Case When MT.MT_TeHuiFlag=1 Then R.R_TeHuiKouYeJiE Else 0 End"), QStringLiteral("[N_特惠扣业绩_N]"));
    list.add(QStringLiteral("MT.MT_BuDiXiaoE"), QStringLiteral("[N_补房费_Y]"));
    list.add(QStringLiteral("MT.MT_FoodMoneyNotInLowlimit"), QStringLiteral("[N_房费外_Y]"));

    addConsumption(list, QStringLiteral("计提成消费"), 1, columns.rewardCategories, columns.rewardItems);
    addConsumption(list, QStringLiteral("不计提成消费"), 0, columns.plainCategories, columns.plainItems);
    list.add(lineSum(kOrdinary + QStringLiteral(" And (FD.FD_CanReward Is Null)"), kUndiscounted), QStringLiteral("[N_更换补差_Y]"));
    list.add(lineSum(kOrdinary, kDiscounted), QStringLiteral("[N_消费合计_Y]"));
    list.add(QStringLiteral("MT.MT_ServiceMoney"), QStringLiteral("[N_服务费_Y]"));
    list.add(QStringLiteral("Sum(%1)").arg(kCashCommissions), QStringLiteral("[N_现抽合计_Y]"));
    list.add(QStringLiteral("MT.MT_DisMoney"), QStringLiteral("[N_折扣_Y]"));
    list.add(QStringLiteral("MT.MT_WillPayAfterRound"), QStringLiteral("[N_应收_Y]"));
    list.add(QStringLiteral("IsNull(MT.MT_WillPayAfterRound,0)-IsNull(MT.MT_PayedMoney,0)"), QStringLiteral("[N_舍零_Y]"));
    list.add(QStringLiteral("IsNull(MT.MT_PayedMoney,0)-IsNull(MT.MT_PayedMoney_NoSum,0)-") +
                 lineSum(QStringLiteral("(F.F_Flag='P') And (F.FD_No='02')"), kUndiscounted) +
                 QStringLiteral("+IsNull(MT.MT_VIP_YingYeShouRuE,0)"),
             QStringLiteral("[N_实收_Y]"));

    for (const SummaryColumnKey &key : columns.payWays)
        list.addFromData(lineSum(kPayment + QStringLiteral(" And (F.FD_No=%1)").arg(controls::sqlNText(key.code)), kUndiscounted),
                         QStringLiteral("付款"), key);
    if (columns.memberCardPair) {
        const QString card = kPayment + QStringLiteral(" And (F.FD_No='02')");
        list.add(lineSum(card, QStringLiteral("F.F_Price*F.F_Quantity-IsNull(F.F_VIPPayedOfZengSong,0)")),
                 QStringLiteral("[付款_会员本金_Y]"));
        list.add(lineSum(card, QStringLiteral("IsNull(F.F_VIPPayedOfZengSong,0)")), QStringLiteral("[付款_会员卡赠_Y]"));
    }
    list.add(lineSum(kPayment, kUndiscounted), QStringLiteral("[付款_小计_Y]"));
    list.add(QStringLiteral("MT.MT_VIP_YingYeShouRuE"), QStringLiteral("[会员_实收_Y]"));
    list.add(QStringLiteral("MT.MT_VIP_YeWuTiChengE"), QStringLiteral("[会员_提成_Y]"));
    list.add(QStringLiteral("IsNull(CZ.CZ_JinE,0)"), QStringLiteral("[会员_充值_Y]"));
    list.add(QStringLiteral("MT.MT_TiChengJinE"), QStringLiteral("[业务提成_提成额_Y]"));
    list.add(QStringLiteral("MT.MT_TiChengRate"), QStringLiteral("[业务提成_提成比例_N]"));

    addGifts(list, kSalesmanGift, QStringLiteral("业务送"), columns.giftCategories, false);
    addGifts(list, kRoutineGift, QStringLiteral("例送"), columns.routineCategories, false);
    addGifts(list, kSalesmanGift, QStringLiteral("业务送"), columns.giftItems, true);
    addGifts(list, kRoutineGift, QStringLiteral("例送"), columns.routineItems, true);
    for (int freeType = 1; freeType <= 3; ++freeType) {
        static const char *const captions[] = {"赠存酒", "卡赠", "充值赠"};
        list.add(lineSum(QStringLiteral("(F.F_Flag='F') And (F.F_FreeType=%1)").arg(freeType), kUndiscounted),
                 QStringLiteral("[其他赠送_%1_Y]").arg(QString::fromUtf8(captions[freeType - 1])));
    }

    if (!columns.flowerItems.isEmpty()) {
        const QLatin1String flowerItem("(F.F_Flag='N') And (F.F_FlowerFlag=1)");
        for (const SummaryColumnKey &key : columns.flowerItems)
            list.addFromData(lineSum(flowerItem + QStringLiteral(" And (F.FD_No=%1)").arg(controls::sqlNText(key.code)), kUndiscounted),
                             QStringLiteral("花单项目"), key);
        list.add(lineSum(flowerItem, kUndiscounted), QStringLiteral("[花单项目_小计_Y]"));
        const QLatin1String flowerPayment("(F.F_Flag='P') And (F.F_FlowerFlag=1) And (F.F_CXMT_TiXianFlag=0)");
        for (const SummaryColumnKey &key : columns.flowerPayments)
            list.addFromData(
                lineSum(flowerPayment + QStringLiteral(" And (F.F_FoodName=%1)").arg(controls::sqlNText(key.code)), kUndiscounted),
                QStringLiteral("花单收款"), key);
        list.add(lineSum(flowerPayment, kUndiscounted), QStringLiteral("[花单收款_小计_Y]"));
        list.add(QStringLiteral("Sum(IsNull(F.F_HDTC_GongSi,0))"), QStringLiteral("[N_花单公司收入_Y]"));
    }

    list.add(QStringLiteral("MT.MT_TiXianJinE"), QStringLiteral("[N_提现额_Y]"));
    list.add(QStringLiteral("MT.MT_TiXianYongJin"), QStringLiteral("[N_提现附加_Y]"));
    list.add(QStringLiteral("IsNull(TX.GS_JinE,0)"), QStringLiteral("[N_公司加收_Y]"));
    list.add(QStringLiteral("MT.MT_TaxTicketMoney"), QStringLiteral("[N_发票_Y]"));
    list.add(QStringLiteral("MT.MT_FaPiaoShuiE"), QStringLiteral("[N_发票税_Y]"));

    const QString room = roomText.trimmed();
    const QString roomCondition = room.isEmpty() ? QString() : QStringLiteral(" And R.R_Name Like ") + controls::sqlLikeContains(room);
    return QStringLiteral("Select ") + list.text() +
           QStringLiteral("\nFrom RoomRegion RR INNER JOIN OK_Room R ON RR.RR_ID=R.RR_ID%1"
                          " INNER JOIN %2 MT ON R.R_No=MT.R_No"
                          " LEFT JOIN %3 F ON MT.MT_ID=F.MT_ID"
                          " LEFT JOIN (Select FD.FD_No,FD.FD_Name,FD_DanDuTongJi,FD_CanReward,FD_IfLowLimitPrice,FT.FT_ReportSumName"
                          " From FoodType FT INNER JOIN Food FD ON FT.FT_No=FD.FT_No) As FD ON F.FD_No=FD.FD_No"
                          " LEFT JOIN RS_DangAn DA ON MT.MT_ReserveClerkNo=DA.DA_ID"
                          " LEFT JOIN RS_BuMen BM ON DA.DA_BuMenBianHao=BM.BM_No"
                          " LEFT JOIN (Select VCD_FolioMasterID,Sum(VCD_CRMoney) CZ_JinE From VIPCardDetail"
                          " Where (VCD_IfWriteOff=0) And (VCD_Flag='C') And (VCD_SysDate>=%4) And (VCD_SysDate<=%5)"
                          " Group By VCD_FolioMasterID) CZ ON CZ.VCD_FolioMasterID=MT.MT_ID"
                          " LEFT JOIN (Select GGTX_MasterID,Sum(ggtx_GSJine) GS_JinE From GongGuanTiXianDetail"
                          " Group By GGTX_MasterID) TX ON TX.GGTX_MasterID=MT.MT_ID"
                          "\nWhere 1=1 ")
               .arg(roomCondition, filter.masterTable, filter.folioTable, db::sqlQuote(beginDate), db::sqlQuote(endDate)) +
           filter.fragment + QStringLiteral("\nGroup By ") + QLatin1String(kGroupBy) + QStringLiteral("\nOrder By MT.R_No");
}
