#include "BusinessHistory.h"
#include "DemoRows.h"

#include "bills/BillPerformance.h"
#include "db/Connection.h"
#include "db/SqlQuote.h"
#include "statistics/SpecialItemLists.h"

#include <QDateTime>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A small generator of our own: the same seed gives the same rows on every platform.
class Draw
{
public:
    explicit Draw(quint32 seed)
        : m_state(seed ? seed : 1)
    {
    }
    quint32 next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // 0 .. n-1
    int below(int n) { return n <= 0 ? 0 : int(next() % quint32(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    const T &pick(const QVector<T> &list) { return list.at(below(int(list.size()))); }

private:
    quint32 m_state;
};

struct Item
{
    QString no;
    QString name;
    double price = 0;
    bool flower = false;
};

struct Person
{
    QString id;
    QString name;
    QString department;
};

struct PayWayRow
{
    QString no;
    QString name;
};

struct Catalogue
{
    QVector<QString> rooms;
    QVector<Item> items;
    QVector<Item> flowers;
    QVector<PayWayRow> payWays; // without the member card
    bool memberCard = false;
    QVector<Person> salesmen;
    QVector<QString> hostesses;
    QVector<int> cards;
    // Drinks sales: the staff in service who take orders (room or hall rights), of every department.
    QVector<QString> orderTakers;
};

Catalogue readCatalogue(db::Connection &connection)
{
    Catalogue c;
    db::ResultSet rs = connection.query(QStringLiteral("Select R_No From OK_Room Order By R_No"));
    for (int r = 0; r < rs.rowCount(); ++r)
        c.rooms << rs.at(r, 0).toString();
    rs = connection.query(QStringLiteral("Select FD_No,FD_Name,IsNull(FD_Price1,0),IsNull(FD_IfFlowerItem,0) From Food "
                                         "Where (FD_IfUsed=1) And (IsNull(FD_IfPack,0)=0) Order By FD_No"));
    for (int r = 0; r < rs.rowCount(); ++r) {
        Item item{rs.at(r, 0).toString(), rs.at(r, 1).toString(), qMax(5.0, rs.at(r, 2).toDouble()), rs.at(r, 3).toInt() == 1};
        (item.flower ? c.flowers : c.items) << item;
    }
    rs = connection.query(QStringLiteral("Select PW_No,PW_Name From PayWay Where PW_No<>'06' Order By PW_No"));
    for (int r = 0; r < rs.rowCount(); ++r) {
        if (rs.at(r, 0).toString() == QLatin1String("02"))
            c.memberCard = true;
        else
            c.payWays << PayWayRow{rs.at(r, 0).toString(), rs.at(r, 1).toString()};
    }
    rs = connection.query(QStringLiteral("Select DA.DA_ID,DA.DA_XingMing,IsNull(BM.BM_Name,'') From RS_DangAn DA "
                                         "LEFT JOIN RS_BuMen BM ON BM.BM_No=DA.DA_BuMenBianHao "
                                         "Where DA.DA_YuanGongFenLei In (3,4) Order By DA.DA_ID"));
    for (int r = 0; r < rs.rowCount(); ++r)
        c.salesmen << Person{rs.at(r, 0).toString(), rs.at(r, 1).toString(), rs.at(r, 2).toString()};
    rs = connection.query(QStringLiteral("Select DA_ID From RS_DangAn Where DA_YuanGongFenLei In (1,2) Order By DA_ID"));
    for (int r = 0; r < rs.rowCount(); ++r)
        c.hostesses << rs.at(r, 0).toString();
    rs = connection.query(QStringLiteral("Select VCM_ID From VIPCardMaster Order By VCM_ID"));
    for (int r = 0; r < rs.rowCount(); ++r)
        c.cards << rs.at(r, 0).toInt();
    // Drinks sales: order takers.
    rs = connection.query(QStringLiteral("Select DA.DA_ID From RS_DangAn DA,Clerk C Where (DA.DA_ID=C.C_No) And "
                                         "(C.C_Rights_Room=1 Or C.C_Rights_Hall=1) And (DA.DA_RenShiZhuangTai=0) Order By DA.DA_ID"));
    for (int r = 0; r < rs.rowCount(); ++r)
        c.orderTakers << rs.at(r, 0).toString();
    return c;
}

QString text(const QString &value)
{
    return db::sqlQuote(value);
}

QString number(double value)
{
    return QString::number(value, 'f', 2);
}

using demo_rows::RowBatch;

struct Line
{
    Line(QString no, QString lineName, QChar lineFlag, double linePrice, double lineQuantity)
        : foodNo(std::move(no)), name(std::move(lineName)), flag(lineFlag), price(linePrice), quantity(lineQuantity)
    {
    }

    QString foodNo;
    QString name;
    QChar flag;
    double price = 0;
    double quantity = 1;
    double disRate = 1;
    int flower = 0;
    int autoFreed = 0;
    int freeType = 0;
    double vipGift = 0;
    double flowerCompany = 0;
    QString inputTime;
    QString inputClerkNo; // the order taker of an item or gift line; empty: none recorded
};

// Business summaries: what a day of the summaries must show besides the drawn bills.
struct SummaryCases
{
    QString uncountedRoom; // a room not counted in the statistics, if the venue has one
    QString hiddenRoom;    // a counted room kept off the room board, if any
    QString countedRoom;   // a counted room on the board
    PayWayRow blankWay;    // a way with a blank in its name, if any
    int card = 0;          // a member card for the top-ups, if any
};

SummaryCases readSummaryCases(db::Connection &connection)
{
    SummaryCases cases;
    const auto first = [&connection](const QString &sql) {
        const db::ResultSet rs = connection.query(sql);
        return rs.rowCount() > 0 ? rs.at(0, 0).toString() : QString();
    };
    cases.uncountedRoom = first(QStringLiteral("Select Min(R_No) From OK_Room Where R_CountSales=0"));
    cases.hiddenRoom = first(QStringLiteral("Select Min(R_No) From OK_Room Where R_CountSales=1 And R_LimitToVod=1"));
    cases.countedRoom = first(QStringLiteral("Select Min(R_No) From OK_Room Where R_CountSales=1 And R_LimitToVod=0"));
    const db::ResultSet way = connection.query(QStringLiteral("Select PW_No, PW_Name From PayWay Where PW_Name Like '% %' Order By PW_No"));
    if (way.rowCount() > 0)
        cases.blankWay = PayWayRow{way.at(0, 0).toString(), way.at(0, 1).toString()};
    cases.card = first(QStringLiteral("Select Min(VCM_ID) From VIPCardMaster")).toInt();
    return cases;
}

// Per day: a continued bill with every gift kind, paid partly by the way with a blank and topped
// up twice; a bill with flowers only; a reserved and a merged bill (counted nowhere); a bill on
// the uncounted room and one on the room kept off the board. Ids H<date>9xx.
class SummaryDayWriter
{
public:
    SummaryDayWriter(db::Connection &connection, const SummaryCases &cases)
        : m_cases(cases)
        , m_bills(connection, QStringLiteral("INSERT INTO His_Master (MT_ID, R_No, MT_Date, MT_State, MT_LockFlag, MT_ContinueConsume, "
                                             "MT_ReserveFlag, MT_ReserveClerkNo, MT_ReserveClerks, MT_CheckInDateTime, "
                                             "MT_CheckOutDateTime, MT_RoomMoneyMode, MT_LowLimitMoney, MT_FoodMoney, MT_FreeMoney, "
                                             "MT_AutoFreeMoney, MT_WillPayAfterRound, MT_PayedMoney, MT_PayedMoney_NoSum, MT_TiChengJinE)"))
        , m_lines(connection, QStringLiteral("INSERT INTO His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, "
                                             "F_ReturnedQuantity, F_DisRate, F_IfPack, F_IfPackChild, F_AutoFreed, F_FreeType, "
                                             "F_FlowerFlag, F_SettleFlag, F_CXMT_TiXianFlag, F_InputTime, F_InputClerk, F_CancelCheckOutTimes)"))
    {
    }

    // Writes the day's cases; top-ups go to `recharges` (numbered from `firstId` on).
    void addDay(const QDate &date, const Catalogue &catalogue, RowBatch &recharges, int firstId)
    {
        if (m_cases.countedRoom.isEmpty() || catalogue.items.isEmpty())
            return;
        const QString day = date.toString(QStringLiteral("yyyy-MM-dd"));
        const auto id = [&date](int n) { return QStringLiteral("H%1%2").arg(date.toString(QStringLiteral("yyyyMMdd"))).arg(n); };
        const Item &item = catalogue.items.first();
        const QString at = text(day + QStringLiteral(" 21:30:00"));

        // The continued bill: 2 items, a gift of each kind, paid by the way with a blank and cash.
        const QString continued = id(901);
        const double food = item.price * 2;
        addLine(continued, item.no, item.name, u'N', item.price, 2, 0, 0, 0, at);
        addLine(continued, item.no, item.name, u'F', item.price, 1, 1, 0, 0, at);
        for (int kind = 0; kind <= 3; ++kind)
            addLine(continued, item.no, item.name, u'F', item.price, 1, 0, kind, 0, at);
        const PayWayRow way = m_cases.blankWay.no.isEmpty() && !catalogue.payWays.isEmpty() ? catalogue.payWays.first() : m_cases.blankWay;
        if (!way.no.isEmpty()) {
            addLine(continued, way.no, way.name, u'P', food - 50, 1, 0, 0, 0, at);
            addLine(continued, way.no, way.name, u'P', 50, 1, 0, 0, 0, at);
        }
        addBill(continued, m_cases.countedRoom, day, QStringLiteral("O"), true, food, item.price, item.price, way.no.isEmpty() ? 0 : food);
        if (m_cases.card > 0) {
            for (const double amount : {300.0, 200.0})
                recharges.add({QString::number(firstId + recharges.count()), QString::number(m_cases.card), text(QStringLiteral("C")),
                               text(day), at, text(continued), text(QStringLiteral("充值")), number(amount), QStringLiteral("0")});
        }
        // Flowers only: counted and charted, not listed.
        const Item &flower = catalogue.flowers.isEmpty() ? item : catalogue.flowers.first();
        addLine(id(902), flower.no, flower.name, u'N', flower.price, 1, 0, 0, 1, at);
        addBill(id(902), m_cases.countedRoom, day, QStringLiteral("O"), false, 0, 0, 0, 0);
        // Reserved and merged: counted nowhere.
        addLine(id(903), item.no, item.name, u'N', item.price, 1, 0, 0, 0, at);
        addBill(id(903), m_cases.countedRoom, day, QStringLiteral("R"), false, item.price, 0, 0, 0);
        addLine(id(904), item.no, item.name, u'N', item.price, 1, 0, 0, 0, at);
        addBill(id(904), m_cases.countedRoom, day, QStringLiteral("M"), false, item.price, 0, 0, 0);
        // The uncounted room and the room off the board.
        for (const auto &[n, room] : {std::pair{905, m_cases.uncountedRoom}, std::pair{906, m_cases.hiddenRoom}}) {
            if (room.isEmpty())
                continue;
            addLine(id(n), item.no, item.name, u'N', item.price, 3, 0, 0, 0, at);
            addBill(id(n), room, day, QStringLiteral("O"), false, item.price * 3, 0, 0, 0);
        }
    }

    void flush()
    {
        m_bills.flush();
        m_lines.flush();
    }
    int bills() const { return m_bills.count(); }
    int lines() const { return m_lines.count(); }

private:
    void addLine(const QString &bill, const QString &no, const QString &name, QChar flag, double price, double quantity,
                 int autoFreed, int freeType, int flower, const QString &at)
    {
        m_lines.add({text(bill), text(no), text(name), text(QString(flag)), number(price), number(quantity), QStringLiteral("0"),
                     QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QString::number(autoFreed),
                     QString::number(freeType), QString::number(flower), QStringLiteral("1"), QStringLiteral("0"), at,
                     text(QStringLiteral("收银")), QStringLiteral("0")});
    }

    void addBill(const QString &bill, const QString &room, const QString &day, const QString &state, bool continued, double food,
                 double free, double autoFree, double paid)
    {
        m_bills.add({text(bill), text(room), text(day), text(state), QStringLiteral("0"), continued ? QStringLiteral("1") : QStringLiteral("0"),
                     continued ? QStringLiteral("1") : QStringLiteral("0"), continued ? text(QString()) : QStringLiteral("NULL"),
                     continued ? text(QStringLiteral("赵总")) : QStringLiteral("NULL"), text(day + QStringLiteral(" 20:00:00")),
                     text(day + QStringLiteral(" 23:30:00")), QStringLiteral("0"), number(200), number(food), number(free),
                     number(autoFree), number(food), number(paid), QStringLiteral("0"), QStringLiteral("0")});
    }

    SummaryCases m_cases;
    RowBatch m_bills;
    RowBatch m_lines;
};

// ---- Weekly analyses (营业额分析, 总体分析): a 挂账 way that is not counted as revenue, paying a
// few signed-for bills on most days, so that the comparisons show a way column beside revenue.
const QString OnAccountWay = QStringLiteral("08");

int addOnAccountBills(db::Connection &connection, const BusinessHistorySpec &spec, const Catalogue &catalogue, Draw &draw)
{
    if (connection.query(QStringLiteral("Select Count(*) From PayWay Where PW_No='08'")).at(0, 0).toInt() == 0)
        connection.execute(QStringLiteral("Insert Into PayWay (PW_No,PW_Name,PW_IfSysSet,PW_NotSum,PW_TiChengLv,PW_JiTiCheng,PW_DanPinTiCheng) "
                                          "Values ('08',N'协议挂账',0,1,0,0,0)"));
    RowBatch masters(connection, QStringLiteral(
        "INSERT INTO His_Master (MT_ID, R_No, MT_Date, MT_State, MT_LockFlag, MT_GuestName, MT_CheckInDateTime, MT_CheckOutDateTime, "
        "MT_FoodMoney, MT_DisRate, MT_PayedMoney, MT_PayedMoney_NoSum)"));
    RowBatch lines(connection, QStringLiteral(
        "INSERT INTO His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_ReturnedQuantity, F_DisRate, F_IfPack, "
        "F_IfPackChild, F_AutoFreed, F_FreeType, F_FlowerFlag, F_SettleFlag, F_InputTime, F_InputClerk, F_InputClerkNo)"));
    int bills = 0;
    for (int day = 0; day < spec.days; ++day) {
        const QDate date = spec.firstDay.addDays(day);
        const int count = draw.below(3); // none on some days
        for (int k = 1; k <= count; ++k) {
            const QString id = QStringLiteral("W%1%2").arg(date.toString(QStringLiteral("yyyyMMdd"))).arg(k, 2, 10, QLatin1Char('0'));
            const QDateTime checkIn = QDateTime(date, QTime(20, 0)).addSecs(60 * draw.below(300));
            const QString at = text(checkIn.addSecs(1800).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
            double food = 0;
            const int items = 2 + draw.below(3);
            for (int n = 0; n < items; ++n) {
                const Item &item = draw.pick(catalogue.items);
                const double quantity = double(1 + draw.below(3));
                food += item.price * quantity;
                lines.add({text(id), text(item.no), text(item.name), text(QStringLiteral("N")), number(item.price), number(quantity),
                           QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                           QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), at, text(QStringLiteral("收银")),
                           text(QStringLiteral("S00"))});
            }
            lines.add({text(id), text(OnAccountWay), text(QStringLiteral("协议挂账")), text(QStringLiteral("P")), number(food),
                       QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
                       QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), at,
                       text(QStringLiteral("收银")), text(QStringLiteral("S00"))});
            masters.add({text(id), text(draw.pick(catalogue.rooms)), text(date.toString(QStringLiteral("yyyy-MM-dd"))), text(QStringLiteral("O")),
                         QStringLiteral("0"), text(QStringLiteral("协议客户")),
                         text(checkIn.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))),
                         text(checkIn.addSecs(3 * 3600).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))), number(food), QStringLiteral("1"),
                         number(food), number(food)});
            ++bills;
        }
    }
    masters.flush();
    lines.flush();
    return bills;
}

