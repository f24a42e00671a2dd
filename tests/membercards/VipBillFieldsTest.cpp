#include "support/VipLedgerFixture.h"

#include "membercards/VipBillFields.h"
#include "membercards/VipRowNumbers.h"
#include "db/Dataset.h"
#include "db/TransactionScope.h"

#include <QDate>

TEST_F(VipLedgerFixture, OpenBillsOfTheMemberGetTheCardFields)
{
    // The workstation's date is given, so that the birthday of "today" is a valid date whatever
    // day the test runs on (29 February included).
    const QDate today(2026, 5, 17);
    exec(QStringLiteral("update VIPCardMaster set VCM_Balance=321.5, VCM_Birthday='1990-05-17' where VCM_ID=1001"));
    exec(QStringLiteral("insert into OK_Room (R_No, R_BirthDayFlag) values ('V02', 0)"));
    exec(QStringLiteral("insert into OK_Room (R_No, R_BirthDayFlag) values ('V03', 0)"));
    addBill(QStringLiteral("Master"), QStringLiteral("B2"), QStringLiteral("S"));
    addBill(QStringLiteral("Master"), QStringLiteral("B3"), QStringLiteral("C"));
    exec(QStringLiteral("update Master set MT_IfVip=1, MT_VIPID=1001, MT_VIPBalance=5, MT_Note='cashier' where MT_ID in ('B2','B3')"));
    exec(QStringLiteral("update Master set R_No='V02' where MT_ID='B2'"));
    exec(QStringLiteral("update Master set R_No='V03' where MT_ID='B3'"));
    exec(QStringLiteral("insert into Folio (MT_ID, F_Flag, F_VIP_YeWuTiChengE, F_VIP_YingYeShouRuE) values ('B2', 'P', 1.5, 20)"));
    exec(QStringLiteral("insert into Folio (MT_ID, F_Flag, F_VIP_YeWuTiChengE, F_VIP_YingYeShouRuE) values ('B2', 'P', 2, 30)"));
    exec(QStringLiteral("insert into Folio (MT_ID, F_Flag, F_VIP_YeWuTiChengE, F_VIP_YingYeShouRuE) values ('B2', 'F', 100, 100)"));

    VipBillFields(sysset->acOkSys, [today] { return today; }).RefreshVipOnOpenBills(QStringLiteral("1001"));

    const QString fields = QStringLiteral("select MT_VipCardNo, MT_VipName, MT_VIPTypeNo, MT_VIPBalance, MT_VIPBirthday, MT_VIPPriceID, "
                                          "MT_VIP_YeWuTiChengE, MT_VIP_YingYeShouRuE, MT_Note from Master where MT_ID=");
    EXPECT_EQ(rowOf(fields + QStringLiteral("'B1'")),
              (QStringList{"A1001", "王五", "T1", "321.5", "1990-05-17", "P1", "0", "0", "NULL"}));
    EXPECT_EQ(rowOf(fields + QStringLiteral("'B2'")),
              (QStringList{"A1001", "王五", "T1", "321.5", "1990-05-17", "P1", "3.5", "50", "cashier"}));
    // A closed bill keeps the copy it last had.
    EXPECT_EQ(scalar(QStringLiteral("select MT_VIPBalance from Master where MT_ID='B3'")), "5");
    EXPECT_EQ(rowOf(QStringLiteral("select R_No, R_BirthDayFlag from OK_Room order by R_No")),
              (QStringList{"V01", "1", "V02", "1", "V03", "0"}));
}

