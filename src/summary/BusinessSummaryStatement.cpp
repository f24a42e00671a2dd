#include "summary/BusinessSummaryStatement.h"

#include "bills/PayWayColumns.h"

#include "controls/BandedLayout.h"
#include "controls/QuerySql.h"
#include "db/Connection.h"
#include "db/SqlQuote.h"

#include <QSet>
#include <QStringList>

#include <cmath>

namespace {

// A bill's line totals are added up from the lines read in one pass (SummaryLines); the bill's
// own columns come from one statement over the bills, read once per bill with no grouping.

using Reward = SummaryLineFilter::Reward;

SummaryLineFilter ordinary(Reward reward = Reward::Any)
{
    SummaryLineFilter filter;
    filter.ordinary = true;
    filter.reward = reward;
    return filter;
}

// The lines of one kind whose column is keyed by `key`.
SummaryLineFilter kindIs(SummaryLineKind kind, const SummaryColumnKey &key, SummaryLineFilter filter = {})
{
    filter.kind = int(kind);
    filter.code = key.code;
    return filter;
}

SummaryLineFilter payments(bool cardLine)
{
    SummaryLineFilter filter;
    filter.payment = true;
    filter.cardLine = cardLine;
    return filter;
}

// The select list in the grid's order: the bill's own columns from the bills statement, its line
// totals from the lines (0 for a bill without lines). Captions from data that come out the same
// within a band get their code added, so no two fields share a name.
class SelectList
{
public:
    void add(const QString &expression, const QString &alias)
    {
        m_columns.append({SummaryOutputColumn::Bill, int(m_sqlItems.size()), -1, fieldName(alias)});
        m_sqlItems << expression + u' ' + alias;
    }

    void addLineSum(const SummaryLineSum &sum, const QString &alias)
    {
        m_columns.append({SummaryOutputColumn::LineTotal, -1, lineTotal(sum), fieldName(alias)});
    }

    // A bill column less one of its line totals.
    void addLessLineSum(const QString &expression, const SummaryLineSum &sum, const QString &alias)
    {
        m_columns.append({SummaryOutputColumn::BillLessLineTotal, int(m_sqlItems.size()), lineTotal(sum), fieldName(alias)});
        m_sqlItems << expression + u' ' + alias;
    }

    void addFromData(const SummaryLineSum &sum, const QString &band, const SummaryColumnKey &key)
    {
        QString caption = key.caption.isEmpty() ? key.code : key.caption;
        if (m_dataCaptions.contains(band.toLower() + u'\x1f' + caption.toLower()))
            caption += u'(' + key.code + u')';
        m_dataCaptions.insert(band.toLower() + u'\x1f' + caption.toLower());
        addLineSum(sum, SummaryColumnAlias(band, caption));
    }

    void addHelper(const QString &expression) { m_sqlItems << expression; }

    QString text() const { return m_sqlItems.join(QStringLiteral(",\n ")); }
    const QList<SummaryOutputColumn> &columns() const { return m_columns; }
    const QList<SummaryLineSum> &lineSums() const { return m_lineSums; }

private:
    int lineTotal(const SummaryLineSum &sum)
    {
        m_lineSums.append(sum);
        return int(m_lineSums.size()) - 1;
    }
    // The field an alias names: without its brackets, a doubled closing bracket read as one.
    static QString fieldName(const QString &alias)
    {
        if (!alias.startsWith(u'[') || !alias.endsWith(u']'))
            return alias;
        return alias.mid(1, alias.size() - 2).replace(QStringLiteral("]]"), QStringLiteral("]"));
    }

    QStringList m_sqlItems;
    QList<SummaryOutputColumn> m_columns;
    QList<SummaryLineSum> m_lineSums;
    QSet<QString> m_dataCaptions;
};

void addConsumption(SelectList &list, const QString &band, Reward reward, SummaryLineKind categoryKind, SummaryLineKind itemKind,
                    const QList<SummaryColumnKey> &categories, const QList<SummaryColumnKey> &items)
{
    for (const SummaryColumnKey &key : categories)
        list.addFromData({kindIs(categoryKind, key, ordinary()), SummaryLineValue::Discounted}, band, key);
    for (const SummaryColumnKey &key : items)
        list.addFromData({kindIs(itemKind, key, ordinary()), SummaryLineValue::Discounted}, band, key);
    list.addLineSum({ordinary(reward), SummaryLineValue::Discounted}, QStringLiteral("[%1_小计_Y]").arg(band));
    list.addLineSum({ordinary(reward), SummaryLineValue::CashCommission}, QStringLiteral("[%1_现抽_Y]").arg(band));
}

void addGifts(SelectList &list, SummaryLineKind kind, const QString &band, const QList<SummaryColumnKey> &keys)
{
    for (const SummaryColumnKey &key : keys)
        list.addFromData({kindIs(kind, key), SummaryLineValue::Amount}, band, key);
}

const char *const kStay = "DateDiff(minute,MT.MT_CheckInDateTime,MT.MT_CheckOutDateTime)";

} // namespace

