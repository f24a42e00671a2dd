#pragma once

#include "db/TsqlNode.h"

#include <optional>

namespace db {

// A T-SQL data type as CONVERT and CAST name it.
struct TsqlType
{
    enum Kind { Text, Char, Int, Numeric, Float, Bit, DateTime, Date, Time };
    Kind kind = Text;
    qint64 length = 30; // Text and Char: characters, -1 for max
    int scale = 0;      // Numeric: decimals
    int precision = 18; // Numeric: digits in all
    int textScale = -1; // decimals the value shows when converted on to text (-1: as it comes)
    bool money = false; // Numeric: money or smallmoney (four decimals, blank text is 0)
    bool largeObject = false; // Text: text or ntext, which take nothing but text
    bool big = false;         // Int: bigint
    bool national = false;    // Text and Char: nvarchar, nchar (a number too long raises an error, not "*")

    // varchar(20), numeric(12, 2), money, datetime …; nothing for a type not handled.
    static std::optional<TsqlType> parse(const TsqlNodes &nodes);
};

// Rewrites T-SQL function calls into the functions registered on the SQLite handle:
// IsNull, GetDate, Convert, Cast, Round, DateAdd/DateDiff/DatePart/DateName with their date-part
// words, Year/Month/Day, Left/Right/Len/CharIndex/Replace/Substring, object_id. A T-SQL
// function known not to be available raises DbError naming it; other names pass as they are.
class TsqlFunctionRewriter
{
public:
    // Rewrites the call at level[index] (a name followed by its argument group). The argument
    // group stays at index + 1, except for object_id, whose call becomes one sub-query node.
    static void rewriteCall(TsqlNodes &level, size_t index);
};

} // namespace db
