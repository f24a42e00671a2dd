#include "summary/BusinessSummaryStatement.h"

#include "bills/PayWayColumns.h"

#include "controls/BandedLayout.h"
#include "controls/QuerySql.h"
#include "db/SqlQuote.h"

#include <QSet>
#include <QStringList>

namespace {

// The folio lines are read in one grouped pass: each line is classified once (its kind and code
// as the column probe reads them, and the few flags the totals test), lines of one bill and one
// class are added up together, and the bill's columns then pick their classes out of those few
// rows. The bill header and its joined rows are read once per bill, with no grouping.

// The classes a line is grouped by besides its bill, kind and code (SQL Server wants the
// expressions themselves in the Group By, not their names).
struct LineClass
{
    const char *expression;
    const char *name;
};
const LineClass kLineClasses[] = {
    {"Case When (F.F_Flag='N') And (F.F_FlowerFlag=0) And (F.F_IfPackChild=0) Then 1 Else 0 End", "Ordinary"},
    {"FD.FD_CanReward", "Reward"},
    {"Case When (F.F_Flag='P') And (F.F_FlowerFlag=0) And (F.F_CXMT_TiXianFlag=0) Then 1 Else 0 End", "Payment"},
    {"Case When (F.F_Flag='P') And (F.FD_No='02') Then 1 Else 0 End", "CardLine"},
    {"Case When F.F_Flag='F' Then F.F_FreeType End", "FreeType"},
    {"Case When (F.F_Flag='N') And (F.F_FlowerFlag=1) Then 1 Else 0 End", "FlowerItem"},
};

const char *const kLineAmounts = R"SQL(Sum(F.F_Price*F.F_Quantity) As Amount,
 Sum(F.F_Price*F.F_Quantity*F.F_DisRate) As Discounted,
 Sum(IsNull(F.F_DingFangXianChouE,0)+IsNull(F.F_CXMTDuoChouE,0)+IsNull(F.F_CXMTDanChouE,0)+IsNull(F.F_SaleXianChouE,0)) As CashCommission,
 Sum(IsNull(F.F_VIPPayedOfZengSong,0)) As CardGift,
 Sum(IsNull(F.F_HDTC_GongSi,0)) As FlowerCompany)SQL";

// Conditions on the classes of lines P.
const QLatin1String kOrdinary("(P.Ordinary=1)");
const QLatin1String kDiscounted("P.Discounted");
const QLatin1String kUndiscounted("P.Amount");
const QLatin1String kCashCommissions("P.CashCommission");
const QLatin1String kPayment("(P.Payment=1)");

QString lineSum(const QString &condition, const QString &value)
{
    return QStringLiteral("Sum(Case When %1 Then %2 Else 0 End)").arg(condition, value);
}

// The lines of one kind whose column is keyed by `key`.
QString kindIs(SummaryLineKind kind, const SummaryColumnKey &key)
{
    return QStringLiteral("(P.LineKind=%1) And (P.LineCode=%2)").arg(int(kind)).arg(controls::sqlNText(key.code));
}

// The select list in the grid's order; the line sums go to the per-bill pass and the list reads
// them from there (0 for a bill without lines). Captions from data that come out the same within
// a band get their code added, so no two fields share a name.
class SelectList
{
public:
    void add(const QString &expression, const QString &alias) { m_items << expression + u' ' + alias; }

    // Adds a per-bill line sum and returns the text that reads it in the bill's row.
    QString lineTotal(const QString &sum)
    {
        const QString name = QStringLiteral("V%1").arg(m_lineSums.size() + 1);
        m_lineSums << sum + QStringLiteral(" As ") + name;
        return QStringLiteral("IsNull(S.%1,0)").arg(name);
    }

    void addLineSum(const QString &sum, const QString &alias) { add(lineTotal(sum), alias); }

