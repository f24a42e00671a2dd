#include "devices/M1CardReader.h"
#include "devices/RecordingM1ReaderDriver.h"
#include "devices/VendorM1ReaderDriver.h"

#include <QLibrary>
#include <gtest/gtest.h>

TEST(M1CardReader, OpensEachModelWithItsCalls)
{
    const struct
    {
        const char *name;
        int model;
        int port;
        QList<qint32> openResults;
        QList<qint16> beepResults;
        QStringList calls;
        bool opened;
        qint32 handle;
    } cases[] = {
        {"model 0", 0, 2, {5}, {}, {"open_reader(2,57600)"}, true, 5},
        {"model 1", 1, 2, {5}, {}, {"rf_init(2,115200)"}, true, 5},
        {"model 2 answers the presence beep", 2, 2, {5}, {0}, {"open_reader(2,19200)", "cmd_beep(5,10,1)"}, true, 5},
        {"model 2 silent at 19200 reopens at 57600", 2, 2, {5, 9}, {1},
         {"open_reader(2,19200)", "cmd_beep(5,10,1)", "open_reader(2,57600)"}, true, 9},
        {"model 2 finds nothing at either rate", 2, 0, {0, 0}, {-1},
         {"open_reader(0,19200)", "cmd_beep(0,10,1)", "open_reader(0,57600)"}, false, 0},
        {"model 0 without a reader", 0, 0, {0}, {}, {"open_reader(0,57600)"}, false, 0},
        {"model 1 with an error handle", 1, 0, {-3}, {}, {"rf_init(0,115200)"}, false, -3},
        {"port setting 0 gives index -1", 0, -1, {5}, {}, {"open_reader(-1,57600)"}, true, 5},
        {"port index beyond 16 bits wraps", 0, 70000, {5}, {}, {"open_reader(4464,57600)"}, true, 5},
        {"unknown model", 3, 2, {5}, {}, {}, false, 0},
    };
    for (const auto &c : cases) {
        RecordingM1ReaderDriver driver;
        driver.openResults = c.openResults;
        driver.beepResults = c.beepResults;
        qint32 handle = 0;
        EXPECT_EQ(OpenCardReader(driver, c.model, c.port, handle), c.opened) << c.name;
        EXPECT_EQ(handle, c.handle) << c.name;
        EXPECT_EQ(driver.calls, c.calls) << c.name;
    }
}

TEST(M1CardReader, ReadsTheCardAndAlwaysResetsAfterwards)
{
    const QStringList symifAfter = {"sleep_card(5)", "mif_reset(5,10)"};
    const struct
    {
        int model;
        std::optional<quint32> card;
        QString cardNo;
        QStringList calls;
    } cases[] = {
        {0, 0u, "0000000000", QStringList{"check_card(5,0)"} + symifAfter},
        {0, 0xFFFFFFFFu, "4294967295", QStringList{"check_card(5,0)"} + symifAfter},
        {2, 987654321u, "0987654321", QStringList{"check_card(5,0)"} + symifAfter},
        {0, std::nullopt, "", QStringList{"check_card(5,0)"} + symifAfter},
        {1, 42u, "0000000042", {"rf_card(5,0)", "rf_reset(5,10)"}},
        {1, std::nullopt, "", {"rf_card(5,0)", "rf_reset(5,10)"}},
        {7, 42u, "", {}},
    };
    for (const auto &c : cases) {
        RecordingM1ReaderDriver driver;
        driver.card = c.card;
        QString cardNo = QStringLiteral("stale");
        ReadCardNo(driver, c.model, 5, cardNo);
        EXPECT_EQ(cardNo, c.cardNo) << c.model;
        EXPECT_EQ(driver.calls, c.calls) << c.model;
    }
}

