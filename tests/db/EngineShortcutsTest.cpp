// The adapter's functions take shortcuts for the common values of a query's rows (whole numbers,
// short date texts); each must answer exactly what the long way answers.
#include "support/DatabaseFixture.h"

#include "db/DbError.h"
#include "db/ResultSet.h"

#include <QRandomGenerator>
#include <sqlite3.h>

#include <cstring>
#include <memory>

namespace {

class EngineShortcutsTest : public DatabaseFixture
{
protected:
    // SQLite's own round, on a connection without the adapter's functions.
    struct PlainSqlite
    {
        PlainSqlite() { sqlite3_open(":memory:", &handle); }
        ~PlainSqlite() { sqlite3_close(handle); }
        sqlite3 *handle = nullptr;
    };

    // The value of `expression` on a plain SQLite connection, as the adapter's session reads it.
    static QVariant plainValue(sqlite3 *handle, const QString &expression)
    {
        sqlite3_stmt *statement = nullptr;
        const QByteArray sql = (QStringLiteral("SELECT ") + expression).toUtf8();
        if (sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
            return QStringLiteral("<cannot prepare>");
        QVariant value;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            switch (sqlite3_column_type(statement, 0)) {
            case SQLITE_INTEGER: value = qint64(sqlite3_column_int64(statement, 0)); break;
            case SQLITE_FLOAT: value = sqlite3_column_double(statement, 0); break;
            case SQLITE_NULL: break;
            default: value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))); break;
            }
        }
        sqlite3_finalize(statement);
        return value;
    }

    // Same value, same kind, and for doubles the same bits.
    static bool sameValue(const QVariant &a, const QVariant &b)
    {
        if (a.isNull() || b.isNull())
            return a.isNull() && b.isNull();
        if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double) {
            const double x = a.toDouble();
            const double y = b.toDouble();
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        return a.typeId() == b.typeId() && a == b;
    }
};

TEST_F(EngineShortcutsTest, RoundAnswersBitForBitAsSqlitesOwnRound)
{
    // The money rule writes round(x, 4) after every money operation; whole numbers are answered
    // without printing them, every other value by SQLite itself.
    QStringList arguments = {
        QStringLiteral("12, 4"),          QStringLiteral("-12, 4"),        QStringLiteral("0, 4"),
        QStringLiteral("999999999999999, 4"), QStringLiteral("-999999999999999, 4"),
        QStringLiteral("1000000000000000, 4"), QStringLiteral("9007199254740993, 4"),
        QStringLiteral("12, 0"),          QStringLiteral("12, -3"),        QStringLiteral("12, 31"),
        QStringLiteral("12, NULL"),       QStringLiteral("NULL, 4"),       QStringLiteral("12, '4'"),
        QStringLiteral("12, 4.7"),        QStringLiteral("'12', 4"),       QStringLiteral("'abc', 4"),
        QStringLiteral("2.675, 2"),       QStringLiteral("1.00005, 4"),    QStringLiteral("-0.00005, 4"),
        QStringLiteral("12.0, 4"),        QStringLiteral("0.1 + 0.2, 4"),  QStringLiteral("-2.5, 0"),
        QStringLiteral("1e300, 4"),       QStringLiteral("123456789.123456789, 4"),
    };
    // Products of prices in cents and quantities, as the lines' amounts are.
    QRandomGenerator random(24);
    for (int i = 0; i < 500; ++i) {
        const double price = random.bounded(1, 100000) / 100.0;
        const double quantity = random.bounded(1, 40) / (random.bounded(2) ? 1.0 : 4.0);
        arguments << QStringLiteral("%1 * %2, 4").arg(price, 0, 'g', 17).arg(quantity, 0, 'g', 17);
        arguments << QStringLiteral("%1, 4").arg(random.bounded(-2000000000, 2000000000));
    }
    // Doubles as money arithmetic leaves them (sums and differences of rounded amounts, discounts,
    // thirds), halves of the last decimal and values just beside them, at every scale.
    for (int i = 0; i < 500; ++i) {
        const double a = random.bounded(-10000000, 10000000) / 100.0;
        const double b = random.bounded(1, 1000000) / 10000.0;
        const int decimals = random.bounded(1, 10);
        arguments << QStringLiteral("%1 + %2, 4").arg(a, 0, 'g', 17).arg(b, 0, 'g', 17)
                  << QStringLiteral("%1 * 0.85, 4").arg(a, 0, 'g', 17) << QStringLiteral("%1 / 3.0, %2").arg(a, 0, 'g', 17).arg(decimals)
                  << QStringLiteral("%1 + 0.00005, 4").arg(a, 0, 'g', 17) << QStringLiteral("%1 - 0.000049999, 4").arg(a, 0, 'g', 17)
                  << QStringLiteral("%1 * 1e-%2, %3").arg(b, 0, 'g', 17).arg(decimals).arg(decimals);
    }
    arguments << QStringLiteral("0.0, 4") << QStringLiteral("-0.0, 4") << QStringLiteral("0.0 * -1, 4") << QStringLiteral("0.00004, 4")
              << QStringLiteral("-0.00004, 4") << QStringLiteral("99999999.99995, 4")
              << QStringLiteral("999999999.12345, 4") << QStringLiteral("1234.5678901, 9") << QStringLiteral("-1234.5678905, 9");
    PlainSqlite plain;
    for (const QString &argument : arguments) {
        const QString expression = QStringLiteral("round(%1)").arg(argument);
        const db::ResultSet ours = connection.executeNative(QStringLiteral("SELECT ") + expression);
        const QVariant expected = plainValue(plain.handle, expression);
        EXPECT_TRUE(sameValue(ours.at(0, 0), expected))
            << expression.toStdString() << ": " << ours.at(0, 0).toString().toStdString() << " for "
            << expected.toString().toStdString();
    }
}

