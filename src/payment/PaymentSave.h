#pragma once

#include "payment/PaymentChangeSteps.h"
#include "payment/PaymentPlan.h"
#include "membercards/VipServices.h"

#include <QString>

class TSysset;

// How a payment save ended: everything written in `group` (the group and order number drawn when
// the caller had none), or nothing written and the message to show.
struct PaymentSaveOutcome
{
    bool saved = false;
    QString message;
    NewPaymentGroup group;
};

// The save behind the payment dialog's "&O.确定", once its checks and dialogs have gathered the
// plan: in one transaction on the shared connection the change's claim of the old lines, the
// free bill, the card bookings, the new payment lines, the free bill's manager sums and log row,
// then the change's reversal. It lands whole or not at all: a refusal or a database error at any
// statement or at the commit rolls everything back and undoes the member cloud calls already made
// (newest first). The change's afterCommit is the caller's to run once the save has landed.
class PaymentSave
{
public:
    PaymentSave(TSysset &sysset, VipServices services);

    // `group` holds the caller's group kind, group number and order number; `steps` (not owned,
    // may be none) is what a pay-way change adds. Shows nothing.
    PaymentSaveOutcome save(const PaymentPlan &plan, const NewPaymentGroup &group, PaymentChangeSteps *steps);

private:
    void writeAll(const PaymentPlan &plan, NewPaymentGroup &group, PaymentChangeSteps *steps, MemberCloudJournal &journal);

    TSysset &m_sysset;
    VipServices m_services;
};
