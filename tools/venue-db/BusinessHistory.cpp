#include "BusinessHistory.h"

#include "db/Connection.h"
#include "db/SqlQuote.h"

#include <QDateTime>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <cmath>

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

// Rows of one table, written a few hundred at a time as multi-row inserts.
class RowBatch
{
public:
    RowBatch(db::Connection &connection, QString head)
        : m_connection(connection)
        , m_head(std::move(head))
    {
    }
    ~RowBatch() = default;

    void add(const QStringList &values)
    {
        m_rows << u'(' + values.join(u',') + u')';
        ++m_count;
        if (m_rows.size() >= 400)
            flush();
    }
    void flush()
    {
        if (m_rows.isEmpty())
            return;
        m_connection.executeNative(m_head + QStringLiteral(" VALUES ") + m_rows.join(u','));
        m_rows.clear();
    }
    int count() const { return m_count; }

private:
    db::Connection &m_connection;
    QString m_head;
    QStringList m_rows;
    int m_count = 0;
};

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
    double cashCommission = 0;
    double vipGift = 0;
    double flowerCompany = 0;
    QString inputTime;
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
    connection.execute(QStringLiteral(" IF NOT exists(SELECT name FROM syscolumns WHERE id = object_id('SpecialFood'))"
                                      " create TABLE SpecialFood (SF_ID numeric(12) identity not null,"
                                      " SF_FoodNo varchar(6) not null, SF_FoodType tinyint not null,"
                                      " constraint PK_SpecialFood primary key nonclustered (SF_ID))"));
    connection.execute(QStringLiteral(" IF NOT exists(SELECT name FROM syscolumns WHERE id = object_id('SpecialHuoPin'))"
                                      " create TABLE SpecialHuoPin (SHP_ID numeric(12) identity not null,"
                                      " SHP_HuoPinNo int not null, SHP_HuoPinType tinyint not null,"
                                      " constraint PK_SpecialHuoPin primary key nonclustered (SHP_ID))"));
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
        "DJ_CangKuNo, DJ_JingShouRen, DJ_ZhiDanRen, DJ_ShenHeBiaoZhi)"));
    RowBatch lines(connection, QStringLiteral("INSERT INTO CK_DanJuMingXi (DJ_ID, HP_No, DJMX_ShuLiang, DJMX_DanJia, DJMX_JinE)"));
    for (int day = 0; day < spec.days; ++day) {
        const QString date = text(spec.firstDay.addDays(day).toString(QStringLiteral("yyyy-MM-dd")));
        const int issues = draw.below(3);
        for (int n = 0; n <= issues; ++n) {
            const bool giveBack = n == issues && draw.chance(20); // now and then goods come back
            ++id;
            documents.add({QString::number(id), text(QStringLiteral("CK%1").arg(id, 6, 10, QLatin1Char('0'))), date, QStringLiteral("2"),
                           QStringLiteral("1"), giveBack ? QStringLiteral("1") : QStringLiteral("-1"), QStringLiteral("0"),
                           text(QStringLiteral("01")), text(QStringLiteral("仓管")), text(QStringLiteral("仓管")), QStringLiteral("1")});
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

BusinessHistoryCounts GenerateBusinessHistory(db::Connection &connection, const BusinessHistorySpec &spec)
{
    const Catalogue catalogue = readCatalogue(connection);
    if (catalogue.rooms.isEmpty() || catalogue.items.isEmpty() || catalogue.payWays.isEmpty())
        return {};
    Draw draw(spec.seed);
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
                        line.cashCommission = draw.chance(20) ? 5 * line.quantity : 0;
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
                               text(QStringLiteral("收银")), text(QStringLiteral("收银台")), number(line.cashCommission),
                               QStringLiteral("0"), number(line.vipGift), number(line.flowerCompany), QStringLiteral("0"),
                               // Each bill is settled once at the cashier's desk: its payment lines share
                               // a settlement number of the day (from 5001, clear of hand-written ones).
                               line.flag == u'P' ? QString::number(5000 + k) : QStringLiteral("NULL"),
                               line.flag == u'P' ? text(QStringLiteral("S00")) : QStringLiteral("NULL")});
                }
                const bool cancelled = state != QLatin1String("O");
                const double lowLimit = 200 + 100 * draw.below(5);
                const double service = cancelled ? 0 : 10 * draw.below(8);
                const bool invoiced = !cancelled && draw.chance(10);
                const double invoice = invoiced ? std::round(paid * 0.5) : 0;
                const double commission = cancelled ? 0 : std::round((paid - cardGift) * 0.8);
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
                                   number(reserved ? commission : 0), QStringLiteral("0.8"), QStringLiteral("0"),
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
                    invoices.add({text(id), text(QStringLiteral("FP%1").arg(counts.bills + 1, 6, 10, QLatin1Char('0'))), number(invoice),
                                  number(invoice * 0.06), text(QStringLiteral("收银")), stamp(checkOut), QStringLiteral("0")});
                if (reserved && draw.chance(7))
                    authorisations.add({text(dateText), stamp(checkOut.addSecs(300)), text(QStringLiteral("改订位人")),
                                        text(QStringLiteral("D005")), text(QStringLiteral("公司前台")), text(bySalesmen.first().id),
                                        text(bySalesmen.first().name), text(id), text(room), text(QStringLiteral("CASH-01")),
                                        text(QStringLiteral("改订位人") + names.join(u','))});
                ++counts.bills;
            }
        }
        for (RowBatch *batch : {&masters, &lines, &salesmen, &cashOuts, &recharges, &invoices, &authorisations})
            batch->flush();
        counts.bills += addOnAccountBills(connection, spec, catalogue, draw); // the weekly analyses' 挂账 bills
        addStockOuts(connection, spec, catalogue, draw); // the overall analysis's lists and stock-out costs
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
