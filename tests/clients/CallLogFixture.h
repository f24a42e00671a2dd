#pragma once

#include "support/MessageRecorder.h"
#include "support/StaffFixture.h"

#include "db/SqlQuote.h"

// The venue database of the call-log tests: business date 2026-12-12, an open bill of a
// regular caller in Master, two of his closed bills and a walk-in bill without a number in
// His_Master (and one in Master), and helpers that add calls. Messages are recorded.
class CallLogFixture : public StaffFixture
{
protected:
    static constexpr const char *BusinessDate = "2026-12-12";
    static constexpr const char *Yesterday = "2026-12-11";
    static constexpr const char *Regular = "13800000001";

    void SetUp() override
    {
        StaffFixture::SetUp();
        messages = std::make_unique<MessageRecorder>();
        exec(QStringLiteral("Insert Into Ok_SysPara (SP_Name, SP_Value) Values (N'系统日期', '%1')").arg(QLatin1String(BusinessDate)));
        addBill(QStringLiteral("Master"), QStringLiteral("C260000001"), BusinessDate, Regular, QStringLiteral("张三"), QStringLiteral("A01"));
        addBill(QStringLiteral("Master"), QStringLiteral("C260000002"), BusinessDate, QString(), {}, QStringLiteral("A02"));
        addBill(QStringLiteral("His_Master"), QStringLiteral("H260000001"), "2026-12-01", Regular, QStringLiteral("李四"),
                QStringLiteral("B01"));
        addBill(QStringLiteral("His_Master"), QStringLiteral("H260000002"), "2026-11-20", Regular, QStringLiteral("王五"),
                QStringLiteral("B02"));
        addBill(QStringLiteral("His_Master"), QStringLiteral("H260000003"), "2026-11-20", QString(), {}, QStringLiteral("B03"));
        addBill(QStringLiteral("His_Master"), QStringLiteral("H260000004"), "2026-11-21", QStringLiteral("13900000009"),
                QStringLiteral("赵六"), QStringLiteral("B04"));
    }
    void TearDown() override { messages.reset(); }

    // A bill with the guest's mobile number (empty: '', the walk-in guest's).
    void addBill(const QString &table, const QString &id, const char *day, const QString &mobile, const QString &clerk,
                 const QString &room)
    {
        exec(QStringLiteral("Insert Into %1 (MT_ID, MT_Date, MT_State, MT_MobileNo, MT_ReserveClerk, R_No) Values (%2, '%3', 'O', %4, %5, %6)")
                 .arg(table, db::sqlQuote(id), QLatin1String(day), db::sqlQuote(mobile), literalOrNull(clerk), db::sqlQuote(room)));
    }

    // A call of `day` from hh:mm to hh:mm; an empty recording path stores ''.
    void addCall(const char *day, const QString &phone, const QString &begin, const QString &end, const QString &recording = {},
                 const QString &inOrOut = QStringLiteral("呼入"))
    {
        exec(QStringLiteral("Insert Into CallInPhoneList (CIPL_TheDate, CIPL_PhoneNo, CIPL_InOrOut, CIPL_BeginDateTime, "
                            "CIPL_EndDateTime, CIPL_RecordFileName) Values ('%1', %2, N%3, '%1 %4:00', '%1 %5:00', %6)")
                 .arg(QLatin1String(day), db::sqlQuote(phone), db::sqlQuote(inOrOut), begin, end, db::sqlQuote(recording)));
    }

    std::unique_ptr<MessageRecorder> messages;
};