// The overall analysis's lists and costs: goods with an activity list, the high-end drinks and
// atmosphere props lists, and stock-out documents on most days with a return now and then.
// The list tables are made by the same guarded statements the analyses run when they open.
int addStockOuts(db::Connection &connection, const BusinessHistorySpec &spec, const Catalogue &catalogue, Draw &draw)
{
    if (connection.query(QStringLiteral("Select Count(*) From CK_HuoPinLeiBie")).at(0, 0).toInt() == 0)
        connection.execute(QStringLiteral(
            "Insert Into CK_HuoPinLeiBie (HPLB_ID,HPLB_Name,HPLB_ShangJiBianMa,HPLB_BianMaDengJi) Values ('01',N'酒水','',1);"
            "Insert Into CK_HuoPinLeiBie (HPLB_ID,HPLB_Name,HPLB_ShangJiBianMa,HPLB_BianMaDengJi) Values ('0101',N'洋酒','01',2);"
            "Insert Into CK_HuoPinLeiBie (HPLB_ID,HPLB_Name,HPLB_ShangJiBianMa,HPLB_BianMaDengJi) Values ('02',N'活动用品','',1)"));
    if (connection.query(QStringLiteral("Select Count(*) From CK_HuoPin")).at(0, 0).toInt() == 0)
        connection.execute(QStringLiteral(
            "Insert Into CK_HuoPin (HP_No,HP_Name,HPLB_ID,HP_DanWei,HP_LastInPrice,HP_LastOutPrice) Values (1,N'芝华士12年','0101',N'瓶',180,180);"
            "Insert Into CK_HuoPin (HP_No,HP_Name,HPLB_ID,HP_DanWei,HP_LastInPrice,HP_LastOutPrice) Values (2,N'百威啤酒','01',N'箱',96,96);"
            "Insert Into CK_HuoPin (HP_No,HP_Name,HPLB_ID,HP_DanWei,HP_LastInPrice,HP_LastOutPrice) Values (3,N'轩尼诗VSOP','0101',N'瓶',320,320);"
            "Insert Into CK_HuoPin (HP_No,HP_Name,HPLB_ID,HP_DanWei,HP_LastInPrice,HP_LastOutPrice) Values (4,N'生日蛋糕','02',N'个',88,88);"
            "Insert Into CK_HuoPin (HP_No,HP_Name,HPLB_ID,HP_DanWei,HP_LastInPrice,HP_LastOutPrice) Values (5,N'荧光棒','02',N'包',15,15);"
            "Insert Into CK_HuoPin (HP_No,HP_Name,HPLB_ID,HP_DanWei,HP_LastInPrice,HP_LastOutPrice) Values (6,N'彩带礼炮','02',N'个',25,25)"));
    specials::ensureSpecialFoodTable(connection);
    specials::ensureSpecialGoodsTable(connection);
    if (connection.query(QStringLiteral("Select Count(*) From SpecialFood")).at(0, 0).toInt() == 0 && catalogue.items.size() >= 5) {
        // The three dearest items are the high-end drinks, the two cheapest the atmosphere props.
        QVector<Item> byPrice = catalogue.items;
        std::sort(byPrice.begin(), byPrice.end(), [](const Item &a, const Item &b) { return a.price > b.price; });
        for (int i = 0; i < 3; ++i)
            connection.execute(QStringLiteral("Insert Into SpecialFood (SF_FoodNo,SF_FoodType) Values (%1,0)").arg(text(byPrice[i].no)));
        for (int i = 1; i <= 2; ++i)
            connection.execute(QStringLiteral("Insert Into SpecialFood (SF_FoodNo,SF_FoodType) Values (%1,1)")
                                   .arg(text(byPrice[byPrice.size() - i].no)));
    }
    if (connection.query(QStringLiteral("Select Count(*) From SpecialHuoPin")).at(0, 0).toInt() == 0)
        connection.execute(QStringLiteral("Insert Into SpecialHuoPin (SHP_HuoPinNo,SHP_HuoPinType) Values (4,0);"
                                          "Insert Into SpecialHuoPin (SHP_HuoPinNo,SHP_HuoPinType) Values (5,0);"
                                          "Insert Into SpecialHuoPin (SHP_HuoPinNo,SHP_HuoPinType) Values (6,0)"));

    const db::ResultSet goods = connection.query(QStringLiteral("Select HP_No,IsNull(HP_LastOutPrice,10) From CK_HuoPin Order By HP_No"));
    if (goods.rowCount() == 0)
        return 0;
    int id = connection.query(QStringLiteral("Select IsNull(Max(DJ_ID),0) From CK_DanJu")).at(0, 0).toInt();
    RowBatch documents(connection, QStringLiteral(
        "INSERT INTO CK_DanJu (DJ_ID, DJ_No, DJ_DanJuRiQi, DJ_DanJuLeiBie, DJ_DanJuLeiXing, DJ_FangXiang, DJ_JieZhuanBiaoZhi, "
        "DJ_CangKuNo, DJ_JingShouRen, DJ_ZhiDanRen, DJ_ShenHeBiaoZhi, DJ_ShenHeRen, DJ_ShenHeShiJian)"));
    RowBatch lines(connection, QStringLiteral("INSERT INTO CK_DanJuMingXi (DJ_ID, HP_No, DJMX_ShuLiang, DJMX_DanJia, DJMX_JinE)"));
    for (int day = 0; day < spec.days; ++day) {
        const QString dateText = spec.firstDay.addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
        const QString date = text(dateText);
        const int issues = draw.below(3);
        for (int n = 0; n <= issues; ++n) {
            const bool giveBack = n == issues && draw.chance(20); // now and then goods come back
            ++id;
            documents.add({QString::number(id), text(QStringLiteral("CK%1").arg(id, 6, 10, QLatin1Char('0'))), date, QStringLiteral("2"),
                           QStringLiteral("1"), giveBack ? QStringLiteral("1") : QStringLiteral("-1"), QStringLiteral("0"),
                           text(QStringLiteral("01")), text(QStringLiteral("仓管")), text(QStringLiteral("仓管")), QStringLiteral("1"),
                           text(QStringLiteral("财务")), text(dateText + QStringLiteral(" 18:00:00"))});
            const int count = giveBack ? 1 : 1 + draw.below(3);
            for (int k = 0; k < count; ++k) {
                const int row = draw.below(goods.rowCount());
                const double quantity = double(1 + draw.below(giveBack ? 2 : 6));
                const double price = goods.at(row, 1).toDouble();
                lines.add({QString::number(id), goods.at(row, 0).toString(), number(quantity), number(price), number(quantity * price)});
            }
        }
    }
    documents.flush();
    lines.flush();
    return documents.count();
}
// ---- end of the weekly analyses' rows

} // namespace

