#include "db/OrderCommissionRoutines.h"

#include "db/ExactSum.h"
#include "db/RoutineStatements.h"
#include "db/SqliteErrors.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <array>
#include <cmath>
#include <optional>
#include <sqlite3.h>

namespace db {

namespace {

// Indexes of the answers computed together for one line.
enum Answer { LdSet, LdXf, LdHyf, CcSet, CcXf, CcHyf, AnswerCount };
using LineAnswers = std::array<std::optional<double>, AnswerCount>;

// The reserved/walk-in, cash/member rates of one role, per unit.
struct Rates
{
    std::optional<double> dfXf, stXf, dfHyf, stHyf;
};

std::optional<double> columnValue(sqlite3_stmt *stmt, int column)
{
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_double(stmt, column);
}

// Money keeps four decimals.
double money(double value)
{
    return std::round(value * 10000.0) / 10000.0;
}

std::optional<double> times(const std::optional<double> &rate, const std::optional<double> &quantity)
{
    if (!rate || !quantity)
        return std::nullopt;
    return money(*rate * *quantity);
}

// The three answers of one role. `paid` is the bill's payment sum (none when it has no payment
// line); `reserved` its reserve flag.
void answerRole(const Rates &rates, bool reserved, const std::optional<double> &paid, const std::optional<double> &quantity,
                LineAnswers &answers, int first)
{
    const bool cash = paid && *paid == 0;
    const bool member = paid && *paid > 0;
    const std::optional<double> xf = reserved ? rates.dfXf : rates.stXf;
    const std::optional<double> hyf = reserved ? rates.dfHyf : rates.stHyf;
    answers[first] = cash ? xf : member ? hyf : std::optional<double>(0);
    answers[first + 1] = cash ? times(xf, quantity) : std::optional<double>(0);
    answers[first + 2] = member ? times(hyf, quantity) : std::optional<double>(0);
}

// A Food row's commission rates; none for an item that earns no order commission.
struct ItemRates
{
    Rates ld, cc;
};

// The answers for every commission-earning line of one bill, computed on the first call for a
// line of the bill and kept while the database is unchanged: a query calls the six functions
// for each of its lines, bill after bill. The items' rates and whether a number is a payment
// way are kept beside them, by the number exactly as a line holds it: a month's bills name the
// same few hundred items again and again.
struct BillCache
{
    sqlite3 *handle = nullptr;
    unsigned dataVersion = 0;
    sqlite3_int64 changes = -1;
    std::optional<QByteArray> billId; // the bill whose lines are kept
    QHash<sqlite3_int64, LineAnswers> lines;
    QHash<QByteArray, std::optional<ItemRates>> items;
    QHash<QByteArray, bool> payWays;

