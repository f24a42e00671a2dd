#include "platform/SingleInstanceGuard.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

TEST(SingleInstanceGuardTest, SecondStartActivatesTheFirstAndEnds)
{
    const QString key = QStringLiteral("mc-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    SingleInstanceGuard first(key);
    ASSERT_FALSE(first.ActivateRunningInstance());
    QSignalSpy activated(&first, &SingleInstanceGuard::activationRequested);

    SingleInstanceGuard second(key);
    EXPECT_TRUE(second.ActivateRunningInstance());
    EXPECT_TRUE(activated.wait(3000));
}

TEST(SingleInstanceGuardTest, StaleSocketOfACrashedInstanceDoesNotBlockStart)
{
    const QString key = QStringLiteral("mc-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        SingleInstanceGuard crashed(key);
        ASSERT_FALSE(crashed.ActivateRunningInstance());
    }
    SingleInstanceGuard next(key);
    EXPECT_FALSE(next.ActivateRunningInstance());
}

TEST(SingleInstanceGuardTest, SecondStartRestoresTheWindowAndRaisesItsDialog)
{
    const QString key = QStringLiteral("mc-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    SingleInstanceGuard first(key);
    ASSERT_FALSE(first.ActivateRunningInstance());
    QSignalSpy activated(&first, &SingleInstanceGuard::activationRequested);

    struct Case
    {
        const char *name;
        Qt::WindowStates before;
        Qt::WindowStates after;
    };
    const Case cases[] = {
        {"minimised comes back normal", Qt::WindowMinimized, Qt::WindowNoState},
        {"minimised from maximised comes back maximised", Qt::WindowMinimized | Qt::WindowMaximized, Qt::WindowMaximized},
        {"maximised stays maximised", Qt::WindowMaximized, Qt::WindowMaximized},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QMainWindow window;
        window.show();
        window.setWindowState(c.before);
        QDialog dialog(&window);
        dialog.setModal(true);
        dialog.show();
        QApplication::processEvents();
        window.activateWindow(); // another window holds the focus when the second start comes

        activated.clear();
        SingleInstanceGuard second(key);
        EXPECT_TRUE(second.ActivateRunningInstance());
        ASSERT_TRUE(activated.wait(3000));
        EXPECT_EQ(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), c.after);
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        for (int i = 0; i < 100 && QApplication::activeWindow() != &dialog; ++i)
            QTest::qWait(20);
        EXPECT_EQ(QApplication::activeWindow(), &dialog);
    }
}