namespace {
// Managers' gifts and allowance raises of the generated days, written after the bills.
void AddManagerGiftsAndRaises(db::Connection &connection, const BusinessHistorySpec &spec, BusinessHistoryCounts &counts);

// Recomputes the cash commissions and the performance of every checked-out history bill dated
// from `first` to `last` (no bound when invalid), as "重新计算提成业绩" does; inside the caller's
// transaction. Answers how many bills.
int recalcHistoryBills(db::Connection &connection, const QDate &first, const QDate &last)
{
    QString where = QStringLiteral("(MT_State='O') And (MT_Date>=%1)").arg(text(first.toString(QStringLiteral("yyyy-MM-dd"))));
    if (last.isValid())
        where += QStringLiteral(" And (MT_Date<=%1)").arg(text(last.toString(QStringLiteral("yyyy-MM-dd"))));
    const db::ResultSet bills = connection.query(QStringLiteral("Select MT_ID From His_Master Where ") + where + QStringLiteral(" Order By MT_ID"));
    for (int row = 0; row < bills.rowCount(); ++row)
        RecalcBillCommissionsAndPerformance(connection, bills.at(row, 0).toString(), true);
    return bills.rowCount();
}
} // namespace

BusinessHistoryCounts GenerateBusinessHistory(db::Connection &connection, const BusinessHistorySpec &spec)
{
    const Catalogue catalogue = readCatalogue(connection);
    if (catalogue.rooms.isEmpty() || catalogue.items.isEmpty() || catalogue.payWays.isEmpty())
        return {};
    Draw draw(spec.seed);
    // Drinks sales draw from a stream of their own, so that the rows drawn above stay as they were.
    Draw drinks(spec.seed ^ 0x5A1E5u);
    BusinessHistoryCounts counts;

    RowBatch masters(connection, QStringLiteral(
        "INSERT INTO His_Master (MT_ID, R_No, MT_Date, MT_State, MT_LockFlag, MT_GuestName, MT_ManCount, MT_ReserveFlag, "
        "MT_ReserveClerkNo, MT_ReserveClerk, MT_ReserveClerks, MT_RewardClerk, MT_CheckInDateTime, MT_CheckOutDateTime, "
        "MT_CancelReserveClerk, MT_CancelReserveDateTime, MT_CancelCheckOutTimes, MT_ContinueConsume, MT_RoomMoneyMode, "
        "MT_LowLimitMoney, MT_WillPayRoomMoney, MT_TeHuiFlag, MT_FoodMoney, MT_FoodMoneyNotInLowlimit, MT_BuDiXiaoE, "
        "MT_DisRate, MT_DisMoney, MT_FreeMoney, MT_AutoFreeMoney, MT_ServiceMoney, MT_WillPayAfterRound, MT_PayedMoney, "
        "MT_PayedMoney_NoSum, MT_VipPayedOfZengSong, MT_VIP_YingYeShouRuE, MT_VIP_YeWuTiChengE, MT_TiChengFlag, "
        "MT_TiChengJinE, MT_TiChengRate, MT_TiXianJinE, MT_TiXianYongJin, MT_TaxTicketMoney, MT_FaPiaoShuiE, "
        "MT_WithTaxTicket, MT_IfVip)"));
    RowBatch lines(connection, QStringLiteral(
        "INSERT INTO His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_ReturnedQuantity, F_DisRate, "
        "F_IfPack, F_IfPackChild, F_AutoFreed, F_FreeType, F_FlowerFlag, F_SettleFlag, F_CXMT_TiXianFlag, F_InputTime, "
        "F_InputClerk, F_InputLocate, F_SaleXianChouE, F_DingFangXianChouE, F_VipPayedOfZengSong, F_HDTC_GongSi, "
        "F_CancelCheckOutTimes, F_SettleID, F_InputClerkNo)"));
    RowBatch salesmen(connection, QStringLiteral(
        "INSERT INTO MasterReserveClerks (MRC_MT_ID, MRC_ReserverClerkNo, MRC_ReserverClerk, MRC_BuMenName, MRC_MasterFlag, "
        "MRC_TiChengBiLi, MRC_AddClerk, MRC_AddDateTime)"));
    RowBatch cashOuts(connection, QStringLiteral(
        "INSERT INTO GongGuanTiXianDetail (GGTX_MasterID, GGTX_DangAnID, YHTX_GroupID, GGTX_JinE, GGTX_CancelFlag, "
        "GGTX_RegistClerk, GGTX_RegistDateTime, ggtx_GSJine)"));
    RowBatch recharges(connection, QStringLiteral(
        "INSERT INTO VIPCardDetail (VCD_ID, VCM_ID, VCD_Flag, VCD_SysDate, VCD_DateTime, VCD_FolioMasterID, VCD_Descript, "
        "VCD_CRMoney, VCD_IfWriteOff)"));
    RowBatch invoices(connection, QStringLiteral(
        "INSERT INTO TaxTicket (TT_MasterID, TT_No, TT_Money, TT_ShuiFei, TT_InputClerk, TT_InputTime, TT_CancelFlag)"));
    RowBatch authorisations(connection, QStringLiteral(
        "INSERT INTO AuthorizeLog (AL_SysDate, AL_DateTime, AL_OperateType, AL_OperaterClerkNo, AL_OperaterClerkName, "
        "AL_AuthorizeClerkNo, AL_AuthorizeClerkName, AL_MasterID, AL_RoomNo, AL_PcName, AL_Description)"));

    const int firstRecharge = 1 + connection.query(QStringLiteral("Select IsNull(Max(VCD_ID),0) From VIPCardDetail")).at(0, 0).toInt();
    const auto stamp = [](const QDateTime &at) { return text(at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))); };

    connection.beginTransaction(true);
    try {
        for (int day = 0; day < spec.days; ++day) {
            const QDate date = spec.firstDay.addDays(day);
            const QString dateText = date.toString(QStringLiteral("yyyy-MM-dd"));
            for (int k = 1; k <= spec.billsPerDay; ++k) {
                const QString id = QStringLiteral("H%1%2").arg(date.toString(QStringLiteral("yyyyMMdd"))).arg(k, 3, 10, QLatin1Char('0'));
                const QString room = draw.pick(catalogue.rooms);
                const int fate = draw.below(100);
                const QString state = fate < 2 ? QStringLiteral("C") : fate < 4 ? QStringLiteral("X") : QStringLiteral("O");
                const QDateTime checkIn = QDateTime(date, QTime(19, 0)).addSecs(60 * draw.below(360));
                const QDateTime checkOut = checkIn.addSecs(60 * (60 + draw.below(240)));
                const bool reserved = !catalogue.salesmen.isEmpty() && draw.chance(70);
                QVector<Person> bySalesmen;
                if (reserved) {
                    bySalesmen << draw.pick(catalogue.salesmen);
                    if (draw.chance(15) && catalogue.salesmen.size() > 1) {
                        const Person second = draw.pick(catalogue.salesmen);
                        if (second.id != bySalesmen.first().id)
                            bySalesmen << second;
                    }
                }
                QStringList names;
                for (const Person &p : bySalesmen)
                    names << p.name;

                QVector<Line> billLines;
                double food = 0, free = 0, autoFree = 0;
                if (state == QLatin1String("O")) {
                    const int itemCount = 9 + draw.below(5);
                    for (int n = 0; n < itemCount; ++n) {
                        const Item &item = draw.pick(catalogue.items);
                        Line line(item.no, item.name, u'N', item.price, double(1 + draw.below(3)));
                        line.disRate = draw.chance(10) ? 0.9 : 1.0;
                        // Drinks sales: a fifth of the items at the happy-hour price, each line by an order taker.
                        if (drinks.chance(20))
                            line.price = std::round(item.price * 0.8);
                        if (!catalogue.orderTakers.isEmpty())
                            line.inputClerkNo = drinks.pick(catalogue.orderTakers);
                        // Cash commissions come from the item settings when the bills are recomputed below; the
                        // draw that once set them is kept so that the rows drawn after stay as they were.
                        draw.below(100);
                        food += line.price * line.quantity * line.disRate;
                        billLines << line;
                    }
                    const int gifts = 1 + draw.below(3);
                    for (int n = 0; n < gifts; ++n) {
                        const Item &item = draw.pick(catalogue.items);
                        Line line(item.no, item.name, u'F', item.price, 1);
                        const int kind = draw.below(10);
                        line.autoFreed = kind < 3 ? 1 : 0;
                        line.freeType = kind == 9 ? 1 + draw.below(3) : 0;
                        (line.autoFreed ? autoFree : free) += line.price;
                        billLines << line;
                    }
                    if (!catalogue.flowers.isEmpty() && draw.chance(12)) {
                        const Item &flower = draw.pick(catalogue.flowers);
                        Line line(flower.no, flower.name, u'N', flower.price, double(1 + draw.below(2)));
                        line.flower = 1;
                        line.flowerCompany = std::floor(line.price * line.quantity * 0.4);
                        billLines << line;
                        const PayWayRow &way = draw.pick(catalogue.payWays);
                        Line pay(way.no, way.name, u'P', line.price * line.quantity, 1);
                        pay.flower = 1;
                        billLines << pay;
                    }
                    // One or two payments of the whole due; the member card pays partly from its gift money.
                    const double due = std::round(food);
                    const bool byCard = catalogue.memberCard && draw.chance(20);
                    const bool split = draw.chance(30);
                    double first = split ? std::round(due * 0.6) : due;
                    if (byCard) {
                        Line pay(QStringLiteral("02"), QStringLiteral("会员卡"), u'P', first, 1);
                        pay.vipGift = std::round(first * 0.2);
                        billLines << pay;
                    } else {
                        const PayWayRow &way = draw.pick(catalogue.payWays);
                        billLines << Line(way.no, way.name, u'P', first, 1);
                    }
                    if (split) {
                        const PayWayRow &way = draw.pick(catalogue.payWays);
                        billLines << Line(way.no, way.name, u'P', due - first, 1);
                    }
                }
                double paid = 0, cardPaid = 0, cardGift = 0;
                for (Line &line : billLines) {
                    line.inputTime = stamp(checkIn.addSecs(60 * (5 + draw.below(50))));
                    if (line.flag == u'P' && !line.flower) {
                        paid += line.price;
                        if (line.foodNo == QLatin1String("02")) {
                            cardPaid += line.price;
                            cardGift += line.vipGift;
                        }
                    }
                    lines.add({text(id), text(line.foodNo), text(line.name), text(QString(line.flag)), number(line.price),
                               number(line.quantity), QStringLiteral("0"), QString::number(line.disRate), QStringLiteral("0"),
                               QStringLiteral("0"), QString::number(line.autoFreed), QString::number(line.freeType),
                               QString::number(line.flower), QStringLiteral("1"), QStringLiteral("0"), line.inputTime,
                               text(QStringLiteral("收银")), text(QStringLiteral("收银台")), QStringLiteral("0"),
                               QStringLiteral("0"), number(line.vipGift), number(line.flowerCompany), QStringLiteral("0"),
                               // Each bill is settled once at the cashier's desk: its payment lines share
                               // a settlement number of the day (from 5001, clear of hand-written ones).
                               line.flag == u'P' ? QString::number(5000 + k) : QStringLiteral("NULL"),
                               line.flag == u'P'             ? text(QStringLiteral("S00"))
                               : line.inputClerkNo.isEmpty() ? QStringLiteral("NULL")
                                                             : text(line.inputClerkNo)});
                }
                const bool cancelled = state != QLatin1String("O");
                const double lowLimit = 200 + 100 * draw.below(5);
                const double service = cancelled ? 0 : 10 * draw.below(8);
                const bool invoiced = !cancelled && draw.chance(10);
                const double invoice = invoiced ? std::round(paid * 0.5) : 0;
                QStringList header{text(id), text(room), text(dateText), text(state), QStringLiteral("0"), text(QStringLiteral("客人")),
                                   QString::number(2 + draw.below(8)), reserved ? QStringLiteral("1") : QStringLiteral("0"),
                                   reserved ? text(bySalesmen.first().id) : QStringLiteral("NULL"),
                                   reserved ? text(bySalesmen.first().name) : QStringLiteral("NULL"),
                                   reserved ? text(names.join(u',')) : QStringLiteral("NULL"), QStringLiteral("NULL"),
                                   state == QLatin1String("C") ? QStringLiteral("NULL") : stamp(checkIn),
                                   cancelled ? QStringLiteral("NULL") : stamp(checkOut),
                                   cancelled ? text(QStringLiteral("收银")) : QStringLiteral("NULL"),
                                   cancelled ? stamp(checkIn.addSecs(600)) : QStringLiteral("NULL"),
                                   QString::number(draw.chance(3) ? 1 : 0), QString::number(draw.chance(5) ? 1 : 0),
                                   QStringLiteral("0"), number(lowLimit), QStringLiteral("0"), QString::number(draw.chance(5) ? 1 : 0),
                                   number(food), QStringLiteral("0"), number(food < lowLimit && !cancelled ? lowLimit - food : 0),
                                   QStringLiteral("1"), QStringLiteral("0"), number(free), number(autoFree), number(service),
                                   number(paid), number(paid), QStringLiteral("0"), number(cardGift), number(cardPaid - cardGift),
                                   number(cardPaid - cardGift), reserved ? QStringLiteral("1") : QStringLiteral("0"),
                                   // The performance and its ratio are worked out from the lines below.
                                   QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                   QStringLiteral("0"), number(invoice), number(invoice * 0.06), invoiced ? QStringLiteral("1") : QStringLiteral("0"),
                                   cardPaid > 0 ? QStringLiteral("1") : QStringLiteral("0")};
                masters.add(header);
                counts.lines += int(billLines.size());

                for (int s = 0; s < bySalesmen.size(); ++s)
                    salesmen.add({text(id), text(bySalesmen[s].id), text(bySalesmen[s].name), text(bySalesmen[s].department),
                                  s == 0 ? QStringLiteral("1") : QStringLiteral("0"), number(100.0 / double(bySalesmen.size())),
                                  text(QStringLiteral("收银")), stamp(checkIn)});
                if (!cancelled && !catalogue.hostesses.isEmpty() && draw.chance(20)) {
                    const int rows = 1 + draw.below(2);
                    for (int r = 0; r < rows; ++r)
                        cashOuts.add({text(id), text(draw.pick(catalogue.hostesses)), QString::number(k), number(100 * (1 + draw.below(5))),
                                      QStringLiteral("0"), text(QStringLiteral("收银")), stamp(checkOut), number(10 * (1 + draw.below(5)))});
                }
                if (!cancelled && !catalogue.cards.isEmpty() && draw.chance(8))
                    recharges.add({QString::number(firstRecharge + recharges.count()), QString::number(draw.pick(catalogue.cards)),
                                   text(QStringLiteral("C")), text(dateText), stamp(checkIn.addSecs(1200)), text(id),
                                   text(QStringLiteral("充值")), number(500 * (1 + draw.below(4))), QStringLiteral("0")});
                if (invoiced)
                    invoices.add({text(id), text(QStringLiteral("FP%1").arg(counts.bills + spec.firstInvoiceNo, 6, 10, QLatin1Char('0'))), number(invoice),
                                  number(invoice * 0.06), text(QStringLiteral("收银")), stamp(checkOut), QStringLiteral("0")});
                if (reserved && draw.chance(7))
                    authorisations.add({text(dateText), stamp(checkOut.addSecs(300)), text(QStringLiteral("改订位人")),
                                        text(QStringLiteral("D005")), text(QStringLiteral("公司前台")), text(bySalesmen.first().id),
                                        text(bySalesmen.first().name), text(id), text(room), text(QStringLiteral("CASH-01")),
                                        text(QStringLiteral("改订位人") + names.join(u','))});
                ++counts.bills;
            }
        }
        // Business summaries: the cases of every day besides the drawn bills.
        SummaryDayWriter summaryCases(connection, readSummaryCases(connection));
        for (int day = 0; day < spec.days; ++day)
            summaryCases.addDay(spec.firstDay.addDays(day), catalogue, recharges, firstRecharge);
        summaryCases.flush();
        counts.bills += summaryCases.bills();
        counts.lines += summaryCases.lines();

        for (RowBatch *batch : {&masters, &lines, &salesmen, &cashOuts, &recharges, &invoices, &authorisations})
            batch->flush();
        AddManagerGiftsAndRaises(connection, spec, counts);
        counts.bills += addOnAccountBills(connection, spec, catalogue, draw); // the weekly analyses' 挂账 bills
        addStockOuts(connection, spec, catalogue, draw); // the overall analysis's lists and stock-out costs
        // The cash commissions and performance of the checked-out bills, by the venue's own rules.
        recalcHistoryBills(connection, spec.firstDay, spec.firstDay.addDays(spec.days - 1));
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
    counts.salesmanRows = salesmen.count();
    counts.cashOuts = cashOuts.count();
    counts.recharges = recharges.count();
    counts.invoices = invoices.count();
    counts.authorisations = authorisations.count();
    return counts;
}