TEST_F(VipLedgerFixture, TheBirthdayFlagFollowsTheWorkstationsDay)
{
    struct Case
    {
        const char *birthday;
        QDate today;
        const char *flag;
    };
    const Case cases[] = {
        {"1992-02-29", QDate(2028, 2, 29), "1"},
        {"1992-02-29", QDate(2027, 2, 28), "0"}, // no 29 February this year: no birthday today
        {"1992-02-29", QDate(2027, 3, 1), "0"},
        {"1990-12-31", QDate(2026, 12, 31), "1"},
        {"1990-12-31", QDate(2026, 12, 30), "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.birthday);
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        exec(QStringLiteral("update OK_Room set R_BirthDayFlag=0"));
        exec(QStringLiteral("update VIPCardMaster set VCM_Birthday='%1' where VCM_ID=1001").arg(QLatin1String(c.birthday)));
        VipBillFields(sysset->acOkSys, [&c] { return c.today; }).BindVipToBill(QStringLiteral("B1"));
        EXPECT_EQ(scalar(QStringLiteral("select R_BirthDayFlag from OK_Room where R_No='V01'")), QLatin1String(c.flag));
    }
}

TEST_F(VipLedgerFixture, MemberCommissionSumsKeepTheirFourDecimals)
{
    // 131072.01 and four-decimal figures: single precision would give 131072.015625 and lose the
    // last places.
    exec(QStringLiteral("insert into Folio (MT_ID, F_Flag, F_VIP_YeWuTiChengE, F_VIP_YingYeShouRuE) values ('B1', 'P', 131072.01, 43.2075)"));
    exec(QStringLiteral("insert into Folio (MT_ID, F_Flag, F_VIP_YeWuTiChengE, F_VIP_YingYeShouRuE) values ('B1', 'P', 0.1, 0.2)"));
    VipBillFields(sysset->acOkSys).BindVipToBill(QStringLiteral("B1"));
    EXPECT_EQ(rowOf(QStringLiteral("select MT_VIP_YeWuTiChengE, MT_VIP_YingYeShouRuE from Master where MT_ID='B1'")),
              (QStringList{"131072.11", "43.4075"}));
}

TEST_F(VipLedgerFixture, BillsInStateRAreRefreshedAsOpenBills)
{
    exec(QStringLiteral("update VIPCardMaster set VCM_Balance=77 where VCM_ID=1001"));
    addBill(QStringLiteral("Master"), QStringLiteral("B4"), QStringLiteral("R"));
    addBill(QStringLiteral("Master"), QStringLiteral("B5"), QStringLiteral("O"));
    exec(QStringLiteral("update Master set MT_IfVip=1, MT_VIPID=1001, MT_VIPBalance=5 where MT_ID in ('B4','B5')"));

    VipBillFields(sysset->acOkSys).RefreshVipOnOpenBills(QStringLiteral("1001"));

    EXPECT_EQ(rowOf(QStringLiteral("select MT_ID, MT_VIPCardNo, MT_VIPBalance from Master where MT_ID in ('B4','B5') order by MT_ID")),
              (QStringList{"B4", "A1001", "77", "B5", "NULL", "5"}));
}

TEST_F(VipLedgerFixture, FirstRowNumberOfAnEmptyTableIsOne)
{
    ASSERT_EQ(scalar(QStringLiteral("select count(*) from VIP_Log")), "0");
    db::Dataset log(&sysset->acOkSys);
    log.open(QStringLiteral("select top 0 * from VIP_Log"));
    log.append();
    AssignNextColumnValue(QStringLiteral("VIP_Log"), QStringLiteral("VL_ID"), log);
    EXPECT_EQ(log.fieldByName(QStringLiteral("VL_ID")).asInteger(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select ASN_NO from AutoSerialNo where ASN_TYPE='VL_ID_VIP_Log'")), "1");
}

TEST_F(VipLedgerFixture, RowNumbersSeededFromTheTableAndNoneForAnIdentity)
{
    exec(QStringLiteral("insert into VIP_Log (VL_ID, VCM_ID) values (41, 1001)"));
    db::Dataset log(&sysset->acOkSys);
    log.open(QStringLiteral("select top 0 * from VIP_Log"));
    log.append();
    AssignNextColumnValue(QStringLiteral("VIP_Log"), QStringLiteral("VL_ID"), log);
    EXPECT_EQ(log.fieldByName(QStringLiteral("VL_ID")).asInteger(), 42);
    log.cancel();
    log.append();
    AssignNextColumnValue(QStringLiteral("VIP_Log"), QStringLiteral("VL_ID"), log);
    EXPECT_EQ(log.fieldByName(QStringLiteral("VL_ID")).asInteger(), 43);
    EXPECT_EQ(scalar(QStringLiteral("select ASN_NO from AutoSerialNo where ASN_TYPE='VL_ID_VIP_Log'")), "43");

    // The engine numbers MobileMsgs itself.
    db::Dataset sms(&sysset->acOkSys);
    sms.open(QStringLiteral("select top 0 * from MobileMsgs"));
    sms.append();
    AssignNextColumnValue(QStringLiteral("MobileMsgs"), QStringLiteral("MM_ID"), sms);
    EXPECT_TRUE(sms.fieldByName(QStringLiteral("MM_ID")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from AutoSerialNo")), "1");
}

TEST_F(VipLedgerFixture, CloudSerialNumbersCountFromOneAlsoInsideATransaction)
{
    EXPECT_EQ(GetCloudSerialNo(QString()), 0);
    EXPECT_EQ(GetCloudSerialNo(QStringLiteral("KouKaZengMultDecID")), 1);
    EXPECT_EQ(GetCloudSerialNo(QStringLiteral("KouKaZengMultDecID")), 2);
    {
        db::TransactionScope outer(sysset->acOkSys);
        EXPECT_EQ(GetCloudSerialNo(QStringLiteral("KouKaZengMultDecID")), 3);
        // Not committed: the number is drawn again.
    }
    EXPECT_EQ(GetCloudSerialNo(QStringLiteral("KouKaZengMultDecID")), 3);
    sysset->acOkSys.injectGeneralFailure(1, 1, db::DbErrorKind::Database);
    EXPECT_EQ(GetCloudSerialNo(QStringLiteral("KouKaZengMultDecID")), 0);
    sysset->acOkSys.injectGeneralFailure(0);
    EXPECT_FALSE(sysset->acOkSys.inTransaction());
    EXPECT_EQ(GetCloudSerialNo(QStringLiteral("KouKaZengMultDecID")), 4);
}
