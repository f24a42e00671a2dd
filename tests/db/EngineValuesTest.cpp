#include "EngineFixture.h"
#include "db/Command.h"
#include "db/CommissionReportRoutines.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/DisplayFormat.h"
#include "db/MemberQueryRoutines.h"
#include "db/OrderCommissionRoutines.h"

#include <QFile>
#include <QFileInfo>

using db::Dataset;
using db::FieldType;

namespace {

const QString chineseName = QStringLiteral("青岛啤酒 'Tsingtao' 特价");

// One room line written through the shared command's named parameters: every kind of value
// the windows bind (text with Chinese and quotes, money, whole numbers, a date-time, a
// date-only value, a flag and NULL).
void insertLineWithParameters(db::Connection &connection)
{
    db::Command command(&connection);
    command.setCommandText(QStringLiteral(
        "Insert Into His_Folio (MT_ID, F_FoodName, F_Price, F_Quantity, F_InputTime, F_ModifyPayWaySysDate, "
        "F_SettleFlag, F_FreeType, F_Note) Values (:Room, :Name, :Price, :Quantity, :At, :Day, :Settled, :FreeType, :Note)"));
    command.setParameter(QStringLiteral("Room"), QStringLiteral("A01"));
    command.setParameter(QStringLiteral("Name"), chineseName);
    command.setParameter(QStringLiteral("Price"), 12.35);
    command.setParameter(QStringLiteral("Quantity"), 3);
    command.setParameter(QStringLiteral("At"), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
    command.setParameter(QStringLiteral("Day"), QDate(2024, 2, 29));
    command.setParameter(QStringLiteral("Settled"), true);
    command.setParameter(QStringLiteral("FreeType"), 2);
    command.setParameter(QStringLiteral("Note"), QVariant());
    EXPECT_EQ(command.execute(), 1);
}

} // namespace

// --- The same answers from the embedded session and the ODBC session -----------------------

class EngineValuesTest : public EngineFixture
{
};

INSTANTIATE_ENGINE_SUITE(EngineValuesTest);

TEST_P(EngineValuesTest, BoundParametersReadBackWithTheirTypes)
{
    insertLineWithParameters(connection);
    Dataset ds(&connection);
    ds.open(QStringLiteral("Select * From His_Folio"));
    ASSERT_EQ(ds.recordCount(), 1);

    const struct
    {
        const char *field;
        FieldType type;
        int size;
        QString text;
    } expected[] = {
        {"F_ID", FieldType::Integer, 0, QStringLiteral("1")},
        {"MT_ID", FieldType::String, 12, QStringLiteral("A01")},
        {"F_FoodName", FieldType::String, 30, chineseName},
        {"F_Price", FieldType::Float, 0, QStringLiteral("12.35")},
        {"F_Quantity", FieldType::Float, 0, QStringLiteral("3")},
        {"F_InputTime", FieldType::DateTime, 0, QStringLiteral("2024-02-29 23:59:58")},
        {"F_ModifyPayWaySysDate", FieldType::Date, 0, QStringLiteral("2024-02-29")},
        {"F_SettleFlag", FieldType::Boolean, 0, QStringLiteral("True")},
        {"F_CanDiscount", FieldType::Boolean, 0, QStringLiteral("False")}, // column default
        {"F_FreeType", FieldType::Integer, 0, QStringLiteral("2")},
        {"F_Note", FieldType::String, 30, QString()},
        {"F_PrintTime", FieldType::DateTime, 0, QString()},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.field);
        const db::Field field = ds.fieldByName(QString::fromLatin1(e.field));
        EXPECT_EQ(field.dataType(), e.type);
        EXPECT_EQ(field.size(), e.size);
        EXPECT_EQ(field.asString(), e.text);
    }
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("F_Price")).asFloat(), 12.35);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("F_Quantity")).asInteger(), 3);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("F_InputTime")).asDateTime(), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("F_ModifyPayWaySysDate")).asDate(), QDate(2024, 2, 29));
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("F_Note")).isNull());
    EXPECT_EQ(connection.primaryKey(QStringLiteral("His_Folio")), QStringList{QStringLiteral("F_ID")});
    EXPECT_EQ(connection.primaryKey(QStringLiteral("Ok_SysPara")), QStringList());
    EXPECT_EQ(ds.fieldByName(QStringLiteral("F_PrintTime")).asDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
}

