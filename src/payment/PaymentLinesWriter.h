#pragma once

#include "payment/PaymentChangeSteps.h"
#include "payment/PaymentPlan.h"
#include "membercards/VipServices.h"

#include <QDateTime>
#include <QString>

class MemberCloudJournal;
class TSysset;
namespace db {
class Command;
}

// Writes the rows of one re-entered payment inside the save's transaction: the payment lines of
// His_Folio in the group of the changed lines (drawing the group number and bill order number
// when the caller had none), the free bill on the bill, the manager's entertainment sums and the
// authorisation log, and each member card's deduction with its "02" line and the bill's member
// fields. A cloud deduction that succeeded is remembered in the journal. Raises db::DbError or
// PaymentChangeRefused.
class PaymentLinesWriter
{
public:
    PaymentLinesWriter(TSysset &sysset, const VipServices &services, NewPaymentGroup &group, MemberCloudJournal &journal);

    // Marks the bill as a free bill authorised by the manager.
    void markFreeBill(const QString &masterId, const QString &clerkNo, const QString &clerkName);
    // One payment line of `payWayNo` ("P").
    void writePayLine(const QString &masterId, const QString &payWayNo, int amount);
    // The "06" line, the manager's day and month entertainment sums and the log row "免单".
    void writeFreeBill(const PaymentPlan &plan);
    // Deducts (or refunds) on the card, then writes its "02" line and, when the card takes the
    // bill, the bill's member fields.
    void bookCard(const PaymentPlan &plan, const CardBooking &booking);

private:
    // Draws the group number and order number on first use (order kind as given).
    void ensureGroup(int orderKind);
    // The group columns of a line: the group's number in its kind's column, NULL in the other.
    void setGroupColumns(db::Command &line) const;
    // Operator, shift and cash point columns every line carries.
    void setClerkColumns(db::Command &line) const;

    TSysset &m_sysset;
    VipServices m_services;
    NewPaymentGroup &m_group;
    MemberCloudJournal &m_journal;
    QString m_businessDate;
};