QString SummaryColumnAlias(const QString &band, const QString &caption)
{
    const QString trimmed = caption.trimmed();
    return controls::bandedAlias(band, trimmed.isEmpty() ? QStringLiteral("(空)") : trimmed, true);
}

SummaryQuery BuildSummaryQuery(const SummaryFilter &filter, const SummaryColumnLists &columns, const QString &roomText,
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

    addConsumption(list, QStringLiteral("计提成消费"), Reward::Yes, RewardCategoryLine, RewardItemLine, columns.rewardCategories,
                   columns.rewardItems);
    addConsumption(list, QStringLiteral("不计提成消费"), Reward::No, PlainCategoryLine, PlainItemLine, columns.plainCategories,
                   columns.plainItems);
    list.addLineSum({ordinary(Reward::Unknown), SummaryLineValue::Amount}, QStringLiteral("[N_更换补差_Y]"));
    list.addLineSum({ordinary(), SummaryLineValue::Discounted}, QStringLiteral("[N_消费合计_Y]"));
    list.add(QStringLiteral("MT.MT_ServiceMoney"), QStringLiteral("[N_服务费_Y]"));
    list.addLineSum({{}, SummaryLineValue::CashCommission}, QStringLiteral("[N_现抽合计_Y]"));
    list.add(QStringLiteral("MT.MT_DisMoney"), QStringLiteral("[N_折扣_Y]"));
    list.add(QStringLiteral("MT.MT_WillPayAfterRound"), QStringLiteral("[N_应收_Y]"));
    list.add(QStringLiteral("IsNull(MT.MT_WillPayAfterRound,0)-IsNull(MT.MT_PayedMoney,0)"), QStringLiteral("[N_舍零_Y]"));
    SummaryLineFilter cardLines;
    cardLines.cardLine = true;
    list.addLessLineSum(QStringLiteral("IsNull(MT.MT_PayedMoney,0)-IsNull(MT.MT_PayedMoney_NoSum,0)+IsNull(MT.MT_VIP_YingYeShouRuE,0)"),
                        {cardLines, SummaryLineValue::Amount}, QStringLiteral("[N_实收_Y]"));

    QList<PayWay> ways;
    for (const SummaryColumnKey &key : columns.payWays)
        ways << PayWay{key.code, key.caption};
    // The band's own columns keep their captions; a way of the same name gets its code added.
    const PayWayColumns payWays(ways, QStringLiteral("付款"), QStringLiteral("PW"),
                                {QStringLiteral("会员本金"), QStringLiteral("会员卡赠"), QStringLiteral("小计")});
    for (const PayWayColumn &column : payWays.columns())
        list.addLineSum({kindIs(PayWayLine, {column.way.code, column.caption}), SummaryLineValue::Amount}, column.alias);
    if (columns.memberCardPair) {
        list.addLineSum({payments(true), SummaryLineValue::AmountLessCardGift}, QStringLiteral("[付款_会员本金_Y]"));
        list.addLineSum({payments(true), SummaryLineValue::CardGift}, QStringLiteral("[付款_会员卡赠_Y]"));
    }
    list.addLineSum({payments(false), SummaryLineValue::Amount}, QStringLiteral("[付款_小计_Y]"));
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
        SummaryLineFilter gifts;
        gifts.freeType = freeType;
        list.addLineSum({gifts, SummaryLineValue::Amount}, QStringLiteral("[其他赠送_%1_Y]").arg(QString::fromUtf8(captions[freeType - 1])));
    }

    if (!columns.flowerItems.isEmpty()) {
        for (const SummaryColumnKey &key : columns.flowerItems)
            list.addFromData({kindIs(FlowerItemLine, key), SummaryLineValue::Amount}, QStringLiteral("花单项目"), key);
        SummaryLineFilter flowers;
        flowers.flowerItem = true;
        list.addLineSum({flowers, SummaryLineValue::Amount}, QStringLiteral("[花单项目_小计_Y]"));
        for (const SummaryColumnKey &key : columns.flowerPayments)
            list.addFromData({kindIs(FlowerPaymentLine, key), SummaryLineValue::Amount}, QStringLiteral("花单收款"), key);
        SummaryLineFilter flowerPayments;
        flowerPayments.kind = FlowerPaymentLine;
        list.addLineSum({flowerPayments, SummaryLineValue::Amount}, QStringLiteral("[花单收款_小计_Y]"));
        list.addLineSum({{}, SummaryLineValue::FlowerCompany}, QStringLiteral("[N_花单公司收入_Y]"));
    }

    list.add(QStringLiteral("MT.MT_TiXianJinE"), QStringLiteral("[N_提现额_Y]"));
    list.add(QStringLiteral("MT.MT_TiXianYongJin"), QStringLiteral("[N_提现附加_Y]"));
    list.add(QStringLiteral("IsNull(TX.GS_JinE,0)"), QStringLiteral("[N_公司加收_Y]"));
    list.add(QStringLiteral("MT.MT_TaxTicketMoney"), QStringLiteral("[N_发票_Y]"));
    list.add(QStringLiteral("MT.MT_FaPiaoShuiE"), QStringLiteral("[N_发票税_Y]"));

    // With an order-time window a bill is listed when one of its lines falls in it, or when it
    // has no lines at all: whether it has any is read with the bill.
    if (!filter.lineFragment.isEmpty()) {
        list.addHelper(QStringLiteral("Case When Exists(Select F.MT_ID From %1 F Where F.MT_ID=MT.MT_ID) Then 1 Else 0 End HasFolioLines")
                           .arg(filter.folioTable));
    }

    const QString room = roomText.trimmed();
    const QString roomCondition = room.isEmpty() ? QString() : QStringLiteral(" And R.R_Name Like ") + controls::sqlLikeContains(room);
    SummaryQuery query;
    query.columns = list.columns();
    query.lineSums = list.lineSums();
    query.linesInWindowOnly = !filter.lineFragment.isEmpty();
    query.billStatement =
        QStringLiteral("Select ") + list.text() +
        QStringLiteral("\nFrom RoomRegion RR INNER JOIN OK_Room R ON RR.RR_ID=R.RR_ID%1"
                       " INNER JOIN %2 MT ON R.R_No=MT.R_No"
                       "\n LEFT JOIN RS_DangAn DA ON MT.MT_ReserveClerkNo=DA.DA_ID"
                       " LEFT JOIN RS_BuMen BM ON DA.DA_BuMenBianHao=BM.BM_No"
                       " LEFT JOIN (Select VCD_FolioMasterID,Sum(VCD_CRMoney) CZ_JinE From VIPCardDetail"
                       " Where (VCD_IfWriteOff=0) And (VCD_Flag='C') And (VCD_SysDate>=%3) And (VCD_SysDate<=%4)"
                       " Group By VCD_FolioMasterID) CZ ON CZ.VCD_FolioMasterID=MT.MT_ID"
                       " LEFT JOIN (Select GGTX_MasterID,Sum(ggtx_GSJine) GS_JinE From GongGuanTiXianDetail"
                       " Group By GGTX_MasterID) TX ON TX.GGTX_MasterID=MT.MT_ID"
                       "\nWhere 1=1 ")
            .arg(roomCondition, filter.masterTable, db::sqlQuote(beginDate), db::sqlQuote(endDate)) +
        filter.billFragment() + QStringLiteral("\nOrder By MT.R_No");
    return query;
}