TEST(M1CardReader, ClosesAndBeepsThroughTheModelsLibrary)
{
    const struct
    {
        int model;
        qint32 handle;
        QStringList closeCalls;
        QStringList beepCalls;
    } cases[] = {
        {0, 5, {"close_reader(5)"}, {"cmd_beep(5,30,1)"}},
        {2, 5, {"close_reader(5)"}, {"cmd_beep(5,30,1)"}},
        {1, 5, {"rf_exit(5)"}, {"rf_beep(5,30)"}},
        {0, 0, {}, {"cmd_beep(0,30,1)"}},
        {1, -1, {}, {"rf_beep(-1,30)"}},
        {4, 5, {}, {}},
    };
    for (const auto &c : cases) {
        RecordingM1ReaderDriver closing;
        CloseCardReader(closing, c.model, c.handle);
        EXPECT_EQ(closing.calls, c.closeCalls) << c.model << " " << c.handle;
        RecordingM1ReaderDriver beeping;
        BeepCardReader(beeping, c.model, c.handle);
        EXPECT_EQ(beeping.calls, c.beepCalls) << c.model << " " << c.handle;
    }
}

TEST(VendorM1ReaderDriver, WithoutTheLibrariesNoModelOpens)
{
    VendorM1ReaderDriver installed; // "symif" and "mwrf32" are not on this system
    VendorM1ReaderDriver missing(QStringLiteral("/nonexistent/symif"), QStringLiteral("/nonexistent/mwrf32"));
    for (VendorM1ReaderDriver *driver : {&installed, &missing}) {
        for (int model : {0, 1, 2}) {
            qint32 handle = 0;
            EXPECT_FALSE(OpenCardReader(*driver, model, 0, handle)) << model;
            EXPECT_LE(handle, 0);
            QString cardNo;
            ReadCardNo(*driver, model, 1, cardNo);
            EXPECT_TRUE(cardNo.isEmpty());
            BeepCardReader(*driver, model, 1);
            CloseCardReader(*driver, model, 1);
        }
        EXPECT_FALSE(driver->symif().isLoaded());
        EXPECT_FALSE(driver->mwrf().isLoaded());
    }
}

TEST(VendorM1ReaderDriver, BindsTheCallsByName)
{
    QLibrary probe(QStringLiteral(FAKE_M1_LIBRARY));
    ASSERT_TRUE(probe.load()) << probe.errorString().toStdString();
    const auto lastCall = reinterpret_cast<const char *(*)()>(probe.resolve("fake_last_call"));
    ASSERT_NE(lastCall, nullptr);

    // Only the library of model 1 is installed.
    VendorM1ReaderDriver driver(QStringLiteral("/nonexistent/symif"), QStringLiteral(FAKE_M1_LIBRARY));
    qint32 handle = 0;
    EXPECT_FALSE(OpenCardReader(driver, 0, 2, handle));

    ASSERT_TRUE(OpenCardReader(driver, 1, 2, handle));
    EXPECT_EQ(handle, 2 * 1000 + 1152);
    QString cardNo;
    ReadCardNo(driver, 1, handle, cardNo);
    EXPECT_EQ(cardNo, QStringLiteral("0123456789"));
    EXPECT_STREQ(lastCall(), "rf_reset(3152,10)");
    BeepCardReader(driver, 1, handle);
    EXPECT_STREQ(lastCall(), "rf_beep(3152,30)");
    CloseCardReader(driver, 1, handle);
    EXPECT_STREQ(lastCall(), "rf_exit(3152)");

    VendorM1ReaderDriver both(QStringLiteral(FAKE_M1_LIBRARY), QStringLiteral(FAKE_M1_LIBRARY));
    ASSERT_TRUE(OpenCardReader(both, 0, 1, handle));
    EXPECT_EQ(handle, 1000 + 576);
    ReadCardNo(both, 0, handle, cardNo);
    EXPECT_EQ(cardNo, QStringLiteral("4294967295"));
    EXPECT_STREQ(lastCall(), "mif_reset(1576,10)");
}