// ---- Managers' gifts and allowance raises (the past-gift query) ----------------------------
// Drawn from no random numbers, so the rows above stay what they were.
namespace {

struct Giver
{
    QString id;
    QString name;
};

// The day of the month a manager's gift month starts on (Ok_SysPara, default 1).
int giftResetDay(db::Connection &connection)
{
    const db::ResultSet rs = connection.query(
        QStringLiteral("Select SP_Value From Ok_SysPara Where SP_Name=N'经理赠送月限额清零日期'"));
    bool ok = false;
    const int day = rs.rowCount() > 0 ? rs.at(0, 0).toString().trimmed().toInt(&ok) : 1;
    return ok ? day : 1;
}

// The key of the gift month a date lies in, as the gift entry books a raise: a day before the
// reset day belongs to the month before ("20261", "202612").
QString giftMonthKey(const QDate &date, int resetDay)
{
    const QDate month = date.day() < resetDay ? date.addMonths(-1) : date;
    return QString::number(month.year()) + QString::number(month.month());
}

void AddManagerGiftsAndRaises(db::Connection &connection, const BusinessHistorySpec &spec, BusinessHistoryCounts &counts)
{
    QVector<Giver> givers;
    const db::ResultSet rs = connection.query(QStringLiteral(
        "Select DA.DA_ID, DA.DA_XingMing From RS_DangAn DA Inner Join Clerk C On C.C_No=DA.DA_ID"
        " Where (C.C_CanFree=1) And (DA.DA_RenShiZhuangTai=0) Order By DA.DA_ID"));
    for (int r = 0; r < rs.rowCount(); ++r)
        givers << Giver{rs.at(r, 0).toString(), rs.at(r, 1).toString()};
    if (givers.isEmpty() || spec.days <= 0)
        return;

    // The personal gifts of the generated bills, given by the managers in turn.
    QString giverNo = QStringLiteral("CASE F_ID % %1").arg(givers.size());
    QString giverName = giverNo;
    for (int g = 0; g < givers.size(); ++g) {
        giverNo += QStringLiteral(" WHEN %1 THEN %2").arg(g).arg(text(givers[g].id));
        giverName += QStringLiteral(" WHEN %1 THEN %2").arg(g).arg(text(givers[g].name));
    }
    const auto billId = [](const QDate &day, int k) {
        return text(QStringLiteral("H%1%2").arg(day.toString(QStringLiteral("yyyyMMdd"))).arg(k, 3, 10, QLatin1Char('0')));
    };
    const QString generated = QStringLiteral("(MT_ID BETWEEN %1 AND %2)")
                                  .arg(billId(spec.firstDay, 0), billId(spec.firstDay.addDays(spec.days - 1), 999));
    connection.executeNative(QStringLiteral("UPDATE His_Folio SET F_FreeClerkNo=%1 END, F_FreeClerkName=%2 END"
                                            " WHERE F_Flag='F' AND F_AutoFreed=0 AND F_FreeClerkNo IS NULL AND %3")
                                 .arg(giverNo, giverName, generated));
    counts.managerGifts = connection.query(QStringLiteral("Select Count(*) From His_Folio Where F_Flag='F' And F_AutoFreed=0 And ")
                                           + generated)
                              .at(0, 0)
                              .toInt();

    // Every manager's allowance is raised every ten days or so, now and then by stored wine
    // ("F"), and one raise in seven is cancelled.
    const int resetDay = giftResetDay(connection);
    RowBatch raises(connection, QStringLiteral(
        "INSERT INTO ClerkAddFree (C_No, CAF_Date, CAF_DateTime, CAF_ZhangQi, CAF_Money, CAF_Flag, CAF_OperaterClerk, "
        "CAF_Canceled, CAF_Note)"));
    for (int day = 0; day < spec.days; ++day) {
        const QDate date = spec.firstDay.addDays(day);
        for (int g = 0; g < givers.size(); ++g) {
            if ((day + 3 * g) % 10 != 0)
                continue;
            const bool storedWine = (day / 10 + g) % 3 == 2;
            raises.add({text(givers[g].id), text(date.toString(QStringLiteral("yyyy-MM-dd"))),
                        text(QDateTime(date, QTime(18, g)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))),
                        text(giftMonthKey(date, resetDay)), number(500 + 100 * ((day + g) % 4)),
                        text(storedWine ? QStringLiteral("F") : QStringLiteral("C")), text(QStringLiteral("财务经理")),
                        (day + g) % 7 == 0 ? QStringLiteral("1") : QStringLiteral("0"),
                        text(storedWine ? QStringLiteral("存酒赠送额度") : QStringLiteral("月度加额"))});
        }
    }
    raises.flush();
    counts.giftRaises = raises.count();
}

} // namespace
// --- Stock documents for the profit analysis ---

