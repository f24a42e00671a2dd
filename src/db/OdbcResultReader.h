#pragma once

#include "db/ResultSet.h"

#include <QStringEncoder>
#include <sql.h>
#include <sqlext.h>
#include <vector>

namespace db {

// What a driver lets SQLGetData do (SQL_GETDATA_EXTENSIONS), which decides how a result is read.
struct OdbcGetDataRules
{
    bool ofBoundColumns = false; // SQL_GD_BOUND: a bound cell can be read again whole
    bool inRowBlocks = false;    // SQL_GD_BLOCK: a row of a fetched block can be read by position
    bool anyColumn = false;      // SQL_GD_ANY_COLUMN and SQL_GD_ANY_ORDER

    static OdbcGetDataRules of(SQLHDBC connection);
};

// Reads the current result of an executed statement into a ResultSet, in the form the embedded
// session stores: whole numbers and flags as integers, money and decimals as integers when whole
// and doubles otherwise, floating-point numbers as doubles, texts as UTF-8 in the store's arena,
// dates and times as the embedded engine's text ("yyyy-MM-dd", "hh:mm:ss",
// "yyyy-MM-dd hh:mm:ss[.zzz]"), bytes as blobs, NULL as NULL.
//
// Columns are bound to buffers and fetched a block of rows at a time (SQL_ATTR_ROW_ARRAY_SIZE).
// Texts arrive as UTF-16 (SQL_C_WCHAR), so the driver turns the server's GBK or UTF-16 into one
// encoding. A text or byte column longer than its buffer (a long column such as text,
// varchar(max) or image, or a value wider than its declared width, which the SQLite driver
// allows) is read again whole with SQLGetData in pieces into a buffer that is kept and only
// grows. Where the driver cannot read a row of a block by position, a result with such
// columns is fetched a row at a time, still into the bound buffers.
class OdbcResultReader
{
public:
    OdbcResultReader(SQLHSTMT statement, const OdbcGetDataRules &rules, const QString &sql);
    ~OdbcResultReader();
    OdbcResultReader(const OdbcResultReader &) = delete;
    OdbcResultReader &operator=(const OdbcResultReader &) = delete;

    // Describes the columns into result.fields and reads every row into result.values. Raises
    // DbError.
    void read(ResultSet &result);

private:
    enum class Kind : quint8 {
        Integer,
        Float,
        Exact, // money and decimals: whole amounts as integers
        Date,
        Time,
        Timestamp,
        Text,
        Binary,
    };
    struct Column
    {
        Kind kind = Kind::Text;
        SQLSMALLINT cType = SQL_C_WCHAR;
        SQLLEN width = 0;    // bytes of one bound element; 0 while the column is read with SQLGetData only
        bool mayOverflow = false; // a value may be longer than the bound element
        std::vector<char> data;
        std::vector<SQLLEN> lengths;
    };

    FieldDef describe(SQLUSMALLINT number, Column &column);
    void bind();
    void storeCell(Column &column, SQLUSMALLINT number, size_t row, ValueStore &values);
    void readWhole(const Column &column, SQLUSMALLINT number, size_t row, ValueStore &values);
    void position(size_t row);
    void pushUtf16(const SQLWCHAR *text, size_t units, ValueStore &values);
    [[noreturn]] void fail();

    SQLHSTMT m_statement;
    OdbcGetDataRules m_rules;
    QString m_sql;
    std::vector<Column> m_columns;
    size_t m_rowsPerBlock = 1;
    SQLULEN m_fetched = 0;
    std::vector<SQLUSMALLINT> m_rowStatus;
    size_t m_positionedRow = 0; // the row of the block SQLSetPos last chose
    std::vector<SQLWCHAR> m_wide;  // a whole long text, kept between values
    std::vector<char> m_bytes;     // a whole long byte value, kept between values
    std::vector<char> m_utf8Text;  // a text turned into UTF-8, kept between values
    QStringEncoder m_utf8{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
};

} // namespace db
