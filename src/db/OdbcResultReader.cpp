#include "db/OdbcResultReader.h"

#include "db/OdbcDiagnostics.h"

#include <QtGlobal>
#include <cstring>
#include <limits>
#include <sqlext.h>

namespace db {

namespace {

// A text column declared wider than this, or without a width, is a long column: its buffer
// starts at kLongStartUnits and a longer value is read again with SQLGetData.
constexpr SQLULEN kLongestBoundUnits = 4000;
constexpr SQLULEN kLongStartUnits = 255;
// A block of rows holds about this many bytes of buffers, and never more rows than kMostRows.
constexpr size_t kBlockBytes = 256 * 1024;
constexpr size_t kMostRows = 512;

bool isMoneyOrDecimalName(SQLHSTMT statement, SQLUSMALLINT number)
{
    // SQL Server's driver reports money as a decimal; a driver that knows no money type (the
    // SQLite driver reading the embedded schema) reports it as text: the type's name decides.
    SQLCHAR name[64] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLColAttribute(statement, number, SQL_DESC_TYPE_NAME, name, SQLSMALLINT(sizeof name), &length, nullptr)))
        return false;
    const QByteArray type = QByteArray(reinterpret_cast<const char *>(name)).trimmed().toLower();
    return type == "money" || type == "smallmoney" || type == "decimal" || type == "numeric";
}

// Two digits of `value` (0-99) at `out`.
char *putTwoDigits(char *out, unsigned value)
{
    out[0] = char('0' + value / 10 % 10);
    out[1] = char('0' + value % 10);
    return out + 2;
}

char *putDate(char *out, int year, unsigned month, unsigned day)
{
    const unsigned y = unsigned(qBound(0, year, 9999));
    out = putTwoDigits(out, y / 100);
    out = putTwoDigits(out, y % 100);
    *out++ = '-';
    out = putTwoDigits(out, month);
    *out++ = '-';
    return putTwoDigits(out, day);
}

// "hh:mm:ss", with ".zzz" when the milliseconds are not 0.
char *putTime(char *out, unsigned hour, unsigned minute, unsigned second, unsigned msec)
{
    out = putTwoDigits(out, hour);
    *out++ = ':';
    out = putTwoDigits(out, minute);
    *out++ = ':';
    out = putTwoDigits(out, second);
    if (msec != 0) {
        *out++ = '.';
        *out++ = char('0' + msec / 100 % 10);
        out = putTwoDigits(out, msec % 100);
    }
    return out;
}

template <typename T>
T elementAt(const std::vector<char> &data, size_t row)
{
    T value;
    std::memcpy(&value, data.data() + row * sizeof(T), sizeof(T));
    return value;
}

} // namespace

OdbcGetDataRules OdbcGetDataRules::of(SQLHDBC connection)
{
    SQLUINTEGER extensions = 0;
    OdbcGetDataRules rules;
    if (!SQL_SUCCEEDED(SQLGetInfo(connection, SQL_GETDATA_EXTENSIONS, &extensions, sizeof extensions, nullptr)))
        return rules;
    rules.ofBoundColumns = extensions & SQL_GD_BOUND;
    rules.inRowBlocks = extensions & SQL_GD_BLOCK;
    rules.anyColumn = (extensions & SQL_GD_ANY_COLUMN) && (extensions & SQL_GD_ANY_ORDER);
    return rules;
}

OdbcResultReader::OdbcResultReader(SQLHSTMT statement, const OdbcGetDataRules &rules, const QString &sql)
    : m_statement(statement), m_rules(rules), m_sql(sql)
{
}

OdbcResultReader::~OdbcResultReader()
{
    // The buffers go with the reader: the statement must not keep pointing at them.
    SQLFreeStmt(m_statement, SQL_UNBIND);
    SQLSetStmtAttr(m_statement, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    SQLSetStmtAttr(m_statement, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
    SQLSetStmtAttr(m_statement, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)), 0);
}

void OdbcResultReader::fail()
{
    throw odbcError(SQL_HANDLE_STMT, m_statement, m_sql);
}