TEST_P(EngineValuesTest, AdaptedStatementsFindTheirFunctionsAndCollation)
{
    insertLineWithParameters(connection);
    // SQL Server's usual collation ignores case and trailing blanks; its functions answer by
    // its own rules (Len ignores trailing blanks, style 120 is "yyyy-mm-dd hh:mi:ss").
    const struct
    {
        const char *sql;
        QString answer;
    } cases[] = {
        {"Select count(*) From His_Folio Where MT_ID = 'a01  '", QStringLiteral("1")},
        {"Select count(*) From His_Folio Where F_FoodName Like N'%tsingtao%特价'", QStringLiteral("1")},
        {"Select Len(F_FoodName) From His_Folio", QStringLiteral("18")},
        {"Select IsNull(F_Note, N'无') From His_Folio", QStringLiteral("无")},
        {"Select Convert(varchar(10), F_InputTime, 120) From His_Folio", QStringLiteral("2024-02-29")},
        {"Select Convert(varchar(19), DateAdd(ss, 2, F_InputTime), 120) From His_Folio", QStringLiteral("2024-03-01 00:00:00")},
        {"Select DateDiff(day, F_ModifyPayWaySysDate, '2024-03-01') From His_Folio", QStringLiteral("1")},
        {"Select Left(F_FoodName, 2) From His_Folio", QStringLiteral("青岛")},
        {"Select Right(MT_ID, 2) From His_Folio Where F_FoodName = N'青岛啤酒 ''TSINGTAO'' 特价 '", QStringLiteral("01")},
        // the venue's collation is width-insensitive: full-width letters and digits find the row
        {"Select count(*) From His_Folio Where MT_ID = N'ａ０１'", QStringLiteral("1")},
        {"Select count(*) From His_Folio Where F_FoodName Like N'%ＴＳＩＮＧＴＡＯ%'", QStringLiteral("1")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(scalar(QString::fromUtf8(c.sql)), c.answer);
    }
}

TEST_P(EngineValuesTest, MoneySumsKeepTheirCents)
{
    for (const char *price : {"0.1", "0.2", "12.35", "19.99"})
        exec(QStringLiteral("Insert Into His_Folio (MT_ID, F_Price, F_Quantity) Values ('A01', %1, 3)").arg(QLatin1StringView(price)));
    Dataset ds(&connection);
    ds.open(QStringLiteral("Select Sum(F_Price) As Total, Sum(F_Price * F_Quantity) As Amount, count(*) As Lines, "
                           "Max(F_Price) As Top From His_Folio"));
    const struct
    {
        const char *field;
        FieldType type;
        double value;
        QString shown; // as a grid shows it with "0.00"
    } expected[] = {
        {"Total", FieldType::Float, 0.1 + 0.2 + 12.35 + 19.99, QStringLiteral("32.64")},
        {"Amount", FieldType::Float, 0.1 * 3 + 0.2 * 3 + 12.35 * 3 + 19.99 * 3, QStringLiteral("97.92")},
        {"Lines", FieldType::Integer, 4, QStringLiteral("4.00")},
        {"Top", FieldType::Float, 19.99, QStringLiteral("19.99")},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.field);
        const db::Field field = ds.fieldByName(QString::fromLatin1(e.field));
        EXPECT_EQ(field.dataType(), e.type);
        EXPECT_NEAR(field.asFloat(), e.value, 1e-9);
        EXPECT_EQ(db::DisplayFormat::text(field.value(), field.dataType(), QStringLiteral("0.00")), e.shown);
    }
}

