#include "payment/PaymentSave.h"

#include "bills/BillCodes.h"
#include "payment/MemberCloudJournal.h"
#include "payment/PaymentLinesWriter.h"
#include "core/TSysset.h"
#include "db/DbError.h"
#include "db/TransactionScope.h"

#include <utility>

PaymentSave::PaymentSave(TSysset &sysset, VipServices services)
    : m_sysset(sysset)
    , m_services(services)
{
}

PaymentSaveOutcome PaymentSave::save(const PaymentPlan &plan, const NewPaymentGroup &group, PaymentChangeSteps *steps)
{
    PaymentSaveOutcome outcome;
    outcome.group = group;
    MemberCloudJournal journal;
    try {
        db::TransactionScope scope(m_sysset.acOkSys);
        writeAll(plan, outcome.group, steps, journal);
        scope.commit();
        outcome.saved = true;
    } catch (const PaymentChangeRefused &e) {
        outcome.message = e.message();
    } catch (const db::DbError &e) {
        outcome.message = e.message();
    } catch (const std::exception &e) {
        outcome.message = QString::fromLocal8Bit(e.what());
    }
    if (outcome.saved) {
        journal.clear();
        return outcome;
    }
    // The scope has rolled the local writes back; the cloud movements are undone here.
    const QString undoFailures = journal.undoAll();
    if (!undoFailures.isEmpty())
        outcome.message += u'\n' + undoFailures;
    outcome.group = group;
    return outcome;
}

void PaymentSave::writeAll(const PaymentPlan &plan, NewPaymentGroup &group, PaymentChangeSteps *steps, MemberCloudJournal &journal)
{
    db::Connection &connection = m_sysset.acOkSys;
    group.serverTime = GetServerDate();
    if (steps) {
        steps->claimLines(connection);
        group.flowerFlag = steps->claimedFlowerFlag();
    }
    PaymentLinesWriter writer(m_sysset, m_services, group, journal);
    if (plan.freeBill != 0)
        writer.markFreeBill(plan.masterId, plan.freeClerkNo, plan.freeClerkName);
    for (const CardBooking &card : plan.cards)
        writer.bookCard(plan, card);
    const QList<std::pair<QString, int>> fixed = {
        {PayWayNo::Cash.toString(), plan.cash},
        {PayWayNo::BankCard.toString(), plan.bankCard},
        {PayWayNo::Alipay.toString(), plan.alipay},
        {PayWayNo::WeChat.toString(), plan.weChat},
    };
    for (const auto &[payWayNo, amount] : fixed) {
        if (amount != 0)
            writer.writePayLine(plan.masterId, payWayNo, amount);
    }
    if (plan.freeBill != 0)
        writer.writeFreeBill(plan);
    for (const OtherPayment &other : plan.others)
        writer.writePayLine(plan.masterId, other.payWayNo, other.amount);
    // A group with no order number yet gets one through a cash line of nothing.
    if (group.billOrderNo.isEmpty())
        writer.writePayLine(plan.masterId, PayWayNo::Cash.toString(), 0);
    if (steps)
        steps->afterNewPayment(connection, group, journal);
}
