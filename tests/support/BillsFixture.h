#pragma once

#include "core/TSysset.h"
#include "support/DatabaseFixture.h"
#include "support/MessageRecorder.h"

#include <QStringList>
#include <functional>
#include <memory>

// A fresh venue database with the shared module connected to it, the business date set and the
// working folder moved to the test's own folder (the day's error file lands there). Messages
// are recorded, never shown.
class BillsFixture : public DatabaseFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    static constexpr const char *BusinessDate = "2026-12-12";

    // One bill header row in `table` (Master or His_Master).
    void addBill(const QString &table, const QString &billId, const QString &state = QStringLiteral("O"), int lockFlag = 0);
    // Every value of one row, as text ("NULL" for NULL), to compare before and after.
    QStringList rowOf(const QString &tsql);
    // The lines of today's error file.
    QStringList errorLines() const;

    // Runs `action` once with a general failure injected at each statement in turn on the shared
    // connection (the 1st, the 2nd, ... until the action runs past the injection), and checks
    // after each failed run that `snapshot` reads as before; `reset` restores the data first.
    // Answers how many statements the action ran.
    int expectUnchangedOnEveryFailure(const std::function<void()> &reset, const std::function<void()> &action,
                                      const std::function<QStringList()> &snapshot);

    std::unique_ptr<TSysset> sysset;
    std::unique_ptr<MessageRecorder> messages;

private:
    QString m_previousFolder;
};