    void addFromData(const QString &sum, const QString &band, const SummaryColumnKey &key)
    {
        QString caption = key.caption.isEmpty() ? key.code : key.caption;
        if (m_dataCaptions.contains(band.toLower() + u'\x1f' + caption.toLower()))
            caption += u'(' + key.code + u')';
        m_dataCaptions.insert(band.toLower() + u'\x1f' + caption.toLower());
        addLineSum(sum, SummaryColumnAlias(band, caption));
    }

    QString text() const { return m_items.join(QStringLiteral(",\n ")); }
    QString lineSums() const { return m_lineSums.join(QStringLiteral(",\n ")); }

private:
    QStringList m_items;
    QStringList m_lineSums;
    QSet<QString> m_dataCaptions;
};

void addConsumption(SelectList &list, const QString &band, int canReward, SummaryLineKind categoryKind,
                    SummaryLineKind itemKind, const QList<SummaryColumnKey> &categories, const QList<SummaryColumnKey> &items)
{
    for (const SummaryColumnKey &key : categories)
        list.addFromData(lineSum(kindIs(categoryKind, key) + QStringLiteral(" And ") + kOrdinary, kDiscounted), band, key);
    for (const SummaryColumnKey &key : items)
        list.addFromData(lineSum(kindIs(itemKind, key) + QStringLiteral(" And ") + kOrdinary, kDiscounted), band, key);
    const QString all = kOrdinary + QStringLiteral(" And (P.Reward=%1)").arg(canReward);
    list.addLineSum(lineSum(all, kDiscounted), QStringLiteral("[%1_小计_Y]").arg(band));
    list.addLineSum(lineSum(all, kCashCommissions), QStringLiteral("[%1_现抽_Y]").arg(band));
}

void addGifts(SelectList &list, SummaryLineKind kind, const QString &band, const QList<SummaryColumnKey> &keys)
{
    for (const SummaryColumnKey &key : keys)
        list.addFromData(lineSum(kindIs(kind, key), kUndiscounted), band, key);
}

const char *const kStay = "DateDiff(minute,MT.MT_CheckInDateTime,MT.MT_CheckOutDateTime)";

} // namespace

