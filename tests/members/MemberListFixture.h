#pragma once

#include "support/StaffFixture.h"
#include "support/TestEngine.h"

#include "db/Schema.h"
#include "db/ServerClock.h"
#include "db/SqlQuote.h"

#include <QDateTime>

// The venue database with a business date, card types and helpers that add cards and their
// ledger, points and limited-purchase rows. The server clock stands at 10:00 of the business day.
class MemberListFixture : public StaffFixture
{
protected:
    void SetUp() override
    {
        StaffFixture::SetUp();
        setBusinessDate(QStringLiteral("2024-12-15"));
        exec(QStringLiteral("Insert Into VipCardType (VCT_No, VCT_Name) Values ('01', N'金卡'), ('02', N'银卡')"));
    }
    void TearDown() override { db::ServerClock::release(); }

    QString connectionString() const override
    {
        return testConnectionStringFor(databaseFile(), QStringLiteral("简体中文"));
    }

    void setBusinessDate(const QString &date)
    {
        exec(QStringLiteral("Delete From Ok_SysPara Where SP_Name=N'系统日期'"));
        exec(QStringLiteral("Insert Into Ok_SysPara (SP_Name, SP_Value) Values (N'系统日期', %1)").arg(db::sqlQuote(date)));
        db::ServerClock::fix(QDateTime(QDate::fromString(date, QStringLiteral("yyyy-MM-dd")), QTime(10, 0)));
    }

    struct Card
    {
        Card(int id, QString type = QStringLiteral("01"), QString name = QStringLiteral("张三"),
             QString mobile = QStringLiteral("13800000000"), QString birthday = {}, int writtenOff = 0, int validFlag = 0,
             QString saleDate = QStringLiteral("2024-01-10"), QString saleClerkNo = {}, QString saleClerkName = {})
            : id(id), type(std::move(type)), name(std::move(name)), mobile(std::move(mobile)), birthday(std::move(birthday)),
              writtenOff(writtenOff), validFlag(validFlag), saleDate(std::move(saleDate)), saleClerkNo(std::move(saleClerkNo)),
              saleClerkName(std::move(saleClerkName))
        {
        }
        int id;
        QString type;
        QString name;
        QString mobile;   // empty: NULL
        QString birthday; // empty: NULL
        int writtenOff;
        int validFlag;
        QString saleDate;
        QString saleClerkNo;
        QString saleClerkName;
        QString endDate = QStringLiteral("2025-12-31");
    };
    void addCard(const Card &card)
    {
        exec(QStringLiteral("Insert Into VIPCardMaster (VCM_ID, VCT_No, VCM_CardNo, VCM_GuestName, VCM_Sex, VCM_MobileNo, VCM_Birthday, "
                            "VCM_IfWriteOff, VCM_ValidFlag, VCM_SaleDate, VCM_SaleClerkNo, VCM_SaleClerkName, VCM_EndDate, VCM_SaleMoney) "
                            "Values (%1, %2, %3, N%4, 0, %5, %6, %7, %8, %9, %10, %11, %12, 100)")
                 .arg(card.id)
                 .arg(literalOrNull(card.type), db::sqlQuote(QStringLiteral("C%1").arg(card.id, 4, 10, QLatin1Char('0'))),
                      db::sqlQuote(card.name), literalOrNull(card.mobile), literalOrNull(card.birthday))
                 .arg(card.writtenOff)
                 .arg(card.validFlag)
                 .arg(literalOrNull(card.saleDate), literalOrNull(card.saleClerkNo), literalOrNull(card.saleClerkName),
                      literalOrNull(card.endDate)));
    }

    struct Ledger
    {
        Ledger(int card, QString flag, QString day, double cr = 0, double dr = 0, double drFree = 0, QString giftBegin = {},
               QString giftEnd = {}, double giftBalance = 0, int writtenOff = 0)
            : card(card), flag(std::move(flag)), day(std::move(day)), cr(cr), dr(dr), drFree(drFree), giftBegin(std::move(giftBegin)),
              giftEnd(std::move(giftEnd)), giftBalance(giftBalance), writtenOff(writtenOff)
        {
        }
        int card;
        QString flag;
        QString day;
        double cr;
        double dr;
        double drFree;
        QString giftBegin; // empty: NULL
        QString giftEnd;
        double giftBalance;
        int writtenOff;
    };
    void addLedger(const Ledger &row)
    {
        ++m_ledgerId;
        exec(QStringLiteral("Insert Into VIPCardDetail (VCD_ID, VCM_ID, VCD_Flag, VCD_SysDate, VCD_CRMoney, VCD_DRMoney, VCD_DRMoneyOfFree, "
                            "VCD_KaZengBeginDate, VCD_KaZengEndDate, VCD_KaZengBalance, VCD_IfWriteOff) "
                            "Values (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11)")
                 .arg(m_ledgerId)
                 .arg(row.card)
                 .arg(db::sqlQuote(row.flag), db::sqlQuote(row.day))
                 .arg(row.cr)
                 .arg(row.dr)
                 .arg(row.drFree)
                 .arg(literalOrNull(row.giftBegin), literalOrNull(row.giftEnd))
                 .arg(row.giftBalance)
                 .arg(row.writtenOff));
    }
    void addPoints(int card, const QString &day, int balance, const QString &endDate, int writtenOff = 0)
    {
        ++m_pointsId;
        exec(QStringLiteral("Insert Into VIP_JiFenDetail (VJFD_ID, VCM_ID, VJFD_Flag, VJFD_SysDate, VJFD_JiFenBalance, VJFD_EndDate, "
                            "VJFD_IfWriteOff) Values (%1, %2, 'C', %3, %4, %5, %6)")
                 .arg(m_pointsId)
                 .arg(card)
                 .arg(db::sqlQuote(day))
                 .arg(balance)
                 .arg(db::sqlQuote(endDate))
                 .arg(writtenOff));
    }

    int m_ledgerId = 0;
    int m_pointsId = 0;
};
