#include "core/AesText.h"
#include "core/Base64.h"
#include "core/Crc16.h"
#include "core/GbkText.h"
#include "core/TextScrambler.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace {

const QDateTime kMoment(QDate(2024, 3, 5), QTime(14, 7, 9, 42));

} // namespace

// --- Text scrambler -------------------------------------------------------------------------

TEST(TextScramblerTest, KeyedStreamFeedsTheScrambledByteBack)
{
    // Start 0x1234, multiplier 2, adder 3: the first byte is XORed with 0x12; the state becomes
    // ((0x1234 + 0x53) * 2 + 3) = 0x2511, so the second byte is XORed with 0x25.
    EXPECT_EQ(ScrambleStep("AB", 0x1234, 2, 3), QByteArray("\x53\x67"));
    EXPECT_EQ(UnscrambleStep("\x53\x67", 0x1234, 2, 3), QByteArray("AB"));
    // Keys above 16 bits act modulo 65536.
    EXPECT_EQ(ScrambleStep("hello", 0x11234, 0x10002, 0x10003), ScrambleStep("hello", 0x1234, 2, 3));
}

TEST(TextScramblerTest, DigitCodes)
{
    EXPECT_EQ(ZeroPadText(7, 3), QByteArray("007"));
    EXPECT_EQ(ZeroPadText(123456, 5), QByteArray("123456"));
    EXPECT_EQ(BytesToDigits(QByteArray("A\x00\xff", 3)), QByteArray("065000255"));
    EXPECT_EQ(DigitsToBytes("065000255"), QByteArray("A\x00\xff", 3));

    for (const char *bad : {"06500", "0650a0", "256", " 65"})
        EXPECT_TRUE(DigitsToBytes(bad).isEmpty()) << bad;
}

TEST(TextScramblerTest, StoredFormsStayReadable)
{
    // Made once by this scrambler at 2024-03-05 14:07:09.042; a change of the fixed keys or of
    // the layout would make every stored password unreadable.
    const QString stored = QStringLiteral("109158119107095095071077109148063068201191055246063145107169158");
    EXPECT_EQ(UnscrambleText(stored), QStringLiteral("经理pass"));
    EXPECT_EQ(ScrambleTextAt(QStringLiteral("经理pass"), kMoment), stored);
}

TEST(TextScramblerTest, RoundTripsAndLengths)
{
    const struct
    {
        QString text;
        qsizetype gbkBytes;
    } cases[] = {
        {QString(), 0},
        {QStringLiteral("abc"), 3},
        {QStringLiteral("123456789012"), 12},
        {QStringLiteral("星光KTV会所"), 11},
        {QString(300, u'x'), 300},
    };
    for (const auto &c : cases) {
        const QString scrambled = ScrambleTextAt(c.text, kMoment);
        EXPECT_EQ(scrambled.size(), 39 + 3 * c.gbkBytes) << c.text.toStdString();
        EXPECT_EQ(UnscrambleText(scrambled), c.text) << c.text.toStdString();
        EXPECT_EQ(UnscrambleText(ScrambleText(c.text)), c.text) << c.text.toStdString();
    }
}

TEST(TextScramblerTest, KeysComeFromTheMoment)
{
    const QString text = QStringLiteral("abc");
    const QString first = ScrambleTextAt(text, kMoment);
    const QString second = ScrambleTextAt(text, kMoment.addMSecs(1));
    EXPECT_NE(first, second);
    EXPECT_EQ(UnscrambleText(second), text);

    // The header's first key is the millisecond part, raised by 256 when below 256.
    const auto startKey = [](const QString &scrambled) {
        const QByteArray digits = scrambled.left(9).toLatin1();
        return UnscrambleStep(DigitsToBytes(digits), kScramblerFixedKeys.start, kScramblerFixedKeys.multiplier,
                              kScramblerFixedKeys.adder);
    };
    EXPECT_EQ(startKey(first), QByteArray("298"));
    EXPECT_EQ(startKey(ScrambleTextAt(text, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 999)))),
              QByteArray("999"));
}

