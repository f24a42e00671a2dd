#include "db/BlockMemory.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/FieldValue.h"
#include "db/ValueStore.h"
#include "support/DatabaseFixture.h"

#include <bit>
#include <cstring>
#include <functional>
#include <vector>

using db::DbError;
using db::FieldType;
using db::StoredValue;
using db::ValueStore;

namespace {

// The outcome of one read: its value as text, or the message of the DbError it raised.
template <typename Read>
QString outcome(Read read)
{
    try {
        return QVariant(read()).toString();
    } catch (const DbError &e) {
        return QStringLiteral("error: ") + e.message();
    }
}

QString longText()
{
    QString text;
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("青岛啤酒%1;").arg(i);
    return text; // far beyond one byte block
}

// Values of every shape either engine or an edit stores, each once.
QVariantList everyShape()
{
    return {
        QVariant(),
        QVariant(QMetaType::fromType<QString>()), // a NULL as the SQL Server engine gives it
        QVariant(qlonglong(0)),
        QVariant(qlonglong(-7)),
        QVariant(std::numeric_limits<qlonglong>::max()),
        QVariant(2.5),
        QVariant(-0.1),
        QVariant(1.0 / 3),
        QVariant(QStringLiteral("")),
        QVariant(QStringLiteral(" 42 ")),
        QVariant(QStringLiteral("12.5")),
        QVariant(QStringLiteral("2024-03-05 14:30:15")),
        QVariant(QStringLiteral("2024-03-05")),
        QVariant(QStringLiteral("２０２４-03-05")), // full-width digits: not ASCII, still a date
        QVariant(QStringLiteral("2024-02-30")),
        QVariant(QStringLiteral("yes")),
        QVariant(QStringLiteral("青岛啤酒")),
        QVariant(longText()),
        QVariant(QByteArray("ABC")),
        QVariant(QByteArray("\0\x01\xff", 3)),
        QVariant(true),
        QVariant(int(5)),
        QVariant(QDate(2024, 3, 5)),
        QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15))),
    };
}

// A store filled as the embedded engine fills it (NULL, numbers, UTF-8 texts and blobs), with the
// other shapes as the SQL Server engine gives them.
ValueStore engineStore(const QVariantList &values)
{
    ValueStore store;
    for (const QVariant &v : values) {
        if (!v.isValid()) {
            store.pushNull();
        } else if (v.typeId() == QMetaType::LongLong) {
            store.pushInteger(v.toLongLong());
        } else if (v.typeId() == QMetaType::Double) {
            store.pushFloat(v.toDouble());
        } else if (v.typeId() == QMetaType::QString && !v.isNull()) {
            const QByteArray utf8 = v.toString().toUtf8();
            store.pushText(utf8.constData(), utf8.size());
        } else if (v.typeId() == QMetaType::QByteArray) {
            const QByteArray bytes = v.toByteArray();
            store.pushBlob(bytes.constData(), bytes.size());
        } else {
            store.push_back(v);
        }
    }
    return store;
}

void expectSameValue(const QVariant &actual, const QVariant &expected)
{
    EXPECT_EQ(actual.typeId(), expected.typeId());
    EXPECT_EQ(actual.isNull(), expected.isNull());
    EXPECT_EQ(actual, expected);
}

} // namespace

// --- The store ------------------------------------------------------------------------------------

TEST(ValueStoreTest, GivesBackEveryShapeAsTheEnginesQVariant)
{
    const QVariantList values = everyShape();
    const ValueStore fromEngine = engineStore(values);
    ValueStore fromVariants;
    for (const QVariant &v : values)
        fromVariants.push_back(v);
    ASSERT_EQ(fromEngine.size(), size_t(values.size()));
    for (qsizetype i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(values[i].toString().left(20).toStdString() + " " + std::to_string(i));
        expectSameValue(fromEngine.value(size_t(i)), values[i]);
        expectSameValue(fromVariants.value(size_t(i)), values[i]);
        EXPECT_EQ(fromEngine.at(size_t(i)).isNull(), values[i].isNull());
    }
    // Bytes are kept as given: an embedded NUL, and an empty blob read as the engine gives it.
    ValueStore bytes;
    bytes.pushText("a\0b", 3);
    bytes.pushBlob(nullptr, 0);
    bytes.pushText("", 0);
    EXPECT_EQ(bytes.value(0).toString(), QString::fromUtf8("a\0b", 3));
    expectSameValue(bytes.value(1), QVariant(QByteArray()));
    expectSameValue(bytes.value(2), QVariant(QString::fromUtf8("", 0)));

    // A result handed on leaves an empty store that takes values again.
    ValueStore handedOn = std::move(bytes);
    ASSERT_EQ(handedOn.size(), 3u);
    ASSERT_TRUE(bytes.empty());
    bytes.pushText("again", 5);
    bytes.push_back(QDate(2024, 1, 2));
    EXPECT_EQ(bytes.value(0), QVariant(QStringLiteral("again")));
    EXPECT_EQ(bytes.value(1), QVariant(QDate(2024, 1, 2)));
    EXPECT_EQ(handedOn.value(0).toString(), QString::fromUtf8("a\0b", 3));
}