namespace {

struct StockGood
{
    int no;
    double price;
};

struct StockLine
{
    StockGood good;
    double quantity = 0;
};

// A small catalogue of stock goods when the database has none: two levels of categories (a
// category name with a quote among them) and a dozen goods.
int addStockCatalogue(db::Connection &connection)
{
    connection.execute(QStringLiteral(
        "Insert Into CK_HuoPinLeiBie (HPLB_ID, HPLB_Name, HPLB_ShangJiBianMa, HPLB_BianMaDengJi) Values "
        "('01', N'酒水', '', 1), ('0101', N'啤酒', '01', 2), ('0102', N'洋酒', '01', 2), ('0103', N'软饮', '01', 2), "
        "('02', N'小吃', '', 1), ('0201', N'果盘', '02', 2), ('0202', N'干果''零食', '02', 2), ('03', N'耗材', '', 1)"));
    const struct
    {
        const char *name;
        const char *category;
        const char *unit;
        double price;
    } goods[] = {{"青岛啤酒", "0101", "瓶", 4.5},  {"百威啤酒", "0101", "瓶", 6},    {"科罗娜", "0101", "瓶", 8},
                 {"芝华士12年", "0102", "瓶", 168}, {"轩尼诗VSOP", "0102", "瓶", 298}, {"绿茶", "0103", "瓶", 2.5},
                 {"红牛", "0103", "罐", 4},        {"西瓜", "0201", "个", 15},      {"进口提子", "0201", "斤", 22},
                 {"开心果", "0202", "包", 12},      {"薯片", "0202", "包", 5},       {"纸巾", "03", "箱", 35}};
    RowBatch rows(connection, QStringLiteral(
        "INSERT INTO CK_HuoPin (HP_No, HP_Name, HP_ZhuJiMa, HPLB_ID, HP_DanWei, HP_LastInPrice, HP_LastOutPrice)"));
    int no = 0;
    for (const auto &good : goods) {
        ++no;
        rows.add({QString::number(no), text(QString::fromUtf8(good.name)), text(QStringLiteral("HP%1").arg(no, 2, 10, QLatin1Char('0'))),
                  text(QString::fromLatin1(good.category)), text(QString::fromUtf8(good.unit)), number(good.price),
                  number(good.price * 1.1)});
    }
    rows.flush();
    return no;
}

} // namespace