    void forget()
    {
        handle = nullptr;
        billId.reset();
        lines.clear();
        items.clear();
        payWays.clear();
    }
};

thread_local BillCache cache;

// The main database's data version, which changes with every write by this connection or another.
// The pager brings it up to date when a read transaction begins: a calling statement that reads
// no table (SELECT dbo.GetLDTC_XF(…)) begins none, so one is begun here, or a write made through
// another connection since the last call would go unseen.
unsigned dataVersionOf(sqlite3 *handle)
{
    if (sqlite3_txn_state(handle, "main") == SQLITE_TXN_NONE) {
        if (sqlite3_stmt *stmt = RoutineStatements::get(handle, "SELECT 1 FROM sqlite_master LIMIT 1")) {
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
    }
    unsigned version = 0;
    sqlite3_file_control(handle, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    return version;
}

// The bill's reserve flag; no row for a bill that is not in the history.
const char *const BillSql = "SELECT MT_ReserveFlag FROM His_Master WHERE MT_ID = ?1";
// Every line of the bill, with whether it is a payment line. Items and payment ways are
// looked up by the line's number through ItemSql and PayWaySql, so that a number matches as
// the column's collation says.
const char *const BillLinesSql = "SELECT F_ID, F_Quantity, FD_No, F_Flag = 'P', F_Price FROM His_Folio WHERE MT_ID = ?1";
const char *const ItemSql = "SELECT FD_TC_LD_DF_XF, FD_TC_LD_ST_XF, FD_TC_LD_DF_HYF, FD_TC_LD_ST_HYF, "
                            "FD_TC_CC_DF_XF, FD_TC_CC_ST_XF, FD_TC_CC_DF_HYF, FD_TC_CC_ST_HYF "
                            "FROM Food WHERE FD_No = ?1 AND FD_LuoDanTiCheng = 1";
const char *const PayWaySql = "SELECT 1 FROM PayWay WHERE PW_No = ?1";

// Runs a statement kept for the run with one text bound; `read` is called for each row. False
// with the engine's message when it fails.
template <typename ReadRow>
bool eachRow(sqlite3 *handle, const char *sql, QByteArrayView text, QByteArray &error, ReadRow read)
{
    sqlite3_stmt *stmt = RoutineStatements::get(handle, sql);
    if (!stmt) {
        error = SqliteErrors::message(handle, sqlite3_errcode(handle), QString()).toUtf8();
        return false;
    }
    sqlite3_bind_text(stmt, 1, text.data(), int(text.size()), SQLITE_TRANSIENT);
    int step;
    while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!read(stmt)) {
            sqlite3_reset(stmt);
            return false;
        }
    }
    if (step != SQLITE_DONE) {
        error = SqliteErrors::message(handle, sqlite3_errcode(handle), QString()).toUtf8();
        sqlite3_reset(stmt);
        return false;
    }
    sqlite3_reset(stmt);
    return true;
}

// The rates of the item a line names (none when it earns no order commission), from the
// cache or the Food table.
bool itemRates(sqlite3 *handle, const QByteArray &itemNo, std::optional<ItemRates> &rates, QByteArray &error)
{
    if (const auto known = cache.items.constFind(itemNo); known != cache.items.cend()) {
        rates = *known;
        return true;
    }
    rates.reset();
    const bool read = eachRow(handle, ItemSql, itemNo, error, [&](sqlite3_stmt *stmt) {
        if (!rates) // the item number is the key: one row at most
            rates = ItemRates{{columnValue(stmt, 0), columnValue(stmt, 1), columnValue(stmt, 2), columnValue(stmt, 3)},
                              {columnValue(stmt, 4), columnValue(stmt, 5), columnValue(stmt, 6), columnValue(stmt, 7)}};
        return true;
    });
    if (read)
        cache.items.insert(itemNo, rates);
    return read;
}

bool isPayWay(sqlite3 *handle, const QByteArray &number, bool &payWay, QByteArray &error)
{
    if (const auto known = cache.payWays.constFind(number); known != cache.payWays.cend()) {
        payWay = *known;
        return true;
    }
    payWay = false;
    const bool read = eachRow(handle, PayWaySql, number, error, [&](sqlite3_stmt *) {
        payWay = true;
        return true;
    });
    if (read)
        cache.payWays.insert(number, payWay);
    return read;
}

// Fills the cache for `billId`; false with the engine's message when a statement fails. The
// functions are called for every line of a month's query: the statements are prepared once for
// the run (RoutineStatements), as preparing them costs more than running them.
bool loadBill(sqlite3 *handle, QByteArrayView billId, QByteArray &error)
{
    cache.lines.clear();
    cache.billId.reset();
    bool inHistory = false;
    bool reserved = false;
    if (!eachRow(handle, BillSql, billId, error, [&](sqlite3_stmt *stmt) {
            const std::optional<double> flag = columnValue(stmt, 0);
            inHistory = true;
            reserved = flag && *flag == 1;
            return true;
        }))
        return false;
    if (!inHistory) {
        cache.billId = billId.toByteArray(); // no lines
        return true;
    }
    // The items' lines, and the payment lines' sum: by payment ways, none when there is no
    // payment line, exact to the ten-thousandth as SQL Server sums money.
    struct Line
    {
        sqlite3_int64 id;
        std::optional<double> quantity;
        ItemRates rates;
    };
    QList<Line> earning;
    ExactSum paidSum;
    const bool read = eachRow(handle, BillLinesSql, billId, error, [&](sqlite3_stmt *stmt) {
        if (sqlite3_column_type(stmt, 2) == SQLITE_NULL)
            return true; // a line without a number matches neither an item nor a payment way
        const QByteArray number(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 2)), sqlite3_column_bytes(stmt, 2));
        std::optional<ItemRates> rates;
        if (!itemRates(handle, number, rates, error))
            return false;
        if (rates)
            earning.append({sqlite3_column_int64(stmt, 0), columnValue(stmt, 1), *rates});
        if (sqlite3_column_int(stmt, 3) != 1)
            return true;
        bool payWay = false;
        if (!isPayWay(handle, number, payWay, error))
            return false;
        if (!payWay)
            return true;
        const ExactSum::Step step = paidSum.add(sqlite3_column_value(stmt, 4), ExactSum::MoneyScale);
        if (step != ExactSum::Step::Added) {
            error = ExactSum::message(step, true).toUtf8();
            return false;
        }
        return true;
    });
    if (!read)
        return false;
    const std::optional<double> paid = paidSum.any ? std::optional<double>(paidSum.amount()) : std::nullopt;
    for (const Line &line : std::as_const(earning)) {
        LineAnswers answers;
        answerRole(line.rates.ld, reserved, paid, line.quantity, answers, LdSet);
        answerRole(line.rates.cc, reserved, paid, line.quantity, answers, CcSet);
        cache.lines.insert(line.id, answers);
    }
    cache.billId = billId.toByteArray();
    return true;
}

