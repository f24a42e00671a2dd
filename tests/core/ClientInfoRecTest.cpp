#include "core/ClientInfoRec.h"
#include "core/GbkText.h"

#include <gtest/gtest.h>

namespace {

// `count` copies of a two-byte GBK character.
QString chinese(int count)
{
    return QString(count, QChar(u'中'));
}

} // namespace

TEST(ClientInfoRecTest, FieldsSitAtTheirOffsetsInA4211ByteRecord)
{
    TClientInfoRec rec;
    rec.setVenueName(QStringLiteral("123"));
    rec.setSystemTitle(QStringLiteral("标题"));
    rec.setInfoText1(QStringLiteral("i1"));
    rec.setInfoText2(QStringLiteral("i2"));
    rec.setOptions(QStringLiteral("01"));
    rec.setDbPasswordHex(QStringLiteral("ABCD"));
    const QByteArray bytes = rec.toBytes();

    ASSERT_EQ(bytes.size(), 4211);
    EXPECT_EQ(bytes.mid(0, 4), QByteArray("123\0", 4));
    EXPECT_EQ(bytes.mid(601, 5), toGbk(QStringLiteral("标题")) + QByteArray(1, '\0'));
    EXPECT_EQ(bytes.mid(1202, 3), QByteArray("i1\0", 3));
    EXPECT_EQ(bytes.mid(1803, 3), QByteArray("i2\0", 3));
    EXPECT_EQ(bytes.mid(3005, 3), QByteArray("01\0", 3));
    EXPECT_EQ(bytes.mid(3610, 5), QByteArray("ABCD\0", 5));
    EXPECT_EQ(TClientInfoRec::fromBytes(bytes), rec);
}

TEST(ClientInfoRecTest, GbkTextsRoundTripUpToTheFullWidthWithoutTerminator)
{
    struct Case
    {
        QString stored;
        QString readBack;
    };
    const Case cases[] = {
        // 601 bytes exactly: the field is full and has no terminator.
        {chinese(300) + u'A', chinese(300) + u'A'},
        {u'A' + chinese(300), u'A' + chinese(300)},
        // Too long: cut before the character that does not fit whole.
        {chinese(301), chinese(300)},
        {QStringLiteral("AB") + chinese(300), QStringLiteral("AB") + chinese(299)},
        {QString(), QString()},
    };
    for (const Case &c : cases) {
        TClientInfoRec rec;
        rec.setSystemTitle(c.stored);
        rec.setInfoText1(QStringLiteral("next")); // the field after it must stay intact
        const TClientInfoRec copy = TClientInfoRec::fromBytes(rec.toBytes());
        EXPECT_EQ(copy.SystemTitle(), c.readBack) << c.stored.size();
        EXPECT_EQ(copy.InfoText1(), QStringLiteral("next"));
        EXPECT_LE(copy.rawText(TClientInfoRec::SystemTitleOffset).size(), 601);
    }
}

TEST(ClientInfoRecTest, ShortStreamOverwritesOnlyItsBytesAndKeepsThePresetOptions)
{
    TClientInfoRec full;
    full.setVenueName(QStringLiteral("999"));
    full.setOptions(QString(40, u'1') + u'0');
    QByteArray unused = full.toBytes();
    unused.replace(2404, 3, "xyz");
    unused.replace(3606, 4, QByteArray("\x01\x02\x03\x04", 4));

    TClientInfoRec rec;
    rec.presetOptions();
    EXPECT_EQ(rec.Options(), QString(50, u'1'));
    rec.overwrite(unused.left(100)); // a stream that ends before the Options field
    EXPECT_EQ(rec.VenueName(), QStringLiteral("999"));
    EXPECT_EQ(rec.optionAt(41), QChar(u'1'));

    rec.overwrite(unused + QByteArray(50, 'z')); // a longer stream: only the record's bytes count
    EXPECT_EQ(rec.toBytes(), unused);
    EXPECT_EQ(rec.optionAt(41), QChar(u'0'));
    EXPECT_TRUE(rec.optionAt(42).isNull());
    EXPECT_TRUE(rec.optionAt(0).isNull());
}

TEST(ClientInfoRecTest, OptionPositionsCountBytes)
{
    // A double-byte character early in the field takes two positions.
    TClientInfoRec rec;
    rec.setOptions(QStringLiteral("中") + QString(38, u'1') + u'0');
    EXPECT_EQ(rec.optionAt(41), QChar(u'0'));
}