FieldDef OdbcResultReader::describe(SQLUSMALLINT number, Column &column)
{
    SQLWCHAR name[256];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT type = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    if (!SQL_SUCCEEDED(SQLDescribeColW(m_statement, number, name, SQLSMALLINT(std::size(name)), &nameLength, &type, &size,
                                       &digits, &nullable)))
        fail();
    FieldDef def;
    // The name ends at its terminator: the SQLite driver counts a name's UTF-8 bytes as its length.
    const qsizetype reported = qBound(qsizetype(0), qsizetype(nameLength), qsizetype(std::size(name)) - 1);
    name[reported] = 0;
    def.name = QString::fromUtf16(reinterpret_cast<const char16_t *>(name));
    const bool exact = isMoneyOrDecimalName(m_statement, number) || type == SQL_DECIMAL || type == SQL_NUMERIC;
    const auto fixed = [&column](Kind kind, SQLSMALLINT cType, SQLLEN width) {
        column.kind = kind;
        column.cType = cType;
        column.width = width;
    };
    const auto variable = [&column, this](Kind kind, SQLSMALLINT cType, SQLULEN units, bool declaredLong, SQLLEN unitBytes) {
        column.kind = kind;
        column.cType = cType;
        column.mayOverflow = true;
        const bool isLong = declaredLong || units == 0 || units > kLongestBoundUnits;
        // A long column is bound only where a longer value can be read again whole.
        if (isLong && !m_rules.ofBoundColumns)
            return;
        const SQLULEN bound = isLong ? kLongStartUnits : units;
        column.width = SQLLEN(bound + (kind == Kind::Text ? 1 : 0)) * unitBytes; // a text's terminator
    };
    if (exact) {
        def.type = FieldType::Float;
        fixed(Kind::Exact, SQL_C_DOUBLE, sizeof(SQLDOUBLE));
        return def;
    }
    switch (type) {
    case SQL_BIT:
        def.type = FieldType::Boolean;
        fixed(Kind::Integer, SQL_C_SBIGINT, sizeof(SQLBIGINT));
        break;
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
        def.type = FieldType::Integer;
        fixed(Kind::Integer, SQL_C_SBIGINT, sizeof(SQLBIGINT));
        break;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        def.type = FieldType::Float;
        fixed(Kind::Float, SQL_C_DOUBLE, sizeof(SQLDOUBLE));
        break;
    case SQL_TYPE_DATE:
    case SQL_DATE:
        def.type = FieldType::Date;
        fixed(Kind::Date, SQL_C_TYPE_DATE, sizeof(SQL_DATE_STRUCT));
        break;
    case SQL_TYPE_TIME:
    case SQL_TIME:
        def.type = FieldType::DateTime;
        fixed(Kind::Time, SQL_C_TYPE_TIME, sizeof(SQL_TIME_STRUCT));
        break;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        def.type = FieldType::DateTime;
        fixed(Kind::Timestamp, SQL_C_TYPE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT));
        break;
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
        // Only these have a declared width; long text and numbers report 0.
        def.size = int(qMin<SQLULEN>(size, SQLULEN(std::numeric_limits<int>::max())));
        variable(Kind::Text, SQL_C_WCHAR, size, false, sizeof(SQLWCHAR));
        break;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
    case SQL_GUID:
        variable(Kind::Text, SQL_C_WCHAR, size, type != SQL_GUID, sizeof(SQLWCHAR));
        break;
    case SQL_BINARY:
    case SQL_VARBINARY:
        def.type = FieldType::Blob;
        variable(Kind::Binary, SQL_C_BINARY, size, false, 1);
        break;
    default: // long binary and the types ODBC has no name for (sql_variant, xml ...): their bytes
        def.type = FieldType::Blob;
        variable(Kind::Binary, SQL_C_BINARY, size, true, 1);
        break;
    }
    return def;
}

