#include "core/WindowRegistry.h"
#include "devices/CardDispatcher.h"
#include "devices/CardReaderHost.h"
#include "devices/RecordingM1ReaderDriver.h"
#include "devices/SerialCardReader.h"
#include "support/CardTargetStandIns.h"
#include "support/MessageRecorder.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A card reader host on the recording M1 driver, wired to the card dispatch with the refund
// window or the gift authorisation dialog open and active, as the main window wires it.
class CardReaderHostTest : public ::testing::Test
{
protected:
    CardReaderHostTest()
        : driverScope([this] {
            auto made = std::make_unique<RecordingM1ReaderDriver>();
            made->openResults = openResults;
            driver = made.get();
            ++driversMade;
            return made;
        })
        , refund(events)
        , gift(events)
        , refundScope(CardDispatcher::kFeeRefund, &refund)
        , giftScope(CardDispatcher::kGiftAuthorisation, &gift)
    {
        CardDispatcher::Hooks hooks;
        hooks.activeWindow = [this] { return active; };
        hooks.authorizeMode = [] { return 1; };
        hooks.beep = [this] { host.Beep(); };
        dispatcher = std::make_unique<CardDispatcher>(hooks);
        host.setDispatchHandler([this](const QString &cardNo, bool beep) { dispatcher->DispatchCardNo(cardNo, beep); });
    }

    // Polls the reader as the 500 ms timer does, `times` times.
    void poll(int times)
    {
        for (int i = 0; i < times; ++i)
            host.tmReadM1CardTimer();
    }

    QList<qint32> openResults;
    RecordingM1ReaderDriver *driver = nullptr;
    int driversMade = 0;
    M1ReaderDriverScope driverScope;
    QStringList events;
    StandInRefundWindow refund;
    StandInAuthorisationDialog gift;
    FormVariableScope refundScope;
    FormVariableScope giftScope;
    QWidget *active = nullptr;
    std::unique_ptr<CardDispatcher> dispatcher;
    CardReaderHost host;
};

TEST_F(CardReaderHostTest, OpensTheM1ReaderOnThePortIndexAndPollsIt)
{
    EXPECT_EQ(host.Open({1, QStringLiteral("3"), 0}), CardReaderState::Working);
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->calls, QStringList{"open_reader(2,57600)"});
    EXPECT_EQ(host.CardReaderHandle, 5);
    EXPECT_TRUE(host.tmReadM1Card->isActive());
    EXPECT_EQ(host.tmReadM1Card->interval(), 500);
    EXPECT_FALSE(host.Comm1->isOpen());

    // The timer itself reads the reader.
    EXPECT_TRUE(QTest::qWaitFor([this] { return driver->count(QStringLiteral("check_card")) >= 2; }, 5000));

    driver->calls.clear();
    host.Close();
    EXPECT_EQ(driver->calls, QStringList{"close_reader(5)"});
    EXPECT_FALSE(host.tmReadM1Card->isActive());
    host.Close();
    EXPECT_EQ(driver->count(QStringLiteral("close_reader")), 1);
}

TEST_F(CardReaderHostTest, AReaderThatDoesNotOpenIsNotPolled)
{
    const struct
    {
        const char *name;
        CardReaderSettings settings;
        QList<qint32> openResults;
        CardReaderState state;
        QStringList calls;
    } cases[] = {
        {"no reader answers", {1, "1", 1}, {0}, CardReaderState::Failed, {"rf_init(0,115200)"}},
        {"unknown model", {1, "1", 5}, {}, CardReaderState::Failed, {}},
        {"port setting is not a number", {1, "COM3", 0}, {}, CardReaderState::Failed, {}},
        {"empty port setting", {1, "", 0}, {}, CardReaderState::Failed, {}},
        {"swipe reader on a port that is not a number", {0, "abc", 0}, {}, CardReaderState::Failed, {}},
        {"swipe reader on a missing device", {0, "/dev/nonexistent-card-reader", 0}, {}, CardReaderState::Failed, {}},
        {"no reader kind", {-1, "1", 0}, {}, CardReaderState::None, {}},
        {"other reader kind", {2, "1", 0}, {}, CardReaderState::None, {}},
    };
    for (const auto &c : cases) {
        driver = nullptr;
        openResults = c.openResults;
        CardReaderHost reader;
        EXPECT_EQ(reader.Open(c.settings), c.state) << c.name;
        EXPECT_EQ(driver ? driver->calls : QStringList(), c.calls) << c.name;
        EXPECT_FALSE(reader.tmReadM1Card->isActive()) << c.name;
        EXPECT_FALSE(reader.Comm1->isOpen()) << c.name;
    }
}

TEST_F(CardReaderHostTest, ACardHeldOnTheReaderActsAndBeepsOnce)
{
    active = &refund;
    ASSERT_EQ(host.Open({1, QStringLiteral("1"), 0}), CardReaderState::Working);

    driver->card = 0xFFFFFFFFu;
    poll(5);
    EXPECT_EQ(driver->count(QStringLiteral("check_card")), 5);
    EXPECT_EQ(driver->count(QStringLiteral("mif_reset")), 5);
    EXPECT_EQ(events, QStringList{"FindStaffByCard:4294967295"});
    EXPECT_EQ(driver->calls.filter(QStringLiteral("cmd_beep")), QStringList{"cmd_beep(5,30,1)"});

    driver->card.reset(); // taken off: failed reads give nothing
    poll(2);
    driver->card = 0u;
    poll(3);
    EXPECT_EQ(events, (QStringList{"FindStaffByCard:4294967295", "FindStaffByCard:0000000000"}));
    EXPECT_EQ(driver->count(QStringLiteral("cmd_beep")), 2);
    EXPECT_EQ(refund.CardNo, QStringLiteral("0000000000"));
}

TEST_F(CardReaderHostTest, AnAuthorisationDialogTakesTheM1CardOnce)
{
    active = &gift;
    ASSERT_EQ(host.Open({1, QStringLiteral("2"), 1}), CardReaderState::Working);
    driver->card = 305419896u;
    poll(5);
    EXPECT_EQ(events, QStringList{"ShowCardHolder:0305419896"});
    EXPECT_EQ(driver->calls.filter(QStringLiteral("rf_beep")), QStringList{"rf_beep(5,30)"});
    EXPECT_TRUE(gift.edtPassWord->isReadOnly());
    EXPECT_EQ(gift.edtPassWord->text(), QStringLiteral("0305419896"));
}

TEST_F(CardReaderHostTest, ALookupThatFailsIsReportedAndReadingGoesOn)
{
    MessageRecorder messages;
    active = &refund;
    refund.failLookups = true;
    ASSERT_EQ(host.Open({1, QStringLiteral("1"), 2}), CardReaderState::Working);
    EXPECT_EQ(driver->calls, (QStringList{"open_reader(0,19200)", "cmd_beep(5,10,1)"}));
    driver->card = 7u;
    poll(3);
    EXPECT_EQ(messages.texts(), QStringList{"lookup failed"});
    EXPECT_EQ(events, QStringList{"FindStaffByCard:0000000007"});
    EXPECT_EQ(driver->count(QStringLiteral("check_card")), 3);
}

TEST_F(CardReaderHostTest, SwipeDigitsAreDispatchedWithoutABeep)
{
    active = &refund;
    host.Comm1ReceiveData("%;12 34?\r\n");
    host.Comm1ReceiveData("%;?\r\n");
    EXPECT_EQ(events, QStringList{"FindStaffByCard:1234"});
    host.Beep(); // a swipe reader has nothing to sound
    EXPECT_EQ(driversMade, 0);
}

} // namespace