QString SummaryColumnAlias(const QString &band, const QString &caption)
{
    const QString trimmed = caption.trimmed();
    return controls::bandedAlias(band, trimmed.isEmpty() ? QStringLiteral("(空)") : trimmed, true);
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

    addConsumption(list, QStringLiteral("计提成消费"), 1, RewardCategoryLine, RewardItemLine, columns.rewardCategories,
                   columns.rewardItems);
    addConsumption(list, QStringLiteral("不计提成消费"), 0, PlainCategoryLine, PlainItemLine, columns.plainCategories,
                   columns.plainItems);
    list.addLineSum(lineSum(kOrdinary + QStringLiteral(" And (P.Reward Is Null)"), kUndiscounted), QStringLiteral("[N_更换补差_Y]"));
    list.addLineSum(lineSum(kOrdinary, kDiscounted), QStringLiteral("[N_消费合计_Y]"));
    list.add(QStringLiteral("MT.MT_ServiceMoney"), QStringLiteral("[N_服务费_Y]"));
    list.addLineSum(QStringLiteral("Sum(%1)").arg(kCashCommissions), QStringLiteral("[N_现抽合计_Y]"));
    list.add(QStringLiteral("MT.MT_DisMoney"), QStringLiteral("[N_折扣_Y]"));
    list.add(QStringLiteral("MT.MT_WillPayAfterRound"), QStringLiteral("[N_应收_Y]"));
    list.add(QStringLiteral("IsNull(MT.MT_WillPayAfterRound,0)-IsNull(MT.MT_PayedMoney,0)"), QStringLiteral("[N_舍零_Y]"));
    list.add(QStringLiteral("IsNull(MT.MT_PayedMoney,0)-IsNull(MT.MT_PayedMoney_NoSum,0)-") +
                 list.lineTotal(lineSum(QStringLiteral("(P.CardLine=1)"), kUndiscounted)) +
                 QStringLiteral("+IsNull(MT.MT_VIP_YingYeShouRuE,0)"),
             QStringLiteral("[N_实收_Y]"));

    QList<PayWay> ways;
    for (const SummaryColumnKey &key : columns.payWays)
        ways << PayWay{key.code, key.caption};
    // The band's own columns keep their captions; a way of the same name gets its code added.
    const PayWayColumns payWays(ways, QStringLiteral("付款"), QStringLiteral("PW"),
                                {QStringLiteral("会员本金"), QStringLiteral("会员卡赠"), QStringLiteral("小计")});
    for (const PayWayColumn &column : payWays.columns())
        list.addLineSum(lineSum(kindIs(PayWayLine, {column.way.code, column.caption}), kUndiscounted), column.alias);
    if (columns.memberCardPair) {
        const QString card = kPayment + QStringLiteral(" And (P.CardLine=1)");
        list.addLineSum(lineSum(card, QStringLiteral("P.Amount-P.CardGift")), QStringLiteral("[付款_会员本金_Y]"));
        list.addLineSum(lineSum(card, QStringLiteral("P.CardGift")), QStringLiteral("[付款_会员卡赠_Y]"));
    }
    list.addLineSum(lineSum(kPayment, kUndiscounted), QStringLiteral("[付款_小计_Y]"));
    list.add(QStringLiteral("MT.MT_VIP_YingYeShouRuE"), QStringLiteral("[会员_实收_Y]"));
    list.add(QStringLiteral("MT.MT_VIP_YeWuTiChengE"), QStringLiteral("[会员_提成_Y]"));
    list.add(QStringLiteral("IsNull(CZ.CZ_JinE,0)"), QStringLiteral("[会员_充值_Y]"));
    list.add(QStringLiteral("MT.MT_TiChengJinE"), QStringLiteral("[业务提成_提成额_Y]"));
    list.add(QStringLiteral("MT.MT_TiChengRate"), QStringLiteral("[业务提成_提成比例_N]"));

    addGifts(list, GiftCategoryLine, QStringLiteral("业务送"), columns.giftCategories);
    addGifts(list, RoutineCategoryLine, QStringLiteral("例送"), columns.routineCategories);
    addGifts(list, GiftItemLine, QStringLiteral("业务送"), columns.giftItems);
    addGifts(list, RoutineItemLine, QStringLiteral("例送"), columns.routineItems);
    for (int freeType = 1; freeType <= 3; ++freeType) {
        static const char *const captions[] = {"赠存酒", "卡赠", "充值赠"};
        list.addLineSum(lineSum(QStringLiteral("(P.FreeType=%1)").arg(freeType), kUndiscounted),
                        QStringLiteral("[其他赠送_%1_Y]").arg(QString::fromUtf8(captions[freeType - 1])));
    }

    if (!columns.flowerItems.isEmpty()) {
        for (const SummaryColumnKey &key : columns.flowerItems)
            list.addFromData(lineSum(kindIs(FlowerItemLine, key), kUndiscounted), QStringLiteral("花单项目"), key);
        list.addLineSum(lineSum(QStringLiteral("(P.FlowerItem=1)"), kUndiscounted), QStringLiteral("[花单项目_小计_Y]"));
        for (const SummaryColumnKey &key : columns.flowerPayments)
            list.addFromData(lineSum(kindIs(FlowerPaymentLine, key), kUndiscounted), QStringLiteral("花单收款"), key);
        list.addLineSum(lineSum(QStringLiteral("(P.LineKind=%1)").arg(int(FlowerPaymentLine)), kUndiscounted),
                        QStringLiteral("[花单收款_小计_Y]"));
        list.addLineSum(QStringLiteral("Sum(P.FlowerCompany)"), QStringLiteral("[N_花单公司收入_Y]"));
    }

    list.add(QStringLiteral("MT.MT_TiXianJinE"), QStringLiteral("[N_提现额_Y]"));
    list.add(QStringLiteral("MT.MT_TiXianYongJin"), QStringLiteral("[N_提现附加_Y]"));
    list.add(QStringLiteral("IsNull(TX.GS_JinE,0)"), QStringLiteral("[N_公司加收_Y]"));
    list.add(QStringLiteral("MT.MT_TaxTicketMoney"), QStringLiteral("[N_发票_Y]"));
    list.add(QStringLiteral("MT.MT_FaPiaoShuiE"), QStringLiteral("[N_发票税_Y]"));

    const QString room = roomText.trimmed();
    const QString roomCondition = room.isEmpty() ? QString() : QStringLiteral(" And R.R_Name Like ") + controls::sqlLikeContains(room);
    const QString kind = SummaryLineKindExpression();
    const QString code = SummaryLineCodeExpression();
    QStringList classColumns{QStringLiteral("F.MT_ID"), kind + QStringLiteral(" As LineKind"), code + QStringLiteral(" As LineCode")};
    QStringList classKeys{QStringLiteral("F.MT_ID"), kind, code};
    for (const LineClass &lineClass : kLineClasses) {
        classColumns << QLatin1String(lineClass.expression) + QStringLiteral(" As ") + QLatin1String(lineClass.name);
        classKeys << QLatin1String(lineClass.expression);
    }
    const QString lineClasses = QStringLiteral("Select ") + classColumns.join(QStringLiteral(",\n ")) + QStringLiteral(",\n ") +
                                QLatin1String(kLineAmounts) + SummaryLinesSource(filter) + QStringLiteral("\n Group By ") +
                                classKeys.join(u',');
    const QString billLines = QStringLiteral("Select P.MT_ID,\n ") + list.lineSums() + QStringLiteral("\n From (") + lineClasses +
                              QStringLiteral(") P Group By P.MT_ID");
    // With an order-time window a bill is listed when one of its lines falls in it, or when it
    // has no lines at all.
    const QString linesInWindow =
        filter.lineFragment.isEmpty()
            ? QString()
            : QStringLiteral(" And ((S.MT_ID Is Not Null) Or Not Exists(Select F.MT_ID From %1 F Where F.MT_ID=MT.MT_ID))")
                  .arg(filter.folioTable);
    return QStringLiteral("Select ") + list.text() +
           QStringLiteral("\nFrom RoomRegion RR INNER JOIN OK_Room R ON RR.RR_ID=R.RR_ID%1"
                          " INNER JOIN %2 MT ON R.R_No=MT.R_No"
                          "\n LEFT JOIN (%3) S ON S.MT_ID=MT.MT_ID"
                          "\n LEFT JOIN RS_DangAn DA ON MT.MT_ReserveClerkNo=DA.DA_ID"
                          " LEFT JOIN RS_BuMen BM ON DA.DA_BuMenBianHao=BM.BM_No"
                          " LEFT JOIN (Select VCD_FolioMasterID,Sum(VCD_CRMoney) CZ_JinE From VIPCardDetail"
                          " Where (VCD_IfWriteOff=0) And (VCD_Flag='C') And (VCD_SysDate>=%4) And (VCD_SysDate<=%5)"
                          " Group By VCD_FolioMasterID) CZ ON CZ.VCD_FolioMasterID=MT.MT_ID"
                          " LEFT JOIN (Select GGTX_MasterID,Sum(ggtx_GSJine) GS_JinE From GongGuanTiXianDetail"
                          " Group By GGTX_MasterID) TX ON TX.GGTX_MasterID=MT.MT_ID"
                          "\nWhere 1=1 ")
               .arg(roomCondition, filter.masterTable, billLines, db::sqlQuote(beginDate), db::sqlQuote(endDate)) +
           filter.billFragment() + linesInWindow + QStringLiteral("\nOrder By MT.R_No");
}