TEST(TextScramblerTest, MalformedInputGivesEmpty)
{
    const QString good = ScrambleTextAt(QStringLiteral("abc"), kMoment);
    // A key header whose first key is not a number.
    const QString badKey = QString::fromLatin1(
        BytesToDigits(ScrambleStep("2x5", kScramblerFixedKeys.start, kScramblerFixedKeys.multiplier,
                                   kScramblerFixedKeys.adder)));

    const QString cases[] = {
        QString(),
        good.left(38),
        good + u'1',
        good + QStringLiteral("12"),
        good.left(45) + u'a' + good.mid(46),
        good.left(39) + QStringLiteral("9") + good.mid(40), // a code above 255
        QStringLiteral(" ") + good.mid(1),
        badKey + good.mid(9),
        QString(39, u'9'),
    };
    for (const QString &text : cases)
        EXPECT_TRUE(UnscrambleText(text).isEmpty()) << text.toStdString();

    QRandomGenerator random(7);
    for (int i = 0; i < 300; ++i) {
        QString digits;
        const int length = random.bounded(0, 70);
        for (int j = 0; j < length; ++j)
            digits += QChar(u'0' + random.bounded(10));
        (void)UnscrambleText(digits); // any answer, but never a crash
    }
}

// --- Base64 -----------------------------------------------------------------------------------

TEST(Base64Test, StandardVectors)
{
    const struct
    {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff\xbf", "+/+/"},
        {"1234.50", "MTIzNC41MA=="},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Base64Encode(c.bytes), c.text) << c.text.toStdString();
        EXPECT_EQ(Base64Decode(c.text), c.bytes) << c.text.toStdString();
    }
}

TEST(Base64Test, LongInputStaysOnOneLineAndRoundTrips)
{
    QByteArray sixty;
    for (int i = 0; i < 60; ++i)
        sixty += char(i);
    const QString encoded = Base64Encode(sixty);
    EXPECT_EQ(encoded, QStringLiteral("AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7"));

    QByteArray large;
    for (int i = 0; i < 100000; ++i)
        large += char(i * 7 + i / 256);
    const QString largeText = Base64Encode(large);
    EXPECT_EQ(largeText.size(), (large.size() + 2) / 3 * 4);
    EXPECT_FALSE(largeText.contains(u'\n'));
    EXPECT_EQ(Base64Decode(largeText), large);

    const QByteArray gbk = toGbk(QStringLiteral("{\"VCM_Name\":\"张三\"}"));
    EXPECT_EQ(Base64Decode(Base64Encode(gbk)), gbk);
}

TEST(Base64Test, DecoderIsLenient)
{
    // Fill characters are optional; a final pair gives one byte, a lone character is ignored.
    EXPECT_EQ(Base64Decode(u"Zm9vYg"), QByteArray("foob"));
    EXPECT_EQ(Base64Decode(u"Zm9vYmE"), QByteArray("fooba"));
    EXPECT_EQ(Base64Decode(u"Zm9vY"), QByteArray("foo"));
    // Foreign characters are not rejected; they still count as a character of their group.
    EXPECT_EQ(Base64Decode(u"Zm9v\nYmFy").size(), 6);
    EXPECT_EQ(Base64Decode(u"中文!!").size(), 3);
}

// --- CRC-16 -----------------------------------------------------------------------------------

TEST(Crc16Test, ArcCheckValues)
{
    const struct
    {
        QByteArray data;
        quint16 crc;
    } cases[] = {
        {"123456789", 0xBB3D},
        {"A", 0x30C0},
        {"", 0x0000},
    };
    for (const auto &c : cases) {
        quint16 crc = 0;
        Crc16Update(c.data.constData(), quint16(c.data.size()), crc);
        EXPECT_EQ(crc, c.crc) << c.data.constData();
    }

    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all += char(i);
    quint16 crc = 0;
    Crc16Update(all, crc);
    EXPECT_EQ(crc, 0xBAD3);
}

TEST(Crc16Test, RunningValueAcrossPieces)
{
    const QByteArray data("123456789");
    quint16 crc = 0;
    Crc16Update(data.constData(), 4, crc);
    Crc16Update(data.constData() + 4, 5, crc);
    EXPECT_EQ(crc, 0xBB3D);
}

// --- AES hex texts ----------------------------------------------------------------------------

