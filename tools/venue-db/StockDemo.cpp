#include "StockDemo.h"
#include "DemoRows.h"
#include "StockReplenishment.h"

#include "db/Connection.h"
#include "db/ResultSet.h"
#include "db/SqlQuote.h"
#include "stock/StockBalance.h"

#include <QStringList>
#include <QVector>

namespace {

// The same numbers for the same seed (a small linear congruential generator).
class Dice
{
public:
    explicit Dice(unsigned seed) : m_state(seed ? seed : 1u) {}
    int below(int n)
    {
        m_state = m_state * 1103515245u + 12345u;
        return int((m_state >> 8) % unsigned(n));
    }
    bool chance(int percent) { return below(100) < percent; }

private:
    unsigned m_state;
};

// Multi-row inserts of one table, sent 300 rows at a time.
class Inserts
{
public:
    Inserts(db::Connection &connection, QString head) : m_connection(connection), m_head(std::move(head)) {}
    void add(const QStringList &values)
    {
        m_rows << u'(' + values.join(u',') + u')';
        ++m_count;
        if (m_rows.size() >= 300)
            flush();
    }
    void flush()
    {
        if (!m_rows.isEmpty())
            m_connection.execute(m_head + QStringLiteral(" Values ") + m_rows.join(u','));
        m_rows.clear();
    }
    int count() const { return m_count; }

private:
    db::Connection &m_connection;
    QString m_head;
    QStringList m_rows;
    int m_count = 0;
};

using demo_rows::q;

QString n(double value)
{
    return QString::number(value, 'f', 2);
}

int scalar(db::Connection &c, const QString &sql)
{
    return c.query(sql).at(0, 0).toInt();
}

void addIfMissing(db::Connection &c, const QString &table, const QString &keyColumn, const QString &key, const QString &insert)
{
    if (scalar(c, QStringLiteral("Select Count(*) From %1 Where %2=%3").arg(table, keyColumn, key)) == 0)
        c.execute(insert);
}

struct Good
{
    int no = 0;
    double cost = 0;
};

// Places, types, suppliers and the deeper category branch.
void addReferences(db::Connection &c)
{
    addIfMissing(c, QStringLiteral("CK_CangKu"), QStringLiteral("CK_No"), q(QStringLiteral("01")),
                 QStringLiteral("Insert Into CK_CangKu (CK_No, CK_Name) Values ('01', N'主仓库')"));
    addIfMissing(c, QStringLiteral("CK_CangKu"), QStringLiteral("CK_No"), q(QStringLiteral("02")),
                 QStringLiteral("Insert Into CK_CangKu (CK_No, CK_Name) Values ('02', N'酒水库')"));
    const struct
    {
        const char *no, *name;
        int stock;
    } outlets[] = {{"01", "吧台", 1}, {"02", "厨房", 0}, {"03", "二楼吧台", 1}, {"04", "VIP吧", 1}};
    for (const auto &o : outlets)
        addIfMissing(c, QStringLiteral("PrintFoodSet"), QStringLiteral("PFS_No"), q(QString::fromUtf8(o.no)),
                     QStringLiteral("Insert Into PrintFoodSet (PFS_No, PFS_Name, PFS_WithStore, PFS_CanStoreWine) Values (%1, N%2, %3, %3)")
                         .arg(q(QString::fromUtf8(o.no)), q(QString::fromUtf8(o.name)))
                         .arg(o.stock));
    c.execute(QStringLiteral("Update PrintFoodSet Set PFS_WithStore=1 Where PFS_No In ('01','03','04')"));
    if (scalar(c, QStringLiteral("Select Count(*) From CK_RuKuDanLeiXing")) == 0)
        c.execute(QStringLiteral("Insert Into CK_RuKuDanLeiXing (RKDLX_ID, RKDLX_Name) Values (1, N'采购入库'), (2, N'退货'), (3, N'赠品入库')"));
    if (scalar(c, QStringLiteral("Select Count(*) From CK_ChuKuDanLeiXing")) == 0)
        c.execute(QStringLiteral("Insert Into CK_ChuKuDanLeiXing (CKDLX_ID, CKDLX_Name) Values (1, N'部门领用'), (2, N'损耗领用'), (3, N'招待领用')"));
    if (scalar(c, QStringLiteral("Select Count(*) From CK_GongYingShang")) == 0)
        c.execute(QStringLiteral(
            "Insert Into CK_GongYingShang (GYS_ID, GYS_Name, GYS_ZhuJiMa, GYS_LianXiRen, GYS_LianXiRenShouJi, GYS_LianXiDianHua) Values "
            "(1, N'华润雪花啤酒', 'HRXH', N'陈经理', '13800000001', '020-81230001'),"
            " (2, N'保乐力加洋酒', 'BLLJ', N'刘小姐', '13800000002', '020-81230002'),"
            " (3, N'鲜果园', 'XGY', N'黄先生', '13800000003', '020-81230003'),"
            " (4, N'百货批发部', 'BHPF', N'吴先生', '13800000004', '020-81230004'),"
            " (5, N'O''Brien进口食品', 'OBJK', N'O''Brien', '13800000005', '020-81230005')"));
    const struct
    {
        const char *id, *name, *parent;
        int level;
    } categories[] = {{"01", "酒水", "", 1},         {"0102", "洋酒", "01", 2},           {"010201", "威士忌", "0102", 3},
                      {"01020101", "苏格兰", "010201", 4}, {"0102010101", "单一麦芽", "01020101", 5}, {"04", "酒吧用品", "", 1},
                      {"0401", "杯具", "04", 2}};
    for (const auto &cat : categories)
        addIfMissing(c, QStringLiteral("CK_HuoPinLeiBie"), QStringLiteral("HPLB_ID"), q(QString::fromUtf8(cat.id)),
                     QStringLiteral("Insert Into CK_HuoPinLeiBie (HPLB_ID, HPLB_Name, HPLB_ShangJiBianMa, HPLB_BianMaDengJi) Values (%1, N%2, %3, %4)")
                         .arg(q(QString::fromUtf8(cat.id)), q(QString::fromUtf8(cat.name)), q(QString::fromUtf8(cat.parent)))
                         .arg(cat.level));
}

// Goods up to 150, spread over the categories (the level-5 one included).
int addGoods(db::Connection &c, Dice &dice)
{
    const int have = scalar(c, QStringLiteral("Select Count(*) From CK_HuoPin"));
    int next = scalar(c, QStringLiteral("Select IsNull(Max(HP_No),0) From CK_HuoPin")) + 1;
    const db::ResultSet cats = c.query(QStringLiteral("Select HPLB_ID From CK_HuoPinLeiBie Order By HPLB_ID"));
    QStringList categoryIds;
    for (int r = 0; r < cats.rowCount(); ++r)
        categoryIds << cats.at(r, 0).toString();
    const QStringList units{QStringLiteral("瓶"), QStringLiteral("罐"), QStringLiteral("箱"), QStringLiteral("包"), QStringLiteral("个")};
    Inserts goods(c, QStringLiteral("Insert Into CK_HuoPin (HP_No, HP_Name, HP_ZhuJiMa, HPLB_ID, HP_PinPai, HP_GuiGe, HP_DanWei, "
                                    "HP_TiaoXingMa, HP_HuoGuiHao, HP_LastInPrice, HP_LastOutPrice)"));
    for (int i = have; i < 150; ++i, ++next) {
        const QString category = i % 15 == 0 ? QStringLiteral("0102010101") : categoryIds.value(dice.below(int(categoryIds.size())));
        const double cost = 2 + dice.below(300) + dice.below(100) / 100.0;
        goods.add({QString::number(next), q(QStringLiteral("货品%1").arg(next, 3, 10, QLatin1Char('0'))),
                   q(QStringLiteral("HP%1").arg(next, 3, 10, QLatin1Char('0'))), q(category), q(QStringLiteral("品牌%1").arg(1 + next % 9)),
                   q(QStringLiteral("%1ml").arg(250 + 50 * (next % 10))), q(units[next % units.size()]),
                   q(QStringLiteral("69%1").arg(next, 11, 10, QLatin1Char('0'))), q(QStringLiteral("G%1").arg(1 + next % 20)), n(cost),
                   n(cost * 1.05)});
    }
    goods.flush();
    return goods.count();
}

} // namespace