TEST(ValueStoreTest, RowsAcrossBlocksSurviveCopyEditAndErase)
{
    // Far more values than one block holds, with a text in every third.
    constexpr int kCount = 10000;
    auto expected = [](int i) -> QVariant {
        switch (i % 3) {
        case 0:
            return QVariant(qlonglong(i));
        case 1:
            return QVariant(QStringLiteral("行%1").arg(i));
        default:
            return i % 5 == 0 ? QVariant() : QVariant(i / 4.0);
        }
    };
    ValueStore store;
    for (int i = 0; i < kCount; ++i) {
        const QVariant v = expected(i);
        if (v.typeId() == QMetaType::QString) {
            const QByteArray utf8 = v.toString().toUtf8();
            store.pushText(utf8.constData(), utf8.size());
        } else {
            store.push_back(v);
        }
    }
    const ValueStore copy = store;

    // Replacing values changes their shape: a number becomes text, text a date, a date NULL.
    store.set(3, QStringLiteral("edited"));
    store.set(4, QDate(2024, 1, 2));
    store.set(3, QVariant(qlonglong(30)));
    store.set(4, QVariant());
    store.set(5, QStringLiteral("again")); // takes the freed slot of the date
    EXPECT_EQ(store.value(3), QVariant(qlonglong(30)));
    EXPECT_FALSE(store.value(4).isValid());
    EXPECT_EQ(store.value(5), QVariant(QStringLiteral("again")));

    // Erasing a range over a block boundary moves every later value up.
    constexpr size_t kFirst = 4090;
    constexpr size_t kErased = 20;
    store.erase(kFirst, kErased);
    ASSERT_EQ(store.size(), size_t(kCount) - kErased);
    for (size_t i = kFirst - 2; i < store.size(); ++i)
        ASSERT_EQ(store.value(i), expected(int(i < kFirst ? i : i + kErased))) << i;
    store.push_back(QStringLiteral("last"));
    EXPECT_EQ(store.value(store.size() - 1), QVariant(QStringLiteral("last")));

    // The copy kept the values as read.
    ASSERT_EQ(copy.size(), size_t(kCount));
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(copy.value(size_t(i)), expected(i)) << i;
}

TEST(ValueStoreTest, AResultOfManyMegabytesReadsBackWholeAndItsMemoryServesTheNext)
{
    // Well past the heap part of a store's memory: most blocks lie in huge-page runs, with texts
    // longer than a byte block (each its own piece) among them.
    constexpr int kCount = 600000;
    const QByteArray longText(40000, 'x');
    auto textOf = [&](int i) { return i % 5000 == 7 ? longText + QByteArray::number(i) : QByteArray("房台") + QByteArray::number(i); };
    auto fill = [&](ValueStore &store, int count) {
        for (int i = 0; i < count; ++i) {
            if (i % 2 == 0) {
                store.pushInteger(i);
            } else {
                const QByteArray text = textOf(i);
                store.pushText(text.constData(), text.size());
            }
        }
    };
    auto expectWhole = [&](const ValueStore &store, int count) {
        ASSERT_EQ(store.size(), size_t(count));
        for (int i = 0; i < count; ++i) {
            const StoredValue value = store.at(size_t(i));
            if (i % 2 == 0)
                ASSERT_EQ(value.integer(), i) << i;
            else
                ASSERT_EQ(value.bytes(), QByteArrayView(textOf(i))) << i;
        }
    };
    ValueStore store;
    fill(store, kCount);
    expectWhole(store, kCount);

    // Handed on whole, and cleared: the runs go back and the next result is built in them.
    ValueStore handedOn = std::move(store);
    expectWhole(handedOn, kCount);
    handedOn.clear();
    ValueStore next;
    fill(next, kCount);
    expectWhole(next, kCount);

    // Erasing the end keeps its blocks for the values pushed next.
    next.erase(size_t(kCount) - 100000, 100000);
    for (int i = 0; i < 100000; ++i)
        next.pushInteger(-i);
    ASSERT_EQ(next.size(), size_t(kCount));
    EXPECT_EQ(next.at(size_t(kCount) - 100000 - 1).bytes(), QByteArrayView(textOf(kCount - 100000 - 1)));
    EXPECT_EQ(next.at(size_t(kCount) - 1).integer(), -99999);
}