TEST_P(EngineValuesTest, TransactionsEndAsAskedAndNeverStayOpen)
{
    const QString insert = QStringLiteral("Insert Into His_Folio (MT_ID, F_Price) Values ('T01', 1)");
    const QString count = QStringLiteral("Select count(*) From His_Folio");
    connection.beginTransaction();
    connection.execute(insert);
    connection.rollback();
    EXPECT_EQ(scalar(count), QStringLiteral("0"));

    connection.beginTransaction(true);
    connection.execute(insert);
    connection.commit();
    auto other = connection.openPrivate();
    ASSERT_TRUE(other->isConnected()) << other->lastError().toStdString();
    EXPECT_EQ(other->query(count).at(0, 0).toInt(), 1);

    // A batch failing inside its own "begin tran" is undone and releases the file.
    try {
        connection.execute(QStringLiteral("begin tran\n") + insert + QStringLiteral("\nupdate NoSuchTable set x = 1\ncommit tran"));
        ADD_FAILURE() << "expected the batch to fail";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.kind(), db::DbErrorKind::Database);
    }
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_EQ(scalar(count), QStringLiteral("1"));
    EXPECT_EQ(other->execute(insert), 1);
    EXPECT_EQ(scalar(count), QStringLiteral("2"));

    // Inside a transaction of the caller the batch's own transaction nests and is undone with it.
    connection.beginTransaction();
    connection.execute(QStringLiteral("begin tran\n") + insert + QStringLiteral("\ncommit tran"));
    EXPECT_EQ(scalar(count), QStringLiteral("3"));
    connection.rollback();
    EXPECT_EQ(scalar(count), QStringLiteral("2"));
    EXPECT_EQ(other->execute(insert), 1);
}

// One row of every column type the schema declares, as each engine stores it: whole numbers and
// flags as integers, money and exact decimals as integers when whole and doubles otherwise, texts
// as UTF-8 bytes (a long text, and a text wider than its declared width, whole), dates and
// times as the embedded engine's text, bytes as a blob, NULL as NULL. Not only the shown texts:
// fitting, footers, sorting and exports read these forms.
TEST_P(EngineValuesTest, EveryColumnTypeIsStoredInOneForm)
{
    connection.executeNative(QStringLiteral(
        "CREATE TABLE AllTypes (K int, Flag bit, Amount money, WholeAmount money, Small smallint, Big bigint, "
        "Ratio real, Share float, Exact numeric(18,4), Code varchar(4), Name varchar(30), Note text, Day date, "
        "At datetime, AtMs datetime, Picture blob, Missing varchar(10))"));
    const QString longNote = QString(300, u'x') + QStringLiteral("青岛啤酒");
    connection.executeNative(QStringLiteral(
        "INSERT INTO AllTypes VALUES (1, 1, 12.35, 3, -7, 9000000000, 0.5, 2.25, 1.5, '青岛啤酒 Tsingtao', '果盘', '%1', "
        "'2024-02-29', '2024-02-29 23:59:58', '2024-01-09 07:05:00.250', x'0102ff00', NULL)").arg(longNote));
    using Kind = db::StoredValue::Kind;
    const struct
    {
        const char *column;
        FieldType type;
        Kind kind;
        QVariant value; // qlonglong, double, UTF-8 text or bytes
    } expected[] = {
        {"K", FieldType::Integer, Kind::Integer, qlonglong(1)},
        {"Flag", FieldType::Boolean, Kind::Integer, qlonglong(1)},
        {"Amount", FieldType::Float, Kind::Float, 12.35},
        {"WholeAmount", FieldType::Float, Kind::Integer, qlonglong(3)},
        {"Small", FieldType::Integer, Kind::Integer, qlonglong(-7)},
        {"Big", FieldType::Integer, Kind::Integer, qlonglong(9000000000)},
        {"Ratio", FieldType::Float, Kind::Float, 0.5},
        {"Share", FieldType::Float, Kind::Float, 2.25},
        {"Exact", FieldType::Float, Kind::Float, 1.5},
        {"Code", FieldType::String, Kind::Text, QStringLiteral("青岛啤酒 Tsingtao").toUtf8()},
        {"Name", FieldType::String, Kind::Text, QStringLiteral("果盘").toUtf8()},
        {"Note", FieldType::String, Kind::Text, longNote.toUtf8()},
        {"Day", FieldType::Date, Kind::Text, QByteArray("2024-02-29")},
        {"At", FieldType::DateTime, Kind::Text, QByteArray("2024-02-29 23:59:58")},
        {"AtMs", FieldType::DateTime, Kind::Text, QByteArray("2024-01-09 07:05:00.250")},
        {"Picture", FieldType::Blob, Kind::Blob, QByteArray("\x01\x02\xff\x00", 4)},
        {"Missing", FieldType::String, Kind::Null, QVariant()},
    };
    const db::ResultSet row = connection.query(QStringLiteral("Select * From AllTypes"));
    ASSERT_EQ(row.rowCount(), 1);
    ASSERT_EQ(row.columnCount(), int(std::size(expected)));
    for (int c = 0; c < row.columnCount(); ++c) {
        const auto &e = expected[c];
        SCOPED_TRACE(e.column);
        EXPECT_EQ(row.fields.at(c).name, QLatin1StringView(e.column));
        EXPECT_EQ(row.fields.at(c).type, e.type);
        const db::StoredValue stored = row.storedAt(0, c);
        EXPECT_EQ(stored.kind(), e.kind);
        switch (e.kind) {
        case Kind::Integer:
            EXPECT_EQ(stored.integer(), e.value.toLongLong());
            break;
        case Kind::Float:
            EXPECT_EQ(stored.real(), e.value.toDouble());
            break;
        case Kind::Text:
        case Kind::Blob:
            EXPECT_EQ(stored.bytes().toByteArray(), e.value.toByteArray());
            break;
        default:
            break;
        }
    }
}