StockDemoCounts GenerateStockDemo(db::Connection &connection, const QDate &businessDate, unsigned seed)
{
    StockDemoCounts counts;
    Dice dice(seed ^ 0x57A0C4u);
    connection.beginTransaction(true);
    try {
        addReferences(connection);
        counts.goods = addGoods(connection, dice);

        QVector<Good> goods;
        const db::ResultSet rs = connection.query(QStringLiteral("Select HP_No, IsNull(HP_LastOutPrice,1) From CK_HuoPin Order By HP_No"));
        for (int r = 0; r < rs.rowCount(); ++r)
            goods << Good{rs.at(r, 0).toInt(), qMax(1.0, rs.at(r, 1).toDouble())};

        // Drinks linked to goods: the first thirty drinks, every third code written with zeros.
        const db::ResultSet drinks = connection.query(QStringLiteral("Select FD_No From Food Where FD_WineType Is Not Null Order By FD_No"));
        QStringList linkedDrinks;
        for (int r = 0; r < drinks.rowCount() && r < 30 && r < goods.size(); ++r) {
            const int good = goods[r].no;
            const QString code = r % 3 == 0 ? QStringLiteral("%1").arg(good, 5, 10, QLatin1Char('0')) : QString::number(good);
            connection.execute(QStringLiteral("Update Food Set FD_WaveInterFaceMode=0, FD_WaveInterFaceCode=%1 Where FD_No=%2")
                                   .arg(q(code), q(drinks.at(r, 0).toString())));
            linkedDrinks << drinks.at(r, 0).toString();
        }

        const int firstDocument = 1 + scalar(connection, QStringLiteral("Select IsNull(Max(DJ_ID),0) From CK_DanJu"));
        const int firstLine = 1 + scalar(connection, QStringLiteral("Select IsNull(Max(DJMX_ID),0) From CK_DanJuMingXi"));
        Inserts documents(connection, QStringLiteral(
            "Insert Into CK_DanJu (DJ_ID, DJ_No, DJ_DanJuHao, DJ_DanJuRiQi, DJ_DanJuLeiBie, DJ_DanJuLeiXing, DJ_FangXiang, DJ_JieZhuanBiaoZhi,"
            " DJ_CangKuNo, DJ_ChuPinDianNo, DJ_GongYingShangID, DJ_LingYongBuMenBianHao, DJ_LingYongRenDangAnID, DJ_JingShouRen, DJ_SongHuoRen,"
            " DJ_BeiZhu, DJ_ZhiDanRen, DJ_ZhiDanShiJian, DJ_ShenHeBiaoZhi, DJ_ShenHeRen, DJ_ShenHeShiJian)"));
        Inserts lines(connection, QStringLiteral(
            "Insert Into CK_DanJuMingXi (DJMX_ID, DJ_ID, HP_No, DJMX_ShuLiang, DJMX_DanJia, DJMX_JinE, DJMX_BeiZhu, DJMX_XS, DJMX_DH, DJMX_TCP,"
            " DJMX_LS, DJMX_ZS)"));
        const QStringList handlers{QStringLiteral("库管"), QStringLiteral("李仓管"), QStringLiteral("吧台主管")};
        const QStringList departments{QStringLiteral("0102"), QStringLiteral("0301")};
        const QStringList barOutlets{QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("04")};
        const auto prefixOf = [](int category) {
            static const char *prefixes[] = {"", "RK", "CK", "DB", "XS", "SY", "ZB"};
            return QString::fromLatin1(prefixes[category]);
        };
        // One document with `lineCount` lines; `bar` splits bar-sales lines by kind.
        const auto add = [&](const QDate &date, int category, int type, int direction, const QString &warehouse, const QString &outlet,
                             int supplier, int lineCount, int quantityScale) {
            const int id = firstDocument + documents.count();
            const QString day = date.toString(QStringLiteral("yyyy-MM-dd"));
            const bool reviewed = !dice.chance(8);
            documents.add({QString::number(id), q(prefixOf(category) + QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0'))),
                           q(QStringLiteral("S%1-%2").arg(date.toString(QStringLiteral("MMdd"))).arg(id % 1000)), q(day),
                           QString::number(category), type > 0 ? QString::number(type) : QStringLiteral("NULL"), QString::number(direction),
                           QStringLiteral("0"), warehouse.isEmpty() ? QStringLiteral("NULL") : q(warehouse), outlet.isEmpty() ? QStringLiteral("''") : q(outlet),
                           supplier > 0 ? QString::number(supplier) : QStringLiteral("NULL"),
                           category == 2 ? q(departments[dice.below(2)]) : QStringLiteral("NULL"), QStringLiteral("NULL"),
                           q(handlers[dice.below(int(handlers.size()))]), category == 1 ? q(QStringLiteral("送货员")) : QStringLiteral("NULL"),
                           dice.chance(20) ? q(QStringLiteral("月度备注")) : QStringLiteral("NULL"), q(QStringLiteral("库管")),
                           q(day + QStringLiteral(" 16:00:00")), reviewed ? QStringLiteral("1") : QStringLiteral("0"),
                           reviewed ? q(QStringLiteral("财务")) : QStringLiteral("NULL"),
                           reviewed ? q(day + QStringLiteral(" 18:00:00")) : QStringLiteral("NULL")});
            for (int l = 0; l < lineCount; ++l) {
                // The bars keep and sell the drinks of the first thirty goods.
                const bool barGoods = category == 3 || category == 4 || (category == 5 && !outlet.isEmpty());
                const Good &g = goods[dice.below(barGoods ? qMin(30, int(goods.size())) : int(goods.size()))];
                const int quantity = quantityScale * (1 + dice.below(6));
                int xs = quantity, dh = 0, tcp = 0, ls = 0, zs = 0;
                if (category == 4) { // bar sales: most sold, the rest by kind
                    zs = quantity / 6;
                    ls = quantity / 8;
                    tcp = quantity / 10;
                    dh = quantity / 12;
                    xs = quantity - zs - ls - tcp - dh;
                }
                const bool linesOfKinds = category == 4;
                lines.add({QString::number(firstLine + lines.count()), QString::number(id), QString::number(g.no), n(quantity), n(g.cost),
                           n(quantity * g.cost), dice.chance(10) ? q(QStringLiteral("破损")) : QStringLiteral("NULL"),
                           linesOfKinds ? n(xs) : QStringLiteral("0"), linesOfKinds ? n(dh) : QStringLiteral("0"),
                           linesOfKinds ? n(tcp) : QStringLiteral("0"), linesOfKinds ? n(ls) : QStringLiteral("0"),
                           linesOfKinds ? n(zs) : QStringLiteral("0")});
            }
        };

        const QDate first = QDate(businessDate.year(), businessDate.month(), 1).addMonths(-3);
        for (QDate day = first; day <= businessDate; day = day.addDays(1)) {
            if (day.dayOfWeek() == Qt::Tuesday) {
                add(day, 1, 1, 1, QStringLiteral("02"), {}, 1 + dice.below(5), 5, 24); // a delivery to the wine store
                add(day, 1, 1, 1, QStringLiteral("01"), {}, 1 + dice.below(5), 8, 24); // and one to the main store
                if (dice.chance(30))
                    add(day, 1, 2, -1, QStringLiteral("02"), {}, 2, 1, 6); // a return to the supplier
                add(day, 6, 0, 1, {}, barOutlets[dice.below(3)], 3, 2, 6); // fruit straight to a bar
                if (dice.chance(20))
                    add(day, 6, 0, -1, {}, barOutlets[dice.below(3)], 3, 1, 2);
            }
            if (day.dayOfWeek() == Qt::Thursday)
                add(day, 2, 1 + dice.below(3), dice.chance(80) ? -1 : 1, QStringLiteral("02"), {}, 0, 2, 2);
            // The wine store fills the bars with what they sell (by the half case); now and then one sends back.
            add(day, 3, 0, 1, QStringLiteral("02"), barOutlets[dice.below(3)], 0, 4, 3);
            if (dice.chance(15))
                add(day, 3, 0, -1, QStringLiteral("02"), barOutlets[1 + dice.below(2)], 0, 1, 2);
            for (const QString &bar : barOutlets)
                add(day, 4, 0, -1, {}, bar, 0, 2, 2); // the night's sales of each bar
            if (day.addDays(1).month() != day.month()) { // stock-takes at the month's end
                add(day, 5, 0, 1, QStringLiteral("01"), {}, 0, 1, 1);
                add(day, 5, 0, -1, QStringLiteral("02"), {}, 0, 2, 1);
                add(day, 5, 0, -1, {}, barOutlets[dice.below(3)], 0, 2, 1);
            }
        }
        // One stock-in whose type has no row: the totals count it, the line window does not.
        add(businessDate.addDays(-3), 1, 99, 1, QStringLiteral("01"), {}, 4, 1, 12);
        documents.flush();
        lines.flush();
        counts.documents = documents.count();
        counts.lines = lines.count();

        // Confiscated wine at the bars, two a week, of linked drinks and of the others.
        const db::ResultSet allDrinks = connection.query(QStringLiteral("Select FD_No From Food Where FD_WineType Is Not Null Order By FD_No"));
        Inserts confiscations(connection, QStringLiteral(
            "Insert Into StoredWineChongGong (SWC_FoodNo, SWC_Quantity, SWC_PrintSetNo, SWC_TheDate, SWC_JieZhuanBiaoZhi)"));
        for (QDate day = first; day < businessDate && allDrinks.rowCount() > 0; day = day.addDays(3 + dice.below(2))) {
            const QString drink = dice.chance(70) && !linkedDrinks.isEmpty() ? linkedDrinks[dice.below(int(linkedDrinks.size()))]
                                                                            : allDrinks.at(dice.below(allDrinks.rowCount()), 0).toString();
            confiscations.add({q(drink), n(1 + dice.below(3)), q(barOutlets[dice.below(3)]), q(day.toString(QStringLiteral("yyyy-MM-dd"))),
                               QStringLiteral("0")});
        }
        confiscations.flush();
        counts.confiscations = confiscations.count();

        // Deliveries and transfers wherever the documents above would leave a warehouse or a bar
        // with less than nothing.
        const StockReplenishmentCounts replenished = AddStockReplenishments(connection);
        counts.replenishments = replenished.deliveries + replenished.transfers;

        // The close at the last month end before the business date: the balances of every place
        // at that date, then everything up to it marked carried forward.
        counts.closeDate = QDate(businessDate.year(), businessDate.month(), 1).addDays(-1);
        const QString close = counts.closeDate.toString(QStringLiteral("yyyy-MM-dd"));
        Inserts carried(connection, QStringLiteral(
            "Insert Into CK_KuCunJieZhuan (HP_No, CK_No, KCJZ_ChangKuLeiBie, KCJZ_JieZhuanRiQi, KCJZ_KuCunShuLiang, KCJZ_JinE)"));
        QList<stock::StockLocation> places;
        const db::ResultSet warehouses = connection.query(QStringLiteral("Select CK_No From CK_CangKu Order By CK_No"));
        for (int r = 0; r < warehouses.rowCount(); ++r)
            places << stock::StockLocation::warehouse(warehouses.at(r, 0).toString());
        const db::ResultSet stockOutlets = connection.query(QStringLiteral("Select PFS_No From PrintFoodSet Where PFS_WithStore=1 Order By PFS_No"));
        for (int r = 0; r < stockOutlets.rowCount(); ++r)
            places << stock::StockLocation::outlet(stockOutlets.at(r, 0).toString());
        for (const stock::StockLocation &place : places) {
            // HP_No, HPLB_Name, HP_Name, HP_TiaoXingMa, HP_DanWei, HP_GuiGe, ShuLiang, JinE, DanJia
            const db::ResultSet balance = connection.query(stock::StockBalance::balanceStatement(place, close, QString(), QString()));
            for (int r = 0; r < balance.rowCount(); ++r) {
                const double quantity = balance.at(r, 6).toDouble();
                const double amount = balance.at(r, 7).toDouble();
                if (quantity == 0 && amount == 0)
                    continue;
                carried.add({balance.at(r, 0).toString(), q(place.code()), QString::number(place.carryForwardKind()),
                             q(close), n(quantity), n(amount)});
            }
        }
        carried.flush();
        counts.carried = carried.count();
        connection.execute(QStringLiteral("Update CK_DanJu Set DJ_JieZhuanBiaoZhi=1 Where DJ_DanJuRiQi<=%1").arg(q(close)));
        connection.execute(QStringLiteral("Update StoredWineChongGong Set SWC_JieZhuanBiaoZhi=1 Where SWC_TheDate<=%1").arg(q(close)));
        connection.execute(QStringLiteral("Delete From CK_CanShu Where CKCS_Name=N'结转日期'"));
        connection.execute(QStringLiteral("Insert Into CK_CanShu (CKCS_Name, CKCS_Value) Values (N'结转日期', %1)").arg(q(close)));
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
    return counts;
}
