#include "support/VipLedgerFixture.h"

#include "membercards/VipBillFields.h"
#include "membercards/VipRowNumbers.h"
#include "db/Dataset.h"
#include "db/TransactionScope.h"

#include <QDate>

TEST_F(VipLedgerFixture, OpenBillsOfTheMemberGetTheCardFields)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    exec(QStringLiteral("update VIPCardMaster set VCM_Balance=321.5, VCM_Birthday='1990-%1' where VCM_ID=1001").arg(today.mid(5)));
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

    VipBillFields(sysset->acOkSys).RefreshVipOnOpenBills(QStringLiteral("1001"));

    const QString fields = QStringLiteral("select MT_VipCardNo, MT_VipName, MT_VIPTypeNo, MT_VIPBalance, MT_VIPBirthday, MT_VIPPriceID, "
                                          "MT_VIP_YeWuTiChengE, MT_VIP_YingYeShouRuE, MT_Note from Master where MT_ID=");
    EXPECT_EQ(rowOf(fields + QStringLiteral("'B1'")),
              (QStringList{"A1001", "王五", "T1", "321.5", "1990-" + today.mid(5), "P1", "0", "0", "NULL"}));
    EXPECT_EQ(rowOf(fields + QStringLiteral("'B2'")),
              (QStringList{"A1001", "王五", "T1", "321.5", "1990-" + today.mid(5), "P1", "3.5", "50", "cashier"}));
    // A closed bill keeps the copy it last had.
    EXPECT_EQ(scalar(QStringLiteral("select MT_VIPBalance from Master where MT_ID='B3'")), "5");
    EXPECT_EQ(rowOf(QStringLiteral("select R_No, R_BirthDayFlag from OK_Room order by R_No")),
              (QStringList{"V01", "1", "V02", "1", "V03", "0"}));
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
