#include "MainFixture.h"

#include "core/WindowRegistry.h"
#include "devices/CardDispatcher.h"
#include "devices/CardReaderHost.h"
#include "devices/RecordingM1ReaderDriver.h"
#include "devices/SerialCardReader.h"
#include "main/MainStatusBar.h"
#include "main/Mainfrm.h"
#include "support/CardTargetStandIns.h"
#include "support/PseudoTerminal.h"

#include <QTest>
#include <QTimer>

namespace {

// The main window created with the reader settings of the shared module, the M1 hardware
// replaced by the recording driver.
class CardReaderMainTest : public MainFixture
{
protected:
    CardReaderMainTest()
        : driverScope([this] {
            auto made = std::make_unique<RecordingM1ReaderDriver>(&journal);
            made->openResults = openResults;
            driver = made.get();
            return made;
        })
    {
    }

    void TearDown() override
    {
        mainWindow.reset();
        MainFixture::TearDown();
    }

    void createMainWindow(int kind, const QString &port, qint16 model = 0)
    {
        sysset->CardReaderKind = kind;
        sysset->CardReaderPort = port;
        sysset->M1ReaderModel = model;
        mainWindow = std::make_unique<TfrmMain>();
    }

    QString panel1() const { return mainWindow->sbMain->panelText(1); }

    QList<qint32> openResults;
    QStringList journal; // every driver call, also after the window freed its driver
    RecordingM1ReaderDriver *driver = nullptr; // valid while the window lives
    M1ReaderDriverScope driverScope;
    QStringList events;
    std::unique_ptr<TfrmMain> mainWindow;
};

TEST_F(CardReaderMainTest, OpensTheM1ReaderWhenCreatedAndClosesItWhenDestroyed)
{
    createMainWindow(1, QStringLiteral("3"), 1);
    EXPECT_EQ(panel1(), QStringLiteral("赠送卡:正常"));
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->calls, QStringList{"rf_init(2,115200)"});
    EXPECT_TRUE(mainWindow->cardReader->tmReadM1Card->isActive());
    EXPECT_EQ(mainWindow->cardReader->tmReadM1Card->interval(), 500);

    mainWindow.reset();
    EXPECT_EQ(journal, (QStringList{"rf_init(2,115200)", "rf_exit(5)"}));
}

TEST_F(CardReaderMainTest, PanelOneShowsAReaderThatDidNotOpen)
{
    const struct
    {
        const char *name;
        int kind;
        QString port;
        QList<qint32> openResults;
        QString panel;
        QStringList calls;
    } cases[] = {
        {"M1 reader does not answer", 1, "1", {0}, "赠送卡:异常", {"open_reader(0,57600)"}},
        {"M1 port setting is not a number", 1, "COM1", {}, "赠送卡:异常", {}},
        {"swipe port setting is not a number", 0, "one", {}, "赠送卡:异常", {}},
        {"swipe port that does not exist", 0, "/dev/nonexistent-card-reader", {}, "赠送卡:异常", {}},
        {"no reader", -1, "1", {}, "", {}},
    };
    for (const auto &c : cases) {
        journal.clear();
        openResults = c.openResults;
        createMainWindow(c.kind, c.port);
        EXPECT_EQ(panel1(), c.panel) << c.name;
        EXPECT_FALSE(mainWindow->cardReader->tmReadM1Card->isActive()) << c.name;
        mainWindow.reset();
        EXPECT_EQ(journal, c.calls) << c.name; // nothing closed that did not open
    }
}

TEST_F(CardReaderMainTest, ASwipeReachesTheActiveRefundWindow)
{
    PseudoTerminal pty;
    ASSERT_FALSE(pty.path().isEmpty());
    createMainWindow(0, pty.path());
    EXPECT_EQ(panel1(), QStringLiteral("赠送卡:正常"));

    StandInRefundWindow refund(events);
    FormVariableScope formVariable(CardDispatcher::kFeeRefund, &refund);
    refund.show();
    refund.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&refund));

    ASSERT_TRUE(pty.write("%;12345678?\r\n"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !events.isEmpty(); }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(events, QStringList{"FindStaffByCard:12345678"});

    EXPECT_EQ(driver, nullptr); // a swipe reader loads no M1 library
    mainWindow.reset();
    EXPECT_TRUE(journal.isEmpty());
}

TEST_F(CardReaderMainTest, AnM1CardHeldInTheGiftDialogBeepsOnce)
{
    sysset->AuthorizeMode = 1;
    createMainWindow(1, QStringLiteral("1"), 0);
    StandInAuthorisationDialog gift(events);
    FormVariableScope formVariable(CardDispatcher::kGiftAuthorisation, &gift);
    gift.show();
    gift.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&gift));

    driver->card = 4242u;
    for (int i = 0; i < 5; ++i)
        mainWindow->cardReader->tmReadM1CardTimer();
    EXPECT_EQ(events, QStringList{"ShowCardHolder:0000004242"});
    EXPECT_EQ(driver->calls.filter(QStringLiteral("cmd_beep")), QStringList{"cmd_beep(5,30,1)"});
    EXPECT_TRUE(gift.edtPassWord->isReadOnly());

    // The same number straight through the main window does nothing more.
    mainWindow->DispatchCardNo(QStringLiteral("0000004242"), true);
    EXPECT_EQ(events.size(), 1);
}

} // namespace
