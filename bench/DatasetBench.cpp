// Reading a large result through the dataset: every field of a 100 000-line His_Folio, each
// with the typed read a window would use for its type.
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Schema.h"
#include "ThroughOdbc.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDatasetRows = 100000;

// A database file with kDatasetRows closed bill lines, filled once for every run of the benchmark.
class FolioDatabase
{
public:
    FolioDatabase()
    {
        const QString file = m_dir.filePath(QStringLiteral("bench.db"));
        QString error;
        if (!db::Schema::createDatabaseFile(file, &error) || !m_connection.open(db::Schema::connectionStringFor(file)))
            qFatal("cannot create the benchmark database: %s", qPrintable(error + m_connection.lastError()));
        m_connection.beginTransaction(true);
        m_connection.executeNative(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO His_Folio (F_ID, MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_ReturnedQuantity, "
            "F_DisRate, F_LimitDisRate, F_CanDiscount, F_Monad, F_IfPack, F_IfPackChild, F_GroupID, F_AutoFreed, "
            "F_FreeType, F_FreeClerkNo, F_FreeClerkName, F_SettleFlag, F_SettleClerkNo, F_SettleClerk, F_SettleDateTime, "
            "F_PrinterNo, F_InputTime, F_InputClerkNo, F_InputClerk, F_InputLocate, F_InputGroupID, F_Note, "
            "F_ImmediaPayID, F_SettleID, F_BillOrderNo, F_PayWayNo, F_PayWayName, F_ModifyPayWaySysDate, F_VIPBalance) "
            "SELECT i, printf('%08d', i / 12), printf('%04d', i % 500), '青岛啤酒 ' || (i % 97), "
            "CASE i % 5 WHEN 0 THEN 'P' WHEN 1 THEN 'F' ELSE 'N' END, (i % 300) + 0.5, 1 + i % 3, 0, 1.0, 0.8, 1, '瓶', "
            "0, 0, i % 40, 0, i % 4, '10' || (i % 9), '经理' || (i % 9), 1, '2001', '收银员', "
            "datetime('2024-01-01 12:00:00', '+' || (i % 5000) || ' minutes'), 'A1', "
            "datetime('2024-01-01 10:00:00', '+' || (i % 7000) || ' minutes'), '3' || (i % 20), '服务员', '收银', "
            "i / 3, CASE WHEN i % 7 = 0 THEN 'note' END, i / 12, i / 12, 'B' || i, '01', '现金', "
            "date('2024-01-01', '+' || (i % 60) || ' days'), (i % 1000) * 1.25 FROM n")
                                       .arg(kDatasetRows));
        m_connection.commit();
    }

    db::Connection &connection() { return m_connection; }

private:
    QTemporaryDir m_dir;
    db::Connection m_connection;
};

FolioDatabase &folioDatabase()
{
    static FolioDatabase database;
    return database;
}

// Reads every field of every row, as its type asks; answers something to keep the reads alive.
qint64 readAllFields(db::Dataset &lines)
{
    QList<db::Field> fields;
    for (int i = 0; i < lines.fieldCount(); ++i)
        fields << lines.field(i);
    qint64 sink = 0;
    for (lines.first(); !lines.eof(); lines.next()) {
        for (const db::Field &field : fields) {
            switch (field.dataType()) {
            case db::FieldType::Integer:
                sink += field.asInteger();
                break;
            case db::FieldType::Float:
                sink += qint64(field.asFloat());
                break;
            case db::FieldType::Boolean:
                sink += field.asBoolean() ? 1 : 0;
                break;
            case db::FieldType::Date:
            case db::FieldType::DateTime:
                sink += field.asDateTime().time().minute();
                break;
            default:
                sink += field.asString().size();
                break;
            }
        }
    }
    return sink;
}

} // namespace

// Opens "Select * From His_Folio" and reads every field; an item is one field read.
static void readWholeFolio(benchmark::State &state)
{
    db::Connection &connection = folioDatabase().connection();
    qint64 fieldsRead = 0;
    for (auto _ : state) {
        db::Dataset lines(&connection);
        lines.open(QStringLiteral("Select * From His_Folio"));
        benchmark::DoNotOptimize(readAllFields(lines));
        fieldsRead += qint64(lines.recordCount()) * lines.fieldCount();
    }
    state.SetItemsProcessed(fieldsRead);
}

static void BM_DatasetRead(benchmark::State &state)
{
    readWholeFolio(state);
}
BENCHMARK(BM_DatasetRead)->Unit(benchmark::kMillisecond);

// The same full read on the production data path.
static void BM_DatasetReadOdbc(benchmark::State &state)
{
    const ThroughOdbc odbc(folioDatabase().connection());
    if (!odbc.opened()) {
        state.SkipWithError(qPrintable(odbc.error()));
        return;
    }
    readWholeFolio(state);
}
BENCHMARK(BM_DatasetReadOdbc)->Unit(benchmark::kMillisecond);

// The reads alone, on rows already buffered: what navigation and typed reads cost.
static void BM_DatasetReadBuffered(benchmark::State &state)
{
    db::Dataset lines(&folioDatabase().connection());
    lines.open(QStringLiteral("Select * From His_Folio"));
    qint64 fieldsRead = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(readAllFields(lines));
        fieldsRead += qint64(lines.recordCount()) * lines.fieldCount();
    }
    state.SetItemsProcessed(fieldsRead);
}
BENCHMARK(BM_DatasetReadBuffered)->Unit(benchmark::kMillisecond);