TEST_F(EngineShortcutsTest, MoneySumsOfWholeAmountsEqualTheirDecimalForm)
{
    // Whole amounts (stored as the engine stores them, whole) are added as whole units; beyond a
    // double's exact units they take the long way; both give the exact total, and an overflow
    // stays SQL Server's error.
    const struct
    {
        const char *amounts;
        const char *total;
    } cases[] = {
        {"3, 4.5, -2", "5.5"},
        {"900719925473, 1", "900719925474"},           // the largest whole amount summed as units, and one
        {"900719925474, 0.25", "900719925474.25"},     // the first one summed the long way
        {"-900719925473, 900719925473", "0"},
        {"100000000000000, 200000000000000", "300000000000000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amounts);
        exec(QStringLiteral("Delete From His_Folio"));
        for (const QString &amount : QString::fromLatin1(c.amounts).split(QStringLiteral(", ")))
            connection.executeNative(QStringLiteral("Insert Into His_Folio (MT_ID, F_Price, F_Quantity) Values ('A01', %1, 1)").arg(amount));
        const QVariant total = connection.query(QStringLiteral("Select Sum(F_Price) From His_Folio")).at(0, 0);
        EXPECT_EQ(QString::number(total.toDouble(), 'g', 17), QString::number(QString::fromLatin1(c.total).toDouble(), 'g', 17))
            << total.typeName();
    }
    exec(QStringLiteral("Delete From His_Folio"));
    for (int i = 0; i < 2; ++i)
        connection.executeNative(QStringLiteral("Insert Into His_Folio (MT_ID, F_Price, F_Quantity) Values ('A01', 500000000000000, 1)"));
    try {
        connection.query(QStringLiteral("Select Sum(F_Price) From His_Folio"));
        ADD_FAILURE() << "no overflow";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Arithmetic overflow error converting expression to data type money.")))
            << e.message().toStdString();
    }
}

TEST_F(EngineShortcutsTest, DateTextsReadTheSameShortOrLong)
{
    // Short ASCII date texts are read without a string of their own; long or non-ASCII ones
    // the long way. Each reads as SQL Server reads it.
    const QString padding(40, u' ');
    const struct
    {
        QString tsql;
        QString expected;
    } cases[] = {
        {QStringLiteral("Select DateDiff(minute, '2026-12-12 20:00:00', '2026-12-12 22:05:00')"), QStringLiteral("125")},
        {QStringLiteral("Select DateDiff(minute, '2026-12-12 20:00:00', '%1 2026-12-12 22:05:00%1')").arg(padding),
         QStringLiteral("125")},
        {QStringLiteral("Select DateDiff(second, '2026-12-12 21:05:07.500', '2026-12-12 21:06:00')"), QStringLiteral("53")},
        {QStringLiteral("Select Convert(varchar(8), Convert(datetime, '2026-12-12 21:05:07.998'), 108)"), QStringLiteral("21:05:07")},
        {QStringLiteral("Select Convert(varchar(8), Convert(datetime, '%1 2026-12-12 21:05:07%1'), 108)").arg(padding),
         QStringLiteral("21:05:07")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tsql.toStdString());
        EXPECT_EQ(scalar(c.tsql), c.expected);
    }
    EXPECT_THROW(connection.query(QStringLiteral("Select DateDiff(day, N'２０２６-12-12', '2026-12-13')")), db::DbError);
}

TEST_F(EngineShortcutsTest, WholeNumbersBecomeTextAsSqlServerWritesThem)
{
    // Whole numbers to varchar are written without a string of their own; char, and numbers
    // with decimals, the long way. An int too long for its text is a "*".
    const struct
    {
        const char *tsql;
        const char *expected;
    } cases[] = {
        {"Select Convert(Varchar(6), 125 / 60) + N'小时' + Convert(Varchar(6), 125 % 60) + N'分钟'", "2小时5分钟"},
        {"Select Convert(varchar(3), -12)", "-12"},
        {"Select Convert(varchar(2), -12)", "*"},
        {"Select Convert(varchar(2), 123)", "*"},
        {"Select Convert(varchar, 0)", "0"},
        {"Select Convert(varchar(30), Convert(bigint, 9223372036854775807))", "9223372036854775807"},
        {"Select Cast(-2147483648 As varchar(11))", "-2147483648"},
        {"Select '[' + Convert(char(5), 42) + ']'", "[42   ]"},
        {"Select '[' + Convert(char(2), 123) + ']'", "[* ]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tsql);
        EXPECT_EQ(scalar(QString::fromUtf8(c.tsql)), QString::fromUtf8(c.expected));
    }
}

TEST_F(EngineShortcutsTest, ADateReadOrWrittenAgainAnswersAsItsOwnStyleLengthAndUseAsk)
{
    // The functions keep the dates they read and wrote last (a bill's check-in time comes again
    // on each of its lines): a repeated text must still answer for its own style, length and use.
    exec(QStringLiteral("Delete From His_Master"));
    for (const auto &[id, checkIn] : {std::pair{"A1", "2026-12-12 21:05:07"}, std::pair{"A2", "2026-12-12 21:05:07"},
                                      std::pair{"A3", "2026-12-13 09:00:00"}, std::pair{"A4", "2026-12-12 21:05:07"}})
        exec(QStringLiteral("Insert Into His_Master (MT_ID, MT_CheckInDateTime) Values ('%1', '%2')").arg(QLatin1String(id), QLatin1String(checkIn)));
    const db::ResultSet result = connection.query(QStringLiteral(
        "Select Convert(varchar(5), MT_CheckInDateTime, 108), Convert(varchar, MT_CheckInDateTime, 108),"
        " Convert(char(10), MT_CheckInDateTime, 108), Convert(varchar, MT_CheckInDateTime, 24),"
        " Convert(varchar(10), MT_CheckInDateTime, 120), DateDiff(minute, MT_CheckInDateTime, '2026-12-13 10:00:00'),"
        " DateDiff(hour, MT_CheckInDateTime, '2026-12-13 10:00:00') From His_Master Order By MT_ID"));
    QStringList rows;
    for (int row = 0; row < result.rowCount(); ++row) {
        QStringList values;
        for (int column = 0; column < 7; ++column)
            values << result.at(row, column).toString();
        rows << values.join(QLatin1Char('|'));
    }
    const QString evening = QStringLiteral("21:05|21:05:07|21:05:07  |21:05:07|2026-12-12|775|13");
    EXPECT_EQ(rows, (QStringList{evening, evening, QStringLiteral("09:00|09:00:00|09:00:00  |09:00:00|2026-12-13|60|1"), evening}));

    // A text read as a date is no datetime for that: 1500 lies outside datetime's years.
    EXPECT_EQ(scalar(QStringLiteral("Select Convert(varchar(10), Convert(date, '1500-01-01'), 120)")), QStringLiteral("1500-01-01"));
    EXPECT_THROW(connection.query(QStringLiteral("Select Convert(datetime, '1500-01-01')")), db::DbError);
}

} // namespace
