#include "platform/SingleInstanceGuard.h"

#include <QSignalSpy>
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