template <Answer which>
void commissionFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    sqlite3 *handle = sqlite3_context_db_handle(context);
    const sqlite3_int64 lineId = sqlite3_value_int64(argv[0]);
    const char *billText = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    const QByteArrayView billId(billText, sqlite3_value_bytes(argv[1]));
    // What is kept holds while nothing was written since: not by this connection, nor by another.
    const unsigned dataVersion = dataVersionOf(handle);
    const sqlite3_int64 changes = sqlite3_total_changes64(handle);
    if (cache.handle != handle || cache.dataVersion != dataVersion || cache.changes != changes) {
        cache.forget();
        cache.handle = handle;
        cache.dataVersion = dataVersion;
        cache.changes = changes;
    }
    QByteArray error;
    if ((!cache.billId || QByteArrayView(*cache.billId) != billId) && !loadBill(handle, billId, error)) {
        cache.forget();
        SqliteErrors::raise(context, QString::fromUtf8(error));
        return;
    }
    const auto line = cache.lines.constFind(lineId);
    const std::optional<double> value = line == cache.lines.cend() ? std::nullopt : (*line)[which];
    // int from money: rounded half away from zero; no value answers 0.
    sqlite3_result_int64(context, value ? sqlite3_int64(std::round(*value)) : 0);
}

} // namespace

std::vector<TsqlNativeRoutine> orderCommissionRoutines()
{
    return {
        {QStringLiteral("GetLDTC_SET"), 2, commissionFunction<LdSet>},
        {QStringLiteral("GetLDTC_XF"), 2, commissionFunction<LdXf>},
        {QStringLiteral("GetLDTCE_HYF"), 2, commissionFunction<LdHyf>},
        {QStringLiteral("GetCCTC_SET"), 2, commissionFunction<CcSet>},
        {QStringLiteral("GetCCTCE_XF"), 2, commissionFunction<CcXf>},
        {QStringLiteral("GetCCTCE_HYF"), 2, commissionFunction<CcHyf>},
    };
}

} // namespace db
