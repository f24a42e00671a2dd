#include "devices/CardNumberText.h"
#include "devices/SerialCardReader.h"

#include <gtest/gtest.h>

TEST(CardNumberText, SwipeKeepsOnlyDigitsInOrder)
{
    const struct
    {
        QByteArray data;
        QString digits;
    } cases[] = {
        {"%;12345678?\r\n", "12345678"},
        {"12 34-56\t78", "12345678"},
        {"0012", "0012"},
        {QByteArray("1\x00" "2", 3), "12"},
        {"1\xb3\xf6" "2", "12"}, // a two-byte GBK character between the digits
        {"%;?\r\n", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CardDigits(c.data), c.digits) << c.data.toHex().constData();
}

TEST(CardNumberText, M1SerialIsTenUnsignedDigits)
{
    const struct
    {
        quint32 serial;
        QString text;
    } cases[] = {
        {0u, "0000000000"},
        {123456789u, "0123456789"},
        {0x80000000u, "2147483648"},
        {0xFFFFFFFFu, "4294967295"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(M1CardNumberText(c.serial), c.text) << c.serial;
}

TEST(CardNumberText, PortSettingNamesTheSerialDevice)
{
#ifdef Q_OS_WIN
    EXPECT_EQ(SerialCardReader::PortName(QStringLiteral("3")), QStringLiteral("COM3"));
#else
    const struct
    {
        QString setting;
        QString device;
    } cases[] = {
        {"1", "/dev/ttyS0"},
        {"3", "/dev/ttyS2"},
        {" 3 ", "/dev/ttyS2"},
        {"/dev/pts/7", "/dev/pts/7"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"0", ""},
        {"-2", ""},
        {"COM3", ""},
        {"abc", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SerialCardReader::PortName(c.setting), c.device) << c.setting.toStdString();
#endif
}
