#pragma once

#include "support/VipLedgerFixture.h"
#include "payment/PayWayReversal.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <tuple>

// A settled bill of yesterday (H1, room V01, cancel-checkout count 2) whose free bill was given by
// manager A01 and whose on-account amount manager K01 approved, with its payments in immediate-pay
// group 7: cash 300, member card 1001 250 (150 from the card gifts, booked in the local ledger),
// free bill "06" 100 and on account "07" 50. The pay ways 01, 02, 08 earn commission; 06, 07 do not.
class PayWayChangeFixture : public VipLedgerFixture
{
public:
    using Columns = QList<QPair<QString, QString>>; // column, T-SQL literal

protected:
    void SetUp() override;

    static constexpr const char *Bill = "H1";
    static constexpr const char *BillDate = "2026-12-11";
    static constexpr int Group = 7;

    // A payment line of group `group` on `bill`; answers its F_ID.
    qint64 addPayment(const QString &bill, int group, const QString &way, const QString &name, double price,
                      const Columns &extra = {});
    // The change of `lineIds` of group 7 as this station's operator makes it.
    PayWayChangeInput changeOf(const QList<qint64> &lineIds) const;
    PayWayReversal reversalOf(const QList<qint64> &lineIds);

    // What the payment dialog's save does around the steps, with the new payment given as lines
    // (way, name, price) of group 7: answers the message of a failure, empty when it committed.
    QString runChange(db::Connection &on, PayWayReversal &steps, const QList<std::tuple<QString, QString, double>> &newLines);

    // Every table a pay-way change may write, to compare before and after.
    QStringList changedTables();
    // Puts those tables back as SetUp left them.
    void restoreChangedTables();
    // Fails each statement of `change` in turn (it answers whether it committed): a failure before
    // the commit leaves every table as it was; one in the follow-ups after the commit (notices,
    // points) leaves the change written once (`writtenOnce`, expectChangeWrittenOnce() when
    // empty). Answers how many statements the change ran.
    int failEachStatement(const std::function<bool()> &change, const std::function<void()> &writtenOnce = {});
    // The change of all four lines of group 7 is in the tables once: the reversals, the returned
    // flags, the card refund and the managers' sums.
    void expectChangeWrittenOnce();

    // The full change through the change window and the payment dialog: the four lines of group 7
    // paid again as cash 200 + card 1002 (B1002, recharge 500, no password) 300 + "08" 100 + a free
    // bill of 100 given by manager B01 (password 999). prepareFullChange() adds B01 and card 1002,
    // the local member ledger and the fixed pay-way fields, and takes the tables' snapshot again.
    void prepareFullChange();
    // Answers whether the change window accepted.
    bool runFullChange();
    // The full change is in the tables once: its reversals, the new lines, both cards, the three
    // managers, the free-bill record and the re-summed bill.
    void expectFullChangeWrittenOnce();
    // Copies every table a change may write for restoreChangedTables().
    void takeSnapshot();

    qint64 cashLine = 0;
    qint64 cardLine = 0;
    qint64 freeLine = 0;
    qint64 onAccountLine = 0;
    int recomputed = 0; // bills recomputed by the steps
};