StockHistoryCounts GenerateStockHistory(db::Connection &connection, const BusinessHistorySpec &spec)
{
    StockHistoryCounts counts;
    connection.beginTransaction(true);
    try {
        if (connection.query(QStringLiteral("Select Count(*) From CK_HuoPin")).at(0, 0).toInt() == 0)
            counts.goods = addStockCatalogue(connection);
        QVector<StockGood> goods;
        const db::ResultSet rs = connection.query(QStringLiteral("Select HP_No, IsNull(HP_LastInPrice,0) From CK_HuoPin Order By HP_No"));
        for (int r = 0; r < rs.rowCount(); ++r)
            goods << StockGood{rs.at(r, 0).toInt(), qMax(1.0, rs.at(r, 1).toDouble())};
        if (goods.isEmpty()) {
            connection.commit();
            return counts;
        }
        const int firstDocument = 1 + connection.query(QStringLiteral("Select IsNull(Max(DJ_ID),0) From CK_DanJu")).at(0, 0).toInt();
        const int firstLine = 1 + connection.query(QStringLiteral("Select IsNull(Max(DJMX_ID),0) From CK_DanJuMingXi")).at(0, 0).toInt();
        RowBatch documents(connection, QStringLiteral(
            "INSERT INTO CK_DanJu (DJ_ID, DJ_No, DJ_DanJuHao, DJ_DanJuRiQi, DJ_DanJuLeiBie, DJ_DanJuLeiXing, DJ_FangXiang, "
            "DJ_JieZhuanBiaoZhi, DJ_CangKuNo, DJ_ChuPinDianNo, DJ_LingYongBuMenBianHao, DJ_JingShouRen, DJ_ZhiDanRen, "
            "DJ_ZhiDanShiJian, DJ_ShenHeBiaoZhi, DJ_ShenHeRen, DJ_ShenHeShiJian)"));
        RowBatch lines(connection, QStringLiteral(
            "INSERT INTO CK_DanJuMingXi (DJMX_ID, DJ_ID, HP_No, DJMX_ShuLiang, DJMX_DanJia, DJMX_JinE, DJMX_XS)"));
        Draw draw(spec.seed ^ 0x5170C4u);
        const QString bar = QStringLiteral("01");
        // One document of `stockLines`: at the warehouse "01", the transfers between it and the bar,
        // and the bar's sales at the bar alone.
        const auto addDocument = [&](const QDate &date, int category, int direction, const QVector<StockLine> &stockLines) {
            const int id = firstDocument + documents.count();
            const QString dateText = date.toString(QStringLiteral("yyyy-MM-dd"));
            documents.add({QString::number(id), text(QStringLiteral("DJ%1").arg(id, 6, 10, QLatin1Char('0'))),
                           text(QStringLiteral("No%1%2").arg(date.toString(QStringLiteral("MMdd"))).arg(id % 100, 2, 10, QLatin1Char('0'))),
                           text(dateText), QString::number(category), QStringLiteral("1"), QString::number(direction), QStringLiteral("0"),
                           category == 4 ? QStringLiteral("NULL") : text(QStringLiteral("01")),
                           category == 3 || category == 4 ? text(bar) : QStringLiteral("NULL"),
                           category == 2 ? text(draw.chance(50) ? QStringLiteral("0102") : QStringLiteral("0301")) : QStringLiteral("NULL"),
                           text(QStringLiteral("库管")), text(QStringLiteral("库管")), text(dateText + QStringLiteral(" 15:00:00")),
                           QStringLiteral("1"), text(QStringLiteral("财务")), text(dateText + QStringLiteral(" 18:00:00"))});
            for (const StockLine &line : stockLines) {
                if (line.quantity <= 0)
                    continue;
                lines.add({QString::number(firstLine + lines.count()), QString::number(id), QString::number(line.good.no),
                           number(line.quantity), number(line.good.price), number(line.quantity * line.good.price),
                           category == 4 ? number(line.quantity) : QStringLiteral("0")});
            }
        };
        // Deliveries come by the case, the departments draw a day's stock by the half dozen, the bar
        // the night's bottles.
        const auto drawLines = [&](int category, int lineCount) {
            QVector<StockLine> drawn;
            for (int n = 0; n < lineCount; ++n) {
                const StockGood &good = draw.pick(goods);
                drawn << StockLine{good, double(category == 1 ? 24 * (1 + draw.below(10))
                                                : category == 3 ? 1 + draw.below(12) : 6 * (1 + draw.below(20)))};
            }
            return drawn;
        };
        for (int day = 0; day < spec.days; ++day) {
            const QDate date = spec.firstDay.addDays(day);
            if (date.dayOfWeek() == Qt::Monday)
                addDocument(date, 1, 1, drawLines(1, 6)); // a delivery: no cost until it leaves the warehouse
            // Stock-outs: issued (direction -1), now and then one given back (+1).
            const int issues = 1 + draw.below(3);
            for (int n = 0; n < issues; ++n)
                addDocument(date, 2, -1, drawLines(2, 2 + draw.below(4)));
            if (draw.chance(25))
                addDocument(date, 2, 1, drawLines(2, 1));
            // The bar draws the night's bottles (+1), now and then sends some of one back (-1), and
            // sells the rest that night: it keeps no more than its shelves hold.
            QVector<StockLine> night = drawLines(3, 2 + draw.below(4));
            addDocument(date, 3, 1, night);
            if (draw.chance(20)) {
                StockLine back = night.first();
                back.quantity = 1 + draw.below(int(back.quantity));
                night.first().quantity -= back.quantity;
                addDocument(date, 3, -1, {back});
            }
            addDocument(date, 4, -1, night);
        }
        documents.flush();
        lines.flush();
        connection.commit();
        counts.documents = documents.count();
        counts.lines = lines.count();
    } catch (...) {
        connection.rollback();
        throw;
    }
    return counts;
}