TEST(BlockMemoryTest, SmallNeedsStayOnTheHeapAndLargeOnesTakeRuns)
{
    db::BlockMemory memory;
    // Pieces up to the heap part are the heap's; every one after it lies in a run.
    size_t given = 0;
    std::vector<char *> pieces;
    while (given + 4096 <= db::BlockMemory::kHeapBytes) {
        pieces.push_back(static_cast<char *>(memory.allocate(4096)));
        given += 4096;
    }
    EXPECT_EQ(memory.piecesInRuns(), 0u);
    for (int i = 0; i < 1000; ++i)
        pieces.push_back(static_cast<char *>(memory.allocate(4096)));
    EXPECT_EQ(memory.piecesInRuns(), 1000u);
    // A need larger than a run gets runs of its own.
    char *big = static_cast<char *>(memory.allocate(5 << 20));
    EXPECT_EQ(memory.piecesInRuns(), 1001u);
    // Every piece is writable over its whole length and none overlaps another.
    for (size_t i = 0; i < pieces.size(); ++i)
        std::memset(pieces[i], int(i % 251), 4096);
    std::memset(big, 0x5a, 5 << 20);
    for (size_t i = 0; i < pieces.size(); ++i)
        ASSERT_EQ(pieces[i][0], char(i % 251)) << i;
    EXPECT_EQ(big[(5 << 20) - 1], 0x5a);
    EXPECT_EQ(reinterpret_cast<quintptr>(pieces.back()) % alignof(std::max_align_t), 0u);

    memory.clear();
    EXPECT_EQ(memory.piecesInRuns(), 0u);
    EXPECT_NE(memory.allocate(16), nullptr);
}

// --- Typed reads ----------------------------------------------------------------------------------

TEST(FieldValueTest, ReadsOfStoredValuesMatchReadsOfTheirQVariants)
{
    const QVariantList values = everyShape();
    const ValueStore store = engineStore(values);
    const FieldType types[] = {FieldType::String, FieldType::Integer, FieldType::Float, FieldType::Boolean,
                               FieldType::Date, FieldType::DateTime, FieldType::Blob};
    for (qsizetype i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(values[i].toString().left(20).toStdString() + " " + std::to_string(i));
        const StoredValue stored = store.at(size_t(i));
        const QVariant &v = values[i];
        for (const FieldType type : types)
            EXPECT_EQ(db::FieldValue::toText(stored, type), db::FieldValue::toText(v, type)) << int(type);
        EXPECT_EQ(outcome([&] { return db::FieldValue::toInteger(stored); }), outcome([&] { return db::FieldValue::toInteger(v); }));
        EXPECT_EQ(outcome([&] { return db::FieldValue::toFloat(stored); }), outcome([&] { return db::FieldValue::toFloat(v); }));
        EXPECT_EQ(outcome([&] { return db::FieldValue::toBoolean(stored); }), outcome([&] { return db::FieldValue::toBoolean(v); }));
        EXPECT_EQ(outcome([&] { return db::FieldValue::toDateTime(stored); }), outcome([&] { return db::FieldValue::toDateTime(v); }));
        EXPECT_EQ(db::FieldValue::numberOf(stored), db::FieldValue::numberOf(v));
    }

    // Numbers as texts, the plain decimals read from their bytes and the rest the long way, each
    // to the same double as its QString.
    const char *numberTexts[] = {"0",    "-0",    "1234.50", "-0.1",   "0.30000000000000004", "12345678901234567890.123456789",
                                 "1e3",  "+5",    ".5",      "5.",     " 42",                 "42 ",
                                 "1.2.3", "--1",  "-",       "",       "NaN",                 "1,234",
                                 "０１", "99999999999999999999999999999999999999999"};
    for (const char *text : numberTexts) {
        SCOPED_TRACE(text);
        ValueStore texts;
        texts.pushText(text, qsizetype(std::strlen(text)));
        const std::optional<double> fromBytes = db::FieldValue::numberOf(texts.at(0));
        const std::optional<double> fromQString = db::FieldValue::numberOf(QVariant(QString::fromUtf8(text)));
        ASSERT_EQ(fromBytes.has_value(), fromQString.has_value());
        if (fromBytes)
            EXPECT_EQ(std::bit_cast<quint64>(*fromBytes), std::bit_cast<quint64>(*fromQString));
    }
}