// Column names come whole, Chinese ones too (the SQLite driver counts a name's UTF-8 bytes as
// its length); the banded grids read band, caption and footer flag from them.
TEST_P(EngineValuesTest, ColumnNamesComeWhole)
{
    const db::ResultSet names = connection.query(QStringLiteral("Select 1 As [合计_金额_Y], 2 As [收款_现金(04)_Y], 3 As Plain"));
    ASSERT_EQ(names.columnCount(), 3);
    EXPECT_EQ(names.fields.at(0).name, QStringLiteral("合计_金额_Y"));
    EXPECT_EQ(names.fields.at(1).name, QStringLiteral("收款_现金(04)_Y"));
    EXPECT_EQ(names.fields.at(2).name, QStringLiteral("Plain"));
}

// The module routines the windows call as dbo.<name> run on both engines: the embedded session
// registers them when asked, the T-SQL extension has them registered on the ODBC driver's handle.
// A routine neither has cannot be added through ODBC, and says so.
TEST_P(EngineValuesTest, ModuleRoutinesRunOnEitherEngine)
{
    for (const auto &routines : {db::orderCommissionRoutines(), db::memberQueryRoutines(), db::commissionReportRoutines()}) {
        for (const db::TsqlNativeRoutine &routine : routines)
            connection.addNativeRoutine(routine);
    }
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From sysobjects Where xtype='FN' And name In ('GetVipBirthDay', 'GetKZ_GQ', "
                                    "'GetLDTC_SET', 'DingFangFenJiTiChengGetPercent')")),
              QStringLiteral("4"));
    // A line that is not on the bill earns nothing; the third percentage of twelve is the third.
    EXPECT_EQ(scalar(QStringLiteral("Select dbo.GetLDTC_SET(1, 'A01')")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("Select Case When dbo.DingFangFenJiTiChengGetPercent(1, 2, 3.5, 4, 5, 6, 7, 8, 9, 10, 11, "
                                    "12, 3) = 3.5 Then 1 Else 0 End")),
              QStringLiteral("1"));
    const db::TsqlNativeRoutine foreign{QStringLiteral("VenueTestNothing"), 0, [](sqlite3_context *, int, sqlite3_value **) {}};
    if (throughOdbc()) {
        EXPECT_THROW(connection.addNativeRoutine(foreign), db::DbError);
    }
}

// --- The ODBC session against the embedded session on the same file -----------------------

class OdbcParityTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        ASSERT_TRUE(odbc.open(odbcConnectionStringFor(databaseFile()))) << odbc.lastError().toStdString();
    }

    db::Connection odbc;
};