// --- Nights by the hour (time-slot and guest-flow analyses) ---

namespace {

struct NightItem
{
    QString no;
    QString name;
    double price = 0;
};

} // namespace

NightHistoryCounts GenerateNightHistory(db::Connection &connection, const BusinessHistorySpec &spec)
{
    NightHistoryCounts counts;
    QVector<QString> rooms;
    db::ResultSet rs = connection.query(QStringLiteral("Select R_No From OK_Room Order By R_No"));
    for (int r = 0; r < rs.rowCount(); ++r)
        rooms << rs.at(r, 0).toString();
    if (rooms.isEmpty())
        return counts;
    QVector<int> cards;
    rs = connection.query(QStringLiteral("Select VCM_ID From VIPCardMaster Order By VCM_ID"));
    for (int r = 0; r < rs.rowCount(); ++r)
        cards << rs.at(r, 0).toInt();

    connection.beginTransaction(true);
    try {
        connection.execute(QStringLiteral("Update Food Set FD_NetPrice=Round(IsNull(FD_Price1,0)*0.45,0) Where FD_NetPrice Is Null"));
        if (connection.query(QStringLiteral("Select Count(*) From Food Where FD_WineType=4")).at(0, 0).toInt() == 0)
            connection.execute(QStringLiteral(
                "Insert Into Food (FD_No, FT_No, FD_Name, FD_Monad, FD_Price1, FD_FreePrice, FD_WineType, FD_IfPack, FD_IfFlowerItem, "
                "FD_CanDiscount, FD_IfUsed, FD_NetPrice) Values (N'020009', N'02', N'酩悦香槟', N'瓶', 1580, 1580, 4, 0, 0, 1, 1, 700)"));
        // Items by kind of drink (0: no drink), and the packages.
        QVector<QVector<NightItem>> kinds(5);
        rs = connection.query(QStringLiteral("Select FD_No, FD_Name, IsNull(FD_Price1,0), IsNull(FD_WineType,0) From Food "
                                             "Where FD_IfUsed=1 And IsNull(FD_IfPack,0)=0 And IsNull(FD_IfFlowerItem,0)=0 Order By FD_No"));
        for (int r = 0; r < rs.rowCount(); ++r) {
            const int kind = qBound(0, rs.at(r, 3).toInt(), 4);
            kinds[kind] << NightItem{rs.at(r, 0).toString(), rs.at(r, 1).toString(), qMax(5.0, rs.at(r, 2).toDouble())};
        }
        QVector<NightItem> packages;
        rs = connection.query(QStringLiteral("Select FD_No, FD_Name, IsNull(FD_Price1,0) From Food Where FD_IfUsed=1 And FD_IfPack=1 Order By FD_No"));
        for (int r = 0; r < rs.rowCount(); ++r)
            packages << NightItem{rs.at(r, 0).toString(), rs.at(r, 1).toString(), rs.at(r, 2).toDouble()};
        const int firstTopUp = 1 + connection.query(QStringLiteral("Select IsNull(Max(VCD_ID),0) From VIPCardDetail")).at(0, 0).toInt();

        RowBatch masters(connection, QStringLiteral(
            "INSERT INTO His_Master (MT_ID, R_No, MT_Date, MT_State, MT_ReserveFlag, MT_ReserveDateTime, MT_CheckInDateTime, "
            "MT_CheckOutDateTime, MT_ContinueConsume, MT_FoodMoney, MT_FreeMoney, MT_AutoFreeMoney, MT_DisRate, MT_DisMoney, "
            "MT_WillPayAfterRound, MT_PayedMoney, MT_PayedMoney_NoSum, MT_TiChengJinE)"));
        RowBatch lines(connection, QStringLiteral(
            "INSERT INTO His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_ReturnedQuantity, F_DisRate, F_IfPack, "
            "F_IfPackChild, F_AutoFreed, F_FreeType, F_FlowerFlag, F_SettleFlag, F_CXMT_TiXianFlag, F_InputTime, F_InputClerk)"));
        RowBatch topUps(connection, QStringLiteral(
            "INSERT INTO VIPCardDetail (VCD_ID, VCM_ID, VCD_Flag, VCD_SysDate, VCD_DateTime, VCD_Descript, VCD_CRMoney, VCD_IfWriteOff)"));
        Draw draw(spec.seed ^ 0x5A17u);
        const auto stamp = [](const QDateTime &at) { return text(at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))); };
        const int billsPerNight = qMax(1, spec.billsPerDay / 4);
        for (int day = 0; day < spec.days; ++day) {
            const QDate date = spec.firstDay.addDays(day);
            const QString dateText = date.toString(QStringLiteral("yyyy-MM-dd"));
            for (int k = 1; k <= billsPerNight; ++k) {
                const QString id = QStringLiteral("N%1%2").arg(date.toString(QStringLiteral("yyyyMMdd"))).arg(k, 3, 10, QLatin1Char('0'));
                const QDateTime checkIn = QDateTime(date, QTime(20, 0)).addSecs(60 * draw.below(8 * 60));
                const QDateTime checkOut = checkIn.addSecs(60 * (60 + draw.below(180)));
                const bool reserved = draw.chance(40);
                struct NightLine
                {
                    QString no, name;
                    QChar flag;
                    double price, quantity;
                    int packChild, pack;
                };
                QVector<NightLine> billLines;
                // What the room drinks: one kind, two kinds, a package, or no drink at all.
                const int profile = draw.below(8);
                QVector<int> drinkKinds;
                if (profile < 4)
                    drinkKinds << 1 + profile;
                else if (profile < 6)
                    drinkKinds << 1 + draw.below(4) << 1 + draw.below(4);
                for (int kind : drinkKinds) {
                    if (kinds[kind].isEmpty())
                        continue;
                    const NightItem &item = draw.pick(kinds[kind]);
                    billLines << NightLine{item.no, item.name, u'N', item.price, double(1 + draw.below(kind == 3 ? 12 : 2)), 0, 0};
                }
                if (profile == 6 && !packages.isEmpty()) {
                    const NightItem &package = draw.pick(packages);
                    billLines << NightLine{package.no, package.name, u'N', package.price, 1, 0, 1};
                    if (!kinds[3].isEmpty()) {
                        const NightItem &beer = draw.pick(kinds[3]);
                        billLines << NightLine{beer.no, beer.name, u'N', 0, 12, 1, 0};
                    }
                }
                if (!kinds[0].isEmpty() && (profile == 7 || draw.chance(60))) {
                    const NightItem &snack = draw.pick(kinds[0]);
                    billLines << NightLine{snack.no, snack.name, u'N', snack.price, double(1 + draw.below(3)), 0, 0};
                }
                double due = 0;
                for (const NightLine &line : billLines)
                    due += line.price * line.quantity;
                // Paid in cash, by member card, by both, or as a free bill ("06", no revenue); a few unpaid.
                const int how = draw.below(20);
                if (due > 0 && how < 19) {
                    if (how < 8) {
                        billLines << NightLine{QStringLiteral("01"), QStringLiteral("现金"), u'P', due, 1, 0, 0};
                    } else if (how < 13) {
                        billLines << NightLine{QStringLiteral("02"), QStringLiteral("会员卡"), u'P', due, 1, 0, 0};
                    } else if (how < 17) {
                        const double first = std::round(due * 0.5);
                        billLines << NightLine{QStringLiteral("01"), QStringLiteral("现金"), u'P', first, 1, 0, 0};
                        billLines << NightLine{QStringLiteral("02"), QStringLiteral("会员卡"), u'P', due - first, 1, 0, 0};
                    } else {
                        billLines << NightLine{QStringLiteral("06"), QStringLiteral("免单"), u'P', due, 1, 0, 0};
                    }
                }
                double paid = 0, notSum = 0;
                const int stay = int(checkIn.secsTo(checkOut) / 60);
                for (const NightLine &line : billLines) {
                    // Drinks come over the stay; payments near its end.
                    const QDateTime at = line.flag == u'P' ? checkOut.addSecs(-300) : checkIn.addSecs(60 * (5 + draw.below(qMax(1, stay - 10))));
                    if (line.flag == u'P')
                        (line.no == QLatin1String("06") ? notSum : paid) += line.price;
                    lines.add({text(id), text(line.no), text(line.name), text(QString(line.flag)), number(line.price), number(line.quantity),
                               QStringLiteral("0"), QStringLiteral("1"), QString::number(line.pack), QString::number(line.packChild),
                               QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
                               stamp(at), text(QStringLiteral("收银"))});
                }
                counts.lines += int(billLines.size());
                masters.add({text(id), text(draw.pick(rooms)), text(dateText), text(QStringLiteral("O")),
                             reserved ? QStringLiteral("1") : QStringLiteral("0"),
                             reserved ? stamp(checkIn.addSecs(-60 * (30 + draw.below(120)))) : QStringLiteral("NULL"), stamp(checkIn),
                             stamp(checkOut), QStringLiteral("0"), number(due), QStringLiteral("0"), QStringLiteral("0"),
                             QStringLiteral("1"), QStringLiteral("0"), number(due), number(paid + notSum), number(notSum),
                             QStringLiteral("0")});
                ++counts.bills;
            }
            for (int t = 0; t < 6 && !cards.isEmpty(); ++t)
                topUps.add({QString::number(firstTopUp + topUps.count()), QString::number(draw.pick(cards)), text(QStringLiteral("C")),
                            text(dateText), stamp(QDateTime(date, QTime(8, 0)).addSecs(60 * draw.below(24 * 60))),
                            text(QStringLiteral("充值")), number(500 * (1 + draw.below(4))), QStringLiteral("0")});
        }
        for (RowBatch *batch : {&masters, &lines, &topUps})
            batch->flush();
        connection.commit();
        counts.topUps = topUps.count();
    } catch (...) {
        connection.rollback();
        throw;
    }
    return counts;
}

