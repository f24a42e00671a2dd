#include "StockQueryData.h"

#include "db/Schema.h"
#include "stock/StockBalance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

namespace {

// Raise it whenever the generator changes, so that the cached file is built afresh.
constexpr int StockGeneratorVersion = 2;

QString stockCacheFileName()
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (const QString &script : db::Schema::scripts()) {
        QFile file(script);
        if (file.open(QIODevice::ReadOnly))
            digest.addData(file.readAll());
    }
    return QStringLiteral("stock-v%1-%2.db").arg(StockGeneratorVersion).arg(QString::fromLatin1(digest.result().toHex().left(12)));
}

// Multi-row inserts of one table.
class Rows
{
public:
    Rows(db::Connection &connection, QString head) : m_connection(connection), m_head(std::move(head)) {}
    ~Rows() { flush(); }
    void add(const QString &values)
    {
        m_rows << values;
        ++m_count;
        if (m_rows.size() >= 500)
            flush();
    }
    void flush()
    {
        if (!m_rows.isEmpty())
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

struct Counts
{
    int documents = 0;
    int lines = 0;
};

void fillReferences(db::Connection &c)
{
    c.executeNative(QStringLiteral("INSERT INTO CK_CangKu (CK_No, CK_Name) VALUES ('01', '主仓库'), ('02', '酒水库')"));
    c.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6) "
        "INSERT INTO PrintFoodSet (PFS_No, PFS_Name, PFS_WithStore) SELECT 'B' || i, '吧台' || i, 1 FROM n"));
    c.executeNative(QStringLiteral("INSERT INTO PrintFoodSet (PFS_No, PFS_Name, PFS_WithStore) VALUES ('K1', '厨房', 0)"));
    c.executeNative(QStringLiteral("INSERT INTO CK_RuKuDanLeiXing (RKDLX_ID, RKDLX_Name) VALUES (1, '采购入库'), (2, '退货')"));
    c.executeNative(QStringLiteral("INSERT INTO CK_ChuKuDanLeiXing (CKDLX_ID, CKDLX_Name) VALUES (1, '领用')"));
    c.executeNative(QStringLiteral("INSERT INTO CK_GongYingShang (GYS_ID, GYS_Name, GYS_ZhuJiMa) VALUES (1, '供应商一', 'G1'), (2, '供应商二', 'G2')"));
    // Categories: 4 top, 4 × 5 second, 20 × 3 third level.
    c.executeNative(QStringLiteral(
        "WITH RECURSIVE a(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM a WHERE i < 4), b(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM b WHERE j < 5), "
        "d(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM d WHERE k < 3) "
        "INSERT INTO CK_HuoPinLeiBie (HPLB_ID, HPLB_Name, HPLB_ShangJiBianMa, HPLB_BianMaDengJi) "
        "SELECT printf('%02d', i), '大类' || i, '', 1 FROM a "
        "UNION ALL SELECT printf('%02d%02d', i, j), '中类' || i || j, printf('%02d', i), 2 FROM a, b "
        "UNION ALL SELECT printf('%02d%02d%02d', i, j, k), '小类' || i || j || k, printf('%02d%02d', i, j), 3 FROM a, b, d"));
    c.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO CK_HuoPin (HP_No, HP_Name, HP_ZhuJiMa, HPLB_ID, HP_DanWei, HP_GuiGe, HP_LastInPrice, HP_LastOutPrice) "
        "SELECT i, '货品' || i, printf('HP%04d', i), printf('%02d%02d%02d', 1 + i % 4, 1 + (i / 4) % 5, 1 + (i / 20) % 3), '瓶', '500ml', "
        "5 + i % 200, 5 + i % 200 FROM n")
                        .arg(StockQueryVenue::Goods));
    c.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO Food (FD_No, FD_Name, FD_WineType, FD_WaveInterFaceMode, FD_WaveInterFaceCode) "
        "SELECT printf('%06d', i), '酒水' || i, 1, 0, CAST(i * 3 AS TEXT) FROM n")
                        .arg(StockQueryVenue::Drinks));
}

