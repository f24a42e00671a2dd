#pragma once

#include "support/BillsFixture.h"

#include <QString>

// A venue database with the forms of address, the client windows registered and the operator
// 王经理; tests add their own clients with addClient().
class RegularClientFixture : public BillsFixture
{
protected:
    void SetUp() override;

    // Records the messages from now on, answering every question with `reply`.
    void answer(int reply)
    {
        messages.reset();
        messages = std::make_unique<MessageRecorder>(reply);
    }

    // One ClientMaster row: `columns` and `values` add to the id and the name ("CM_PhoneNo",
    // "'13800000001'").
    void addClient(int id, const QString &name, const QString &columns = {}, const QString &values = {});
    // One visit of a client on a bill.
    void addVisit(int clientId, const QString &billId, const QString &day = QStringLiteral("2026-11-01"));
};
