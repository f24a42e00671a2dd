#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <stdexcept>

namespace db {
class Connection;
}

class MemberCloudJournal;

// The group a re-entered payment was written into, as the payment dialog drew or kept it. The
// pay-way change writes its reversal lines into the same group.
struct NewPaymentGroup
{
    int groupKind = 0; // 0: immediate-pay group (F_ImmediaPayID), 1: settlement group (F_SettleID)
    qint64 immediaPayId = 0;
    qint64 settleId = 0;
    QString billOrderNo;
    QDateTime serverTime; // the one server time of this save
    // F_FlowerFlag of every new payment line: a flower order's payment paid another way is still
    // the flower order's, and stays out of the bill's payment sums as the line it replaces did.
    int flowerFlag = 0;
};

// A step of a payment change that cannot go on: the message is shown to the manager, the whole
// change is rolled back and the member cloud calls already made are undone.
class PaymentChangeRefused : public std::runtime_error
{
public:
    explicit PaymentChangeRefused(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// What the pay-way change adds to the payment dialog's save. The dialog first runs every check and
// dialog of its own, writing nothing; then, in one transaction on `connection`:
//   claimLines -> the new payment lines and card bookings -> afterNewPayment -> commit.
// A step throws PaymentChangeRefused or db::DbError to stop; the dialog then rolls back, undoes the
// journal's cloud calls newest first, shows the message and stays open with OK enabled.
// afterCommit runs once the commit has landed (notices, points, open-bill refreshes).
class PaymentChangeSteps
{
public:
    virtual ~PaymentChangeSteps() = default;
    virtual void claimLines(db::Connection &connection) = 0;
    // The F_FlowerFlag the new payment lines take: that of the lines claimed.
    virtual int claimedFlowerFlag() const { return 0; }
    virtual void afterNewPayment(db::Connection &connection, const NewPaymentGroup &group,
                                 MemberCloudJournal &journal) = 0;
    virtual void afterCommit() {}
};