TEST_F(OdbcParityTest, EveryValueReadsBackAsOnTheEmbeddedEngine)
{
    insertLineWithParameters(odbc);
    exec(QStringLiteral("Insert Into His_Folio (MT_ID, F_FoodName, F_Price, F_InputTime) Values ('B02', N'果盘', 0.1, '2024-01-09 07:05:00.250')"));
    exec(QStringLiteral("Insert Into PayWay (PW_No, PW_Name, PW_TiChengLv) Values ('01', N'现金', 0.05)"));
    const QString queries[] = {
        QStringLiteral("Select * From His_Folio Order by F_ID"),
        QStringLiteral("Select * From PayWay"),
        QStringLiteral("Select MT_ID, count(*) As Lines, Sum(F_Price) As Total, Min(F_InputTime) As First, "
                       "Max(F_SettleFlag) As Settled From His_Folio Group by MT_ID Order by MT_ID"),
        QStringLiteral("Select F_ID, IsNull(F_Note, '') As Note, F_Price * 2 As Twice, Null As NoValue From His_Folio Order by F_ID"),
    };
    for (const QString &sql : queries) {
        SCOPED_TRACE(sql.toStdString());
        Dataset embedded(&connection);
        Dataset throughOdbc(&odbc);
        embedded.open(sql);
        throughOdbc.open(sql);
        ASSERT_EQ(throughOdbc.fieldCount(), embedded.fieldCount());
        ASSERT_EQ(throughOdbc.recordCount(), embedded.recordCount());
        for (int c = 0; c < embedded.fieldCount(); ++c) {
            const db::FieldDef &want = embedded.fieldDefs().at(c);
            const db::FieldDef &got = throughOdbc.fieldDefs().at(c);
            SCOPED_TRACE(want.name.toStdString());
            EXPECT_EQ(got.name, want.name);
            EXPECT_EQ(got.type, want.type);
            // An expression has no declared width on the embedded engine; the driver guesses one.
            if (want.size > 0 || want.type != FieldType::String) {
                EXPECT_EQ(got.size, want.size);
            }
        }
        for (embedded.first(), throughOdbc.first(); !embedded.eof(); embedded.next(), throughOdbc.next()) {
            for (int c = 0; c < embedded.fieldCount(); ++c) {
                const db::Field want = embedded.field(c);
                const db::Field got = throughOdbc.field(c);
                SCOPED_TRACE(QStringLiteral("row %1, %2").arg(embedded.recNo()).arg(want.fieldName()).toStdString());
                // The stored value itself, type included: NULL as an invalid variant, whole
                // numbers as qlonglong, dates as the embedded engine's text.
                EXPECT_EQ(got.value(), want.value());
                EXPECT_EQ(got.value().typeId(), want.value().typeId());
                EXPECT_EQ(got.asString(), want.asString());
                if (want.dataType() == FieldType::Float || want.dataType() == FieldType::Integer) {
                    EXPECT_EQ(got.asFloat(), want.asFloat());
                }
                if (want.dataType() == FieldType::Date || want.dataType() == FieldType::DateTime) {
                    EXPECT_EQ(got.asDateTime(), want.asDateTime());
                }
            }
        }
    }
}