db::ResultSet AssembleSummary(const SummaryQuery &query, const db::ResultSet &bills, const SummaryLines &lines)
{
    constexpr int BillIdColumn = 1; // [基本信息_单号_N]
    const int hasFolioLines = bills.columnCount() - 1;
    db::ResultSet result;
    result.hasColumns = true;
    for (const SummaryOutputColumn &column : query.columns) {
        db::FieldDef field;
        if (column.source == SummaryOutputColumn::Bill)
            field = bills.fields.at(column.billColumn);
        else
            field.type = db::FieldType::Float;
        field.name = column.name;
        result.fields.append(field);
    }
    const QVector<int> codes = lines.codesOf(query.lineSums);
    for (int row = 0; row < bills.rowCount(); ++row) {
        const QString billId = bills.at(row, BillIdColumn).toString();
        if (query.linesInWindowOnly && !lines.hasLines(billId) && bills.at(row, hasFolioLines).toInt() != 0)
            continue;
        const QVector<double> totals = lines.totals(billId, query.lineSums, codes);
        for (const SummaryOutputColumn &column : query.columns) {
            switch (column.source) {
            case SummaryOutputColumn::Bill:
                result.values.pushValue(bills.storedAt(row, column.billColumn));
                break;
            case SummaryOutputColumn::LineTotal:
                result.values.pushFloat(totals[column.lineTotal]);
                break;
            case SummaryOutputColumn::BillLessLineTotal: {
                // money less money: exact to the ten-thousandth
                const qint64 units = std::llround(bills.at(row, column.billColumn).toDouble() * 10000.0)
                                     - std::llround(totals[column.lineTotal] * 10000.0);
                result.values.pushFloat(double(units) / 10000.0);
                break;
            }
            }
        }
    }
    return result;
}

controls::QueryRows QueryBusinessSummary(db::Connection &connection, const SummaryFilter &filter, const QString &roomText,
                                         const QString &beginDate, const QString &endDate)
{
    const SummaryLines lines(connection.query(SummaryLines::statement(filter)));
    SummaryColumnLists columns = lines.columns();
    columns.memberCardPair = ProbeMemberCardPair(connection, filter);
    const SummaryQuery query = BuildSummaryQuery(filter, columns, roomText, beginDate, endDate);
    return {query.billStatement, AssembleSummary(query, connection.query(query.billStatement), lines)};
}
