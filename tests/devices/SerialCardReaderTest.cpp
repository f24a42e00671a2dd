#include "devices/CardReaderHost.h"
#include "devices/SerialCardReader.h"
#include "support/PseudoTerminal.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// The swipe reader opened on a pseudo-terminal, its receive events recorded.
class SerialCardReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(pty.path().isEmpty());
        host.setDispatchHandler([this](const QString &cardNo, bool beep) {
            received << cardNo;
            beeps << beep;
        });
        ASSERT_EQ(host.Open({0, pty.path(), 0}), CardReaderState::Working);
    }

    // Waits for `count` receive events, then a while longer to see that no other one comes.
    void waitForEvents(int count)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() >= count; }, 5000));
        QTest::qWait(300);
    }

    PseudoTerminal pty;
    CardReaderHost host;
    QStringList received;
    QList<bool> beeps;
};

TEST_F(SerialCardReaderTest, OpensThePortAs9600EightNoneOneWithXonXoff)
{
    EXPECT_TRUE(host.Comm1->isOpen());
    EXPECT_EQ(host.Comm1->portName(), pty.path().mid(5)); // Qt names the port without "/dev/"
    termios settings{};
    ASSERT_TRUE(pty.attributes(settings));
    EXPECT_EQ(cfgetispeed(&settings), speed_t(B9600));
    EXPECT_EQ(cfgetospeed(&settings), speed_t(B9600));
    EXPECT_EQ(settings.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    EXPECT_EQ(settings.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
    EXPECT_EQ(settings.c_cc[VSTART], cc_t(0x11));
    EXPECT_EQ(settings.c_cc[VSTOP], cc_t(0x13));

    host.Close();
    EXPECT_FALSE(host.Comm1->isOpen());
    ASSERT_TRUE(pty.write("%;12345678?\r\n"));
    QTest::qWait(300);
    EXPECT_TRUE(received.isEmpty());
}

TEST_F(SerialCardReaderTest, OneSwipeIsOneCardNumber)
{
    ASSERT_TRUE(pty.write("%;12345678?\r\n"));
    waitForEvents(1);
    EXPECT_EQ(received, QStringList{"12345678"});
    EXPECT_EQ(beeps, QList<bool>{false});
}

TEST_F(SerialCardReaderTest, BytesSpreadWithinTheIntervalStayOneSwipe)
{
    for (const char *piece : {"%;1234", "5678", "?\r\n"}) {
        ASSERT_TRUE(pty.write(piece));
        QTest::qWait(20);
    }
    waitForEvents(1);
    EXPECT_EQ(received, QStringList{"12345678"});
}

TEST_F(SerialCardReaderTest, DigitsInTwoBurstsAreTwoNumbers)
{
    ASSERT_TRUE(pty.write("%;1234"));
    QTest::qWait(300);
    ASSERT_TRUE(pty.write("5678?\r\n"));
    waitForEvents(2);
    EXPECT_EQ(received, (QStringList{"1234", "5678"}));
}

TEST_F(SerialCardReaderTest, ABurstWithoutDigitsGivesAnEmptyNumber)
{
    ASSERT_TRUE(pty.write("%;?\r\n"));
    waitForEvents(1);
    EXPECT_EQ(received, QStringList{""});
}

} // namespace