namespace {

// The credential "Pa$$w0rd-2024!" CR "venue_admin" (26 bytes, zero-filled to 32) under the key
// text "C47D29", made with:
//   printf 'Pa$$w0rd-2024!\rvenue_admin\0\0\0\0\0\0' |
//     openssl enc -aes-128-ecb -nopad -K 43343744323900000000000000000000 | xxd -p -c 64
// behind the length field 1a00000000000000.
const QString kCredentialHex = QStringLiteral(
    "1a00000000000000"
    "45a7c4e33ae94c1780c17f1da657c43d8b3c0e5ece463f4f6ec4e2863ef0d9d4");
const QByteArray kCredential("Pa$$w0rd-2024!\rvenue_admin\0\0\0\0\0\0", 32);
const QString kKeyText = QStringLiteral("C47D29");

} // namespace

TEST(AesTextTest, DecryptsACredentialMadeByOpenSsl)
{
    EXPECT_EQ(AesDecryptHexText(kCredentialHex, kKeyText), kCredential);
    EXPECT_EQ(AesDecryptHexText(kCredentialHex.toUpper(), kKeyText), kCredential);
    // The length field is not read.
    EXPECT_EQ(AesDecryptHexText(QStringLiteral("ffffffffffffffff") + kCredentialHex.mid(16), kKeyText), kCredential);
    // An odd length reads the last digit alone and still gives whole blocks.
    EXPECT_EQ(AesDecryptHexText(kCredentialHex.chopped(1), kKeyText).size(), 32);
    // A wrong key decrypts to other bytes without failing.
    const QByteArray wrong = AesDecryptHexText(kCredentialHex, QStringLiteral("C47D28"));
    EXPECT_EQ(wrong.size(), 32);
    EXPECT_NE(wrong, kCredential);
}

TEST(AesTextTest, EncryptionIsTheInverse)
{
    EXPECT_EQ(AesEncryptHexText(kCredential.left(26), kKeyText), kCredentialHex.toUpper());

    const QByteArray plains[] = {QByteArray(), QByteArray("sa"), QByteArray(16, 'k'), QByteArray(40, 'z')};
    for (const QByteArray &plain : plains) {
        const QString hex = AesEncryptHexText(plain, QStringLiteral("a much longer key text than sixteen"));
        const QByteArray decrypted = AesDecryptHexText(hex, QStringLiteral("a much longer key text than sixteen"));
        ASSERT_GE(decrypted.size(), 16);
        EXPECT_EQ(decrypted.size() % 16, 0);
        EXPECT_EQ(decrypted.left(plain.size()), plain);
        EXPECT_EQ(decrypted.mid(plain.size()), QByteArray(decrypted.size() - plain.size(), '\0'));
    }
    // Keys agree on their first 16 bytes only.
    EXPECT_EQ(AesDecryptHexText(AesEncryptHexText("x", QStringLiteral("0123456789abcdefXYZ")),
                                QStringLiteral("0123456789abcdef")),
              QByteArray("x").leftJustified(16, '\0'));
}

TEST(AesTextTest, HexTextToBytes)
{
    EXPECT_EQ(HexTextToBytes(u"4142aBfF"), QByteArray("AB\xab\xff"));
    EXPECT_EQ(HexTextToBytes(u"4142F"), QByteArray("AB\x0f"));
    EXPECT_TRUE(HexTextToBytes(u"").isEmpty());
    EXPECT_THROW(HexTextToBytes(u"41G2"), AesTextError);
    EXPECT_THROW(HexTextToBytes(u"41G"), AesTextError);
}

TEST(AesTextTest, BadTextsRaise)
{
    const QString cases[] = {
        QString(),
        QStringLiteral("1a000000000000"),                    // fewer than 8 bytes
        QStringLiteral("1a00000000000000"),                  // no cipher block
        kCredentialHex.left(kCredentialHex.size() - 2),      // 31 cipher bytes
        kCredentialHex.left(20) + QStringLiteral("zz") + kCredentialHex.mid(22),
        kCredentialHex + QStringLiteral(" "),
        QStringLiteral("中文") + kCredentialHex,
    };
    for (const QString &hex : cases)
        EXPECT_THROW(AesDecryptHexText(hex, kKeyText), AesTextError) << hex.toStdString();
}