void OdbcResultReader::bind()
{
    // Without SQL_GD_ANY_COLUMN, SQLGetData reads only columns after the last bound one.
    if (!m_rules.anyColumn) {
        bool unboundBefore = false;
        for (Column &column : m_columns) {
            if (unboundBefore)
                column.width = 0;
            if (column.width == 0)
                unboundBefore = true;
        }
    }
    size_t rowBytes = 0;
    bool mayReadAgain = false;
    for (const Column &column : m_columns) {
        rowBytes += size_t(column.width) + sizeof(SQLLEN);
        mayReadAgain = mayReadAgain || column.mayOverflow;
    }
    m_rowsPerBlock = 1;
    if (!mayReadAgain || m_rules.inRowBlocks)
        m_rowsPerBlock = qBound<size_t>(1, kBlockBytes / qMax<size_t>(rowBytes, 1), kMostRows);
    for (size_t c = 0; c < m_columns.size(); ++c) {
        Column &column = m_columns[c];
        if (column.width == 0)
            continue;
        column.data.resize(size_t(column.width) * m_rowsPerBlock);
        column.lengths.resize(m_rowsPerBlock);
        if (!SQL_SUCCEEDED(SQLBindCol(m_statement, SQLUSMALLINT(c + 1), column.cType, column.data.data(), column.width,
                                      column.lengths.data())))
            fail();
    }
    m_rowStatus.resize(m_rowsPerBlock);
    if (!SQL_SUCCEEDED(SQLSetStmtAttr(m_statement, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQLULEN(SQL_BIND_BY_COLUMN)), 0))
        || !SQL_SUCCEEDED(SQLSetStmtAttr(m_statement, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(m_rowsPerBlock)), 0))
        || !SQL_SUCCEEDED(SQLSetStmtAttr(m_statement, SQL_ATTR_ROWS_FETCHED_PTR, &m_fetched, 0))
        || !SQL_SUCCEEDED(SQLSetStmtAttr(m_statement, SQL_ATTR_ROW_STATUS_PTR, m_rowStatus.data(), 0)))
        fail();
}

void OdbcResultReader::read(ResultSet &result)
{
    SQLSMALLINT count = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(m_statement, &count)))
        fail();
    result.hasColumns = true;
    m_columns.resize(size_t(qMax<SQLSMALLINT>(count, 0)));
    result.fields.reserve(count);
    for (SQLSMALLINT c = 0; c < count; ++c)
        result.fields.append(describe(SQLUSMALLINT(c + 1), m_columns[size_t(c)]));
    bind();
    for (;;) {
        const SQLRETURN rc = SQLFetchScroll(m_statement, SQL_FETCH_NEXT, 0);
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            fail();
        m_positionedRow = 0; // a fetch puts the cursor on the block's first row
        for (size_t row = 0; row < size_t(m_fetched); ++row) {
            if (m_rowStatus[row] == SQL_ROW_ERROR)
                fail();
            if (m_rowStatus[row] == SQL_ROW_NOROW)
                continue;
            for (size_t c = 0; c < m_columns.size(); ++c)
                storeCell(m_columns[c], SQLUSMALLINT(c + 1), row, result.values);
        }
    }
}

void OdbcResultReader::storeCell(Column &column, SQLUSMALLINT number, size_t row, ValueStore &values)
{
    if (column.width == 0) {
        readWhole(column, number, row, values);
        return;
    }
    const SQLLEN length = column.lengths[row];
    if (length == SQL_NULL_DATA) {
        values.pushNull();
        return;
    }
    char text[32];
    switch (column.kind) {
    case Kind::Integer:
        values.pushInteger(elementAt<SQLBIGINT>(column.data, row));
        return;
    case Kind::Float:
        values.pushFloat(elementAt<SQLDOUBLE>(column.data, row));
        return;
    case Kind::Exact: {
        // A whole amount as an integer, as a NUMERIC column of the embedded engine stores it.
        const double amount = elementAt<SQLDOUBLE>(column.data, row);
        if (amount == double(qint64(amount)) && qAbs(amount) < 9.0e15)
            values.pushInteger(qint64(amount));
        else
            values.pushFloat(amount);
        return;
    }
    case Kind::Date: {
        const auto d = elementAt<SQL_DATE_STRUCT>(column.data, row);
        values.pushText(text, putDate(text, d.year, d.month, d.day) - text);
        return;
    }
    case Kind::Time: {
        const auto t = elementAt<SQL_TIME_STRUCT>(column.data, row);
        values.pushText(text, putTime(text, t.hour, t.minute, t.second, 0) - text);
        return;
    }
    case Kind::Timestamp: {
        const auto at = elementAt<SQL_TIMESTAMP_STRUCT>(column.data, row);
        char *end = putDate(text, at.year, at.month, at.day);
        *end++ = ' ';
        end = putTime(end, at.hour, at.minute, at.second, unsigned(at.fraction / 1000000));
        values.pushText(text, end - text);
        return;
    }
    case Kind::Text:
        // The buffer keeps room for the terminator: a value that filled it was cut.
        if (length == SQL_NO_TOTAL || length > column.width - SQLLEN(sizeof(SQLWCHAR))) {
            readWhole(column, number, row, values);
            return;
        }
        pushUtf16(reinterpret_cast<const SQLWCHAR *>(column.data.data() + size_t(column.width) * row),
                  size_t(length) / sizeof(SQLWCHAR), values);
        return;
    case Kind::Binary:
        if (length == SQL_NO_TOTAL || length > column.width) {
            readWhole(column, number, row, values);
            return;
        }
        values.pushBlob(column.data.data() + size_t(column.width) * row, length);
        return;
    }
}