Counts fillDocuments(db::Connection &c)
{
    Counts counts;
    Rows documents(c, QStringLiteral("INSERT INTO CK_DanJu (DJ_ID, DJ_No, DJ_DanJuHao, DJ_DanJuRiQi, DJ_DanJuLeiBie, DJ_DanJuLeiXing, DJ_FangXiang,"
                                     " DJ_JieZhuanBiaoZhi, DJ_CangKuNo, DJ_ChuPinDianNo, DJ_GongYingShangID, DJ_LingYongBuMenBianHao,"
                                     " DJ_JingShouRen, DJ_ShenHeBiaoZhi)"));
    Rows lines(c, QStringLiteral("INSERT INTO CK_DanJuMingXi (DJMX_ID, DJ_ID, HP_No, DJMX_ShuLiang, DJMX_DanJia, DJMX_JinE, DJMX_XS, DJMX_DH,"
                                 " DJMX_TCP, DJMX_LS, DJMX_ZS)"));
    int id = 0;
    int line = 0;
    unsigned state = 12345u;
    const auto next = [&state](int n) {
        state = state * 1103515245u + 12345u;
        return int((state >> 8) % unsigned(n));
    };
    const auto add = [&](const QDate &date, int category, int type, int direction, const QString &warehouse, const QString &outlet,
                         int lineCount, bool drinksOnly) {
        ++id;
        documents.add(QStringLiteral("(%1, 'DJ%1', 'P%1', '%2', %3, %4, %5, 0, %6, %7, %8, %9, '库管', %10)")
                          .arg(id)
                          .arg(date.toString(Qt::ISODate))
                          .arg(category)
                          .arg(type > 0 ? QString::number(type) : QStringLiteral("NULL"))
                          .arg(direction)
                          .arg(warehouse.isEmpty() ? QStringLiteral("NULL") : u'\'' + warehouse + u'\'')
                          .arg(outlet.isEmpty() ? QStringLiteral("''") : u'\'' + outlet + u'\'')
                          .arg(category == 1 || category == 6 ? QStringLiteral("1") : QStringLiteral("NULL"))
                          .arg(category == 2 ? QStringLiteral("'0101'") : QStringLiteral("NULL"))
                          .arg(next(20) == 0 ? 0 : 1));
        for (int l = 0; l < lineCount; ++l) {
            ++line;
            const int good = drinksOnly ? 3 * (1 + next(StockQueryVenue::Drinks)) : 1 + next(StockQueryVenue::Goods);
            const int quantity = 1 + next(12);
            const int price = 5 + good % 200;
            lines.add(QStringLiteral("(%1, %2, %3, %4, %5, %6, %7, 0, 0, %8, %9)")
                          .arg(line)
                          .arg(id)
                          .arg(good)
                          .arg(quantity)
                          .arg(price)
                          .arg(quantity * price)
                          .arg(category == 4 ? quantity - quantity / 4 : 0)
                          .arg(category == 4 ? quantity / 8 : 0)
                          .arg(category == 4 ? quantity / 4 - quantity / 8 : 0));
        }
    };
    const QDate first = StockQueryVenue::lastDay().addDays(-364);
    for (QDate day = first; day <= StockQueryVenue::lastDay(); day = day.addDays(1)) {
        for (int o = 1; o <= StockQueryVenue::Outlets; ++o)
            add(day, 4, 0, -1, {}, QStringLiteral("B%1").arg(o), 35, true); // the night's sales
        add(day, 3, 0, next(10) == 0 ? -1 : 1, QStringLiteral("02"), QStringLiteral("B%1").arg(1 + next(6)), 20, true);
        add(day, 3, 0, 1, QStringLiteral("01"), QStringLiteral("B%1").arg(1 + next(6)), 20, true);
        add(day, 2, 1, next(8) == 0 ? 1 : -1, QStringLiteral("01"), {}, 10, false);
        if (day.dayOfWeek() == Qt::Monday) {
            add(day, 1, 1, 1, QStringLiteral("01"), {}, 40, false);
            add(day, 1, next(6) == 0 ? 2 : 1, next(6) == 0 ? -1 : 1, QStringLiteral("02"), {}, 40, true);
        }
        if (day.dayOfWeek() <= 5 && next(5) < 3)
            add(day, 6, 0, 1, {}, QStringLiteral("B%1").arg(1 + next(6)), 5, false);
        if (day.addDays(1).month() != day.month()) {
            for (const QString &w : {QStringLiteral("01"), QStringLiteral("02")})
                add(day, 5, 0, next(2) ? 1 : -1, w, {}, 10, false);
            for (int o = 1; o <= StockQueryVenue::Outlets; ++o)
                add(day, 5, 0, next(2) ? 1 : -1, {}, QStringLiteral("B%1").arg(o), 10, true);
        }
    }
    documents.flush();
    lines.flush();
    counts.documents = documents.count();
    counts.lines = lines.count();

    Rows confiscations(c, QStringLiteral("INSERT INTO StoredWineChongGong (SWC_FoodNo, SWC_Quantity, SWC_PrintSetNo, SWC_TheDate, SWC_JieZhuanBiaoZhi)"));
    for (int i = 0; i < StockQueryVenue::Confiscations; ++i)
        confiscations.add(QStringLiteral("('%1', %2, 'B%3', '%4', 0)")
                              .arg(1 + next(StockQueryVenue::Drinks), 6, 10, QLatin1Char('0'))
                              .arg(1 + next(3))
                              .arg(1 + next(StockQueryVenue::Outlets))
                              .arg(first.addDays(next(365)).toString(Qt::ISODate)));
    return counts;
}