// --- Through the embedded engine ------------------------------------------------------------------

class StoredReadTest : public DatabaseFixture
{
};

// The embedded engine keeps what a statement stores in a column without a declared type: the
// column changes shape from row to row, and each row reads as its own value.
TEST_F(StoredReadTest, ColumnWhoseValuesChangeShapeBetweenRows)
{
    const QString longName = QString(20000, QChar(u'酒'));
    connection.executeNative(QStringLiteral("CREATE TABLE Mixed (K INTEGER PRIMARY KEY, V, D datetime)"));
    connection.executeNative(QStringLiteral(
        "INSERT INTO Mixed (K, V, D) VALUES (1, 12, '2024-03-05 14:30:15'), (2, 2.5, '2024-03-05'), "
        "(3, '青岛啤酒', NULL), (4, X'414243', ''), (5, NULL, 45356.5), (6, '%1', '2024-03-05T14:30')")
                                 .arg(longName));
    db::Dataset ds(&connection);
    ds.open(QStringLiteral("Select K, V, D From Mixed Order by K"));
    ASSERT_EQ(ds.recordCount(), 6);
    const db::Field v = ds.fieldByName(QStringLiteral("V"));
    const db::Field d = ds.fieldByName(QStringLiteral("D"));
    EXPECT_EQ(v.dataType(), FieldType::Integer); // from its first value
    const QDateTime noDate(QDate(1899, 12, 30), QTime(0, 0));

    struct Row
    {
        QString text;
        QString integer; // asInteger, or the error it raises
        QString number;  // asFloat, or the error
        bool null;
        QDateTime date;
    };
    const QString noInteger = QStringLiteral("error: '%1' is not a valid integer value");
    const QString noNumber = QStringLiteral("error: '%1' is not a valid floating point value");
    const Row rows[] = {
        {"12", "12", "12", false, QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15))},
        {"2.5", "2", "2.5", false, QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"青岛啤酒", noInteger.arg("青岛啤酒"), noNumber.arg("青岛啤酒"), false, noDate},
        {"ABC", noInteger.arg("ABC"), noNumber.arg("ABC"), false, noDate},
        {"", "0", "0", true, QDateTime(QDate(2024, 3, 5), QTime(12, 0))},
        {longName, noInteger.arg(longName), noNumber.arg(longName), false, QDateTime(QDate(2024, 3, 5), QTime(14, 30))},
    };
    int r = 0;
    for (ds.first(); !ds.eof(); ds.next(), ++r) {
        SCOPED_TRACE(r);
        const Row &row = rows[r];
        EXPECT_EQ(v.asString(), row.text);
        EXPECT_EQ(outcome([&] { return v.asInteger(); }), row.integer);
        EXPECT_EQ(outcome([&] { return v.asFloat(); }), row.number);
        EXPECT_EQ(v.isNull(), row.null);
        EXPECT_EQ(d.asDateTime(), row.date);
    }
    // The blob stays bytes as a value.
    ds.setRecNo(4);
    EXPECT_EQ(v.value(), QVariant(QByteArray("ABC")));

    // A posted edit is stored in the fields' own shapes and read back through the same reads.
    ds.setRecNo(3);
    ds.edit();
    v.setValue(QStringLiteral(" 99 "));
    d.setValue(QStringLiteral("2024-06-01 08:00:00"));
    ds.post();
    ds.setRecNo(5);
    ds.edit();
    d.clear();
    ds.post();
    ds.setRecNo(3);
    EXPECT_EQ(v.asInteger(), 99);
    EXPECT_EQ(v.asString(), QStringLiteral("99"));
    EXPECT_EQ(d.asDateTime(), QDateTime(QDate(2024, 6, 1), QTime(8, 0)));
    ds.setRecNo(5);
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(d.asDateTime(), noDate);
    ds.close();
    ds.open();
    ds.setRecNo(3);
    EXPECT_EQ(d.asString(), QStringLiteral("2024-06-01 08:00:00"));
}
