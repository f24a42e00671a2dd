#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

namespace db {

// The SQL Server type of a value as far as the adapter can tell it before the statement
// runs: from a column's declared type, a literal, a function's result or an operator.
struct TsqlValueType
{
    // In SQL Server's order of precedence, lowest first: the higher of two operands'
    // types is the type of their arithmetic.
    enum Kind : quint8 { Unknown, Null, Text, Bit, Int, Money, Numeric, Float, Date, DateTime };
    Kind kind = Unknown;
    int scale = 0;     // Numeric: decimals
    int precision = 0; // Numeric: digits in all (0: not known, taken as 18); Int: a constant's digits (0: 10)
    int length = -1;   // Text: the declared length in characters (-1: not known, or max)

    bool isNumber() const { return kind == Bit || kind == Int || kind == Numeric || kind == Money || kind == Float; }
    bool isDate() const { return kind == Date || kind == DateTime; }
    // The type of an arithmetic result by SQL Server's precedence (Unknown when either is).
    static TsqlValueType higher(TsqlValueType a, TsqlValueType b);
    // The type of `a op b` (op one of + - * / %): the higher type, and for numeric results
    // SQL Server's precision and scale (a sum keeps the larger scale, a product adds the
    // scales, a quotient has at least 6 decimals).
    static TsqlValueType arithmetic(TsqlValueType a, TsqlValueType b, char op);
    // int, varchar(20), money, numeric(12,2), datetime … as a column declares it.
    static TsqlValueType fromDeclared(QStringView declared);
};

// The declared column types of the live database, for resolving a column name of a
// statement to its type: by table, or by a column name unique in the schema (the venue's
// column names carry their table's prefix).
class TsqlSchema
{
public:
    void addColumn(const QString &table, const QString &column, const QString &declaredType);
    bool isEmpty() const { return m_tables.isEmpty(); }

    bool hasTable(QStringView table) const;
    // Unknown when the table or the column is not known.
    TsqlValueType columnType(QStringView table, QStringView column) const;
    bool hasColumn(QStringView table, QStringView column) const;
    // Whether any table has a column of this name.
    bool hasColumnAnywhere(QStringView column) const;
    // The type of a column name that every table holding it declares alike.
    TsqlValueType uniqueColumnType(QStringView column) const;

private:
    QHash<QString, QHash<QString, TsqlValueType>> m_tables; // lower-case names
    QHash<QString, TsqlValueType> m_byColumn;               // Unknown where tables disagree
};

} // namespace db