void OdbcResultReader::position(size_t row)
{
    if (m_rowsPerBlock == 1 || row == m_positionedRow)
        return;
    if (!SQL_SUCCEEDED(SQLSetPos(m_statement, SQLSETPOSIROW(row + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE)))
        fail();
    m_positionedRow = row;
}

void OdbcResultReader::readWhole(const Column &column, SQLUSMALLINT number, size_t row, ValueStore &values)
{
    if (column.width != 0 && !m_rules.ofBoundColumns) {
        // The driver cannot read the cell again: never keep a value cut short.
        throw DbError(DbErrorKind::Database,
                      QStringLiteral("A value of column %1 is longer than the driver reported").arg(number), m_sql);
    }
    position(row);
    const bool isText = column.kind == Kind::Text;
    // Text pieces end in a terminator the next piece writes over.
    const size_t unit = isText ? sizeof(SQLWCHAR) : 1;
    const size_t terminator = isText ? 1 : 0;
    std::vector<char> &bytes = m_bytes;
    size_t used = 0; // units read
    for (;;) {
        const size_t capacity = isText ? m_wide.size() : bytes.size();
        if (capacity < used + 1024) {
            const size_t grown = qMax(capacity * 2, used + 4096);
            isText ? m_wide.resize(grown) : bytes.resize(grown);
        }
        const size_t room = (isText ? m_wide.size() : bytes.size()) - used;
        void *target = isText ? static_cast<void *>(m_wide.data() + used) : static_cast<void *>(bytes.data() + used);
        SQLLEN length = 0;
        const SQLRETURN rc = SQLGetData(m_statement, number, column.cType, target, SQLLEN(room * unit), &length);
        if (rc == SQL_NO_DATA)
            break; // every piece was read
        if (!SQL_SUCCEEDED(rc))
            fail();
        if (length == SQL_NULL_DATA) {
            values.pushNull();
            return;
        }
        const size_t pieceUnits = room - terminator; // what a cut piece holds
        if (length != SQL_NO_TOTAL && size_t(length) / unit <= pieceUnits) {
            used += size_t(length) / unit;
            break;
        }
        used += pieceUnits;
        if (length != SQL_NO_TOTAL) {
            // The rest is known: make room for it at once.
            const size_t need = used + size_t(length) / unit - pieceUnits + terminator + 1;
            isText ? m_wide.resize(qMax(m_wide.size(), need)) : bytes.resize(qMax(bytes.size(), need));
        }
    }
    if (isText)
        pushUtf16(m_wide.data(), used, values);
    else
        values.pushBlob(bytes.data(), qsizetype(used));
}

void OdbcResultReader::pushUtf16(const SQLWCHAR *text, size_t units, ValueStore &values)
{
    const QStringView view(reinterpret_cast<const char16_t *>(text), qsizetype(units));
    const size_t room = size_t(m_utf8.requiredSpace(view.size()));
    if (m_utf8Text.size() < room)
        m_utf8Text.resize(qMax(room, m_utf8Text.size() * 2));
    char *end = m_utf8.appendToBuffer(m_utf8Text.data(), view);
    values.pushText(m_utf8Text.data(), end - m_utf8Text.data());
}

} // namespace db