// Many rows, read in blocks through the ODBC session: each stored value as the embedded engine
// stores it, NULLs, texts longer than their declared width and long texts on any row included.
TEST_F(OdbcParityTest, LongResultsAreStoredAsOnTheEmbeddedEngine)
{
    connection.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
        "INSERT INTO His_Folio (F_ID, MT_ID, F_FoodName, F_Price, F_Quantity, F_SettleFlag, F_InputTime, "
        "F_ModifyPayWaySysDate, F_Note) "
        "SELECT i, printf('%08d', i / 12), CASE WHEN i % 11 = 0 THEN NULL ELSE '青岛啤酒 ' || (i % 97) END, "
        "CASE WHEN i % 13 = 0 THEN NULL ELSE (i % 300) + 0.5 END, 1 + i % 3, i % 2, "
        "datetime('2024-01-01 10:00:00', '+' || (i % 7000) || ' minutes'), date('2024-01-01', '+' || (i % 60) || ' days'), "
        "CASE WHEN i % 997 = 0 THEN replace(hex(zeroblob(400)), '00', '长') WHEN i % 7 = 0 THEN 'note ' || i END FROM n"));
    const QString queries[] = {
        QStringLiteral("Select * From His_Folio Order by F_ID"),
        // numbers, money and dates only: fetched in blocks of rows
        QStringLiteral("Select F_ID, F_Price, F_Quantity, F_SettleFlag, F_InputTime, F_ModifyPayWaySysDate From His_Folio "
                       "Order by F_ID"),
        QStringLiteral("Select F_ID, F_Price * F_Quantity As Amount, F_InputTime From His_Folio Order by F_ID"),
    };
    for (const QString &sql : queries) {
        SCOPED_TRACE(sql.toStdString());
        const db::ResultSet want = connection.query(sql);
        const db::ResultSet got = odbc.query(sql);
        ASSERT_EQ(got.rowCount(), want.rowCount());
        ASSERT_EQ(got.columnCount(), want.columnCount());
        int mismatches = 0;
        for (int r = 0; r < want.rowCount() && mismatches < 5; ++r) {
            for (int c = 0; c < want.columnCount(); ++c) {
                const db::StoredValue w = want.storedAt(r, c);
                const db::StoredValue g = got.storedAt(r, c);
                const bool same = w.kind() == g.kind() && w.toVariant() == g.toVariant();
                if (!same) {
                    ++mismatches;
                    ADD_FAILURE() << "row " << r << ", " << want.fields.at(c).name.toStdString() << ": "
                                  << g.toVariant().toString().toStdString() << " (kind " << int(g.kind()) << "), expected "
                                  << w.toVariant().toString().toStdString() << " (kind " << int(w.kind()) << ")";
                }
            }
        }
    }
}

TEST_F(OdbcParityTest, RowsPostedThroughOdbcAreReadByTheEmbeddedEngine)
{
    Dataset ds(&odbc);
    ds.open(QStringLiteral("Select * From His_Folio Where 1=0"));
    ds.append();
    ds.fieldByName(QStringLiteral("MT_ID")).setValue(QStringLiteral("C03"));
    ds.fieldByName(QStringLiteral("F_FoodName")).setValue(QStringLiteral("红酒 O'Neil"));
    ds.fieldByName(QStringLiteral("F_Price")).setValue(88.8);
    ds.fieldByName(QStringLiteral("F_InputTime")).setValue(QDateTime(QDate(2024, 12, 31), QTime(23, 0, 1)));
    ds.fieldByName(QStringLiteral("F_ModifyPayWaySysDate")).setValue(QDate(2024, 12, 31));
    ds.fieldByName(QStringLiteral("F_SettleFlag")).setValue(true);
    ds.post();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("F_ID")).asInteger(), 1); // identity read back through ODBC

    // Stored exactly as the embedded engine stores its own writes.
    EXPECT_EQ(connection
                  .executeNative(QStringLiteral("Select MT_ID || '|' || F_FoodName || '|' || F_Price || '|' || F_InputTime || '|' || "
                                                "F_ModifyPayWaySysDate || '|' || F_SettleFlag || '|' || typeof(F_Price) From His_Folio"))
                  .at(0, 0)
                  .toString(),
              QStringLiteral("C03|红酒 O'Neil|88.8|2024-12-31 23:00:01|2024-12-31|1|real"));

    ds.edit();
    ds.fieldByName(QStringLiteral("F_Price")).setValue(QVariant());
    ds.post();
    EXPECT_EQ(scalar(QStringLiteral("Select count(*) From His_Folio Where F_Price Is Null And F_ID = 1")), QStringLiteral("1"));
}

TEST_F(OdbcParityTest, MissingOrForeignFileIsRefused)
{
    db::Connection other;
    const QString missing = m_dir.filePath(QStringLiteral("none.db"));
    EXPECT_FALSE(other.open(odbcConnectionStringFor(missing)));
    EXPECT_FALSE(other.lastError().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(missing));

    QFile junk(m_dir.filePath(QStringLiteral("junk.db")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_FALSE(other.open(odbcConnectionStringFor(junk.fileName())));
    EXPECT_FALSE(other.lastError().isEmpty());
}