// --- Special item lists of the drinks statistics and the overall analysis ---

namespace {

QStringList firstColumn(db::Connection &connection, const QString &sql)
{
    QStringList values;
    const db::ResultSet rs = connection.query(sql);
    for (int row = 0; row < rs.rowCount(); ++row)
        values << rs.at(row, 0).toString();
    return values;
}

// A goods catalogue of a few categories (two levels) for a database that has none.
int addGoodsCatalogue(db::Connection &connection)
{
    connection.execute(QStringLiteral(
        "Insert Into CK_HuoPinLeiBie (HPLB_ID, HPLB_Name, HPLB_ShangJiBianMa, HPLB_BianMaDengJi) Values "
        "('01', N'酒水', '', 1), ('0101', N'洋酒', '01', 2), ('0102', N'啤酒', '01', 2), ('010201', N'进口啤酒', '0102', 3),"
        " ('02', N'小吃原料', '', 1), ('03', N'活动礼品', '', 1), ('0301', N'气氛用品', '03', 2)"));
    const QStringList goods = {
        QStringLiteral("(1, N'芝华士12年', '0101', N'芝华士', N'瓶', '700ml', 520)"),
        QStringLiteral("(2, N'轩尼诗VSOP', '0101', N'轩尼诗', N'瓶', '700ml', 760)"),
        QStringLiteral("(3, N'青岛啤酒', '0102', N'青岛', N'箱', '24x330ml', 96)"),
        QStringLiteral("(4, N'科罗娜', '010201', N'科罗娜', N'箱', '24x355ml', 210)"),
        QStringLiteral("(5, N'开心果', '02', N'无', N'包', '500g', 45)"),
        QStringLiteral("(6, N'毛绒公仔', '03', N'无', N'个', N'大号', 35)"),
        QStringLiteral("(7, N'荧光棒', '0301', N'无', N'盒', N'100支', 28)"),
        QStringLiteral("(8, N'礼花筒', '0301', N'无', N'支', '60cm', 12)"),
        QStringLiteral("(9, N'生日蛋糕券', '03', N'无', N'张', N'8寸', 80)"),
    };
    connection.execute(QStringLiteral("Insert Into CK_HuoPin (HP_No, HP_Name, HPLB_ID, HP_PinPai, HP_DanWei, HP_GuiGe, "
                                      "HP_LastInPrice) Values ")
                       + goods.join(u','));
    return int(goods.size());
}

} // namespace

SpecialListCounts AddSpecialItemLists(db::Connection &connection)
{
    SpecialListCounts counts;
    specials::ensureSpecialFoodTable(connection);
    specials::ensureSpecialGoodsTable(connection);
    if (connection.query(QStringLiteral("Select Count(*) From CK_HuoPin")).at(0, 0).toInt() == 0)
        counts.goods = addGoodsCatalogue(connection);
    counts.highEndDrinks = specials::addSpecialFoods(
        connection, specials::HighEndDrinks,
        firstColumn(connection, QStringLiteral("Select Top 7 FD_No From Food Where FD_IfUsed=1 And FD_WineType In (1,2) "
                                               "Order By FD_Price1 Desc, FD_No")));
    counts.atmosphereProps = specials::addSpecialFoods(
        connection, specials::AtmosphereProps,
        firstColumn(connection, QStringLiteral("Select Top 7 FD_No From Food Where FD_IfUsed=1 And IsNull(FD_WineType,0)=0 "
                                               "And IsNull(FD_IfPack,0)=0 Order By FD_No")));
    counts.activityGoods = specials::addSpecialGoods(
        connection, specials::ActivityGoods,
        firstColumn(connection, QStringLiteral("Select Top 8 HP_No From CK_HuoPin Where HPLB_ID Like '03%' Or HPLB_ID In "
                                               "(Select HPLB_ID From CK_HuoPinLeiBie Where HPLB_Name Like N'%活动%') Order By HP_No")));
    return counts;
}

// --- Performance by the venue's own rules ---

int SettleHistoryPerformance(db::Connection &connection, const QDate &firstDay)
{
    connection.beginTransaction(true);
    try {
        const int bills = recalcHistoryBills(connection, firstDay, QDate());
        connection.commit();
        return bills;
    } catch (...) {
        connection.rollback();
        throw;
    }
}