// The close: balances of every place at closeDate() from the rule itself, then the documents up
// to it carried forward.
void closeAt(db::Connection &c)
{
    const QString close = StockQueryVenue::closeDate().toString(Qt::ISODate);
    QList<stock::StockLocation> places{stock::StockLocation::warehouse(QStringLiteral("01")), stock::StockLocation::warehouse(QStringLiteral("02"))};
    for (int o = 1; o <= StockQueryVenue::Outlets; ++o)
        places << stock::StockLocation::outlet(QStringLiteral("B%1").arg(o));
    for (const stock::StockLocation &place : places)
        c.execute(QStringLiteral("Insert Into CK_KuCunJieZhuan (HP_No, CK_No, KCJZ_ChangKuLeiBie, KCJZ_JieZhuanRiQi, KCJZ_KuCunShuLiang, KCJZ_JinE)"
                                 " Select HP_No, '%1', %2, '%3', ShuLiang, JinE From (%4) B Where ShuLiang<>0")
                      .arg(place.code())
                      .arg(place.carryForwardKind())
                      .arg(close, stock::StockBalance::balanceStatement(place, close, QString(), QString()).section(QStringLiteral(" Order By"), 0, 0)));
    c.executeNative(QStringLiteral("UPDATE CK_DanJu SET DJ_JieZhuanBiaoZhi=1 WHERE DJ_DanJuRiQi<='%1'").arg(close));
    c.executeNative(QStringLiteral("UPDATE StoredWineChongGong SET SWC_JieZhuanBiaoZhi=1 WHERE SWC_TheDate<='%1'").arg(close));
    c.executeNative(QStringLiteral("INSERT INTO CK_CanShu (CKCS_Name, CKCS_Value) VALUES ('结转日期', '%1')").arg(close));
}

// --- The bar reports: the business day's 300 bills, ten lines of the linked drinks each, served at
// the six outlets (sales, package components, gifts of both kinds, stored-wine exchanges) ---
void fillBusinessDayBills(db::Connection &c)
{
    c.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
        "INSERT INTO Master (MT_ID, R_No, MT_Date, MT_State) SELECT printf('C%07d', i), 'R' || (i % 60), '%1', "
        "CASE WHEN i % 10 = 0 THEN 'O' ELSE 'I' END FROM n")
                        .arg(StockQueryVenue::businessDate().toString(Qt::ISODate)));
    c.executeNative(QStringLiteral(
        "WITH RECURSIVE l(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM l WHERE j < 10) "
        "INSERT INTO Folio (MT_ID, FD_No, F_Flag, F_Quantity, F_IfPackChild, F_AutoFreed, F_OutPrintSetNo) "
        "SELECT MT_ID, printf('%06d', 1 + (CAST(substr(MT_ID, 2) AS INTEGER) * 13 + j * 7) % %1), "
        "CASE WHEN j = 9 THEN 'F' WHEN j = 10 THEN 'S' ELSE 'N' END, 1 + j % 3, j = 8, j % 2, "
        "'B' || (1 + (CAST(substr(MT_ID, 2) AS INTEGER) + j) % %2) FROM Master JOIN l")
                        .arg(StockQueryVenue::Drinks)
                        .arg(StockQueryVenue::Outlets));
}

Counts buildStockVenue(const QString &file)
{
    QString error;
    if (!db::Schema::createDatabaseFile(file, &error))
        qFatal("cannot create the stock database: %s", qPrintable(error));
    db::Connection connection;
    if (!connection.open(db::Schema::connectionStringFor(file)))
        qFatal("cannot open the stock database: %s", qPrintable(connection.lastError()));
    connection.beginTransaction(true);
    connection.executeNative(QStringLiteral("INSERT INTO Ok_SysPara (SP_Name, SP_Value) VALUES ('系统日期', '%1')")
                                 .arg(StockQueryVenue::businessDate().toString(Qt::ISODate)));
    fillReferences(connection);
    const Counts counts = fillDocuments(connection);
    closeAt(connection);
    fillBusinessDayBills(connection); // the bar reports' business day
    connection.commit();
    connection.executeNative(QStringLiteral("ANALYZE"));
    return counts;
}

} // namespace

StockQueryVenue::StockQueryVenue()
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/bench-cache"));
    folder.mkpath(QStringLiteral("."));
    const QString file = folder.filePath(stockCacheFileName());
    if (!QFile::exists(file)) {
        QElapsedTimer timer;
        timer.start();
        const QString building = file + QStringLiteral(".building");
        buildStockVenue(building);
        QFile::remove(building + QStringLiteral("-wal"));
        QFile::remove(building + QStringLiteral("-shm"));
        if (!QFile::rename(building, file))
            qFatal("cannot keep the stock database as %s", qPrintable(file));
        m_buildSeconds = timer.elapsed() / 1000.0;
    }
    m_sysset = std::make_unique<TSysset>();
    if (!m_sysset->acOkSys.open(db::Schema::connectionStringFor(file)))
        qFatal("cannot open the stock database: %s", qPrintable(m_sysset->acOkSys.lastError()));
    m_sysset->StockCloseDate = closeDate().toString(Qt::ISODate);
    m_documents = m_sysset->acOkSys.query(QStringLiteral("Select Count(*) From CK_DanJu")).at(0, 0).toInt();
    m_lines = m_sysset->acOkSys.query(QStringLiteral("Select Count(*) From CK_DanJuMingXi")).at(0, 0).toInt();
}
