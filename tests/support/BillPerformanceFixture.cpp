#include "support/BillPerformanceFixture.h"

#include "db/SqlQuote.h"

void BillPerformanceFixture::SetUp()
{
    BillsFixture::SetUp();
    exec(QStringLiteral("insert into PayWay (PW_No, PW_Name, PW_TiChengLv) values ('01', '现金', 1), ('02', '会员卡', 1), ('06', '免单', 0), ('12', '美团', 0.5)"));
    exec(QStringLiteral("insert into OK_Room (R_No, R_Name, R_LowRoomPrice, R_TeHuiKouYeJiE) values ('V01', 'V01', 500, 50)"));
    // A commissioned item, one that non-commissioned payments may cover, one always deducted, and
    // one that earns cash commissions only above the room's floor price.
    exec(QStringLiteral(
        "insert into Food (FD_No, FD_Name, FD_NetPrice, FD_CanReward, FD_KeYongBuTiChengJieSuan, FD_XianChouGuoDiXiao, "
        "FD_DingFangXianChouE, FD_CXMTDuoChouE, FD_CXMTDanChouE, FD_SaleXianChouE) values "
        "('A', '洋酒', 30, 1, 0, 0, 10, 20, 30, 40), ('U', '果盘', 5, 0, 1, 0, 0, 0, 0, 0), ('K', '香烟', 8, 0, 0, 0, 0, 0, 0, 0), "
        "('G', '啤酒', 2, 1, 0, 1, 1, 2, 3, 4)"));
    exec(QStringLiteral("insert into VipCardType (VCT_No, VCT_Name, VCT_YeWuTiChengMode, VCT_YeWuTiChengBiLi, VCT_YingYeShouRuBiLi) values "
                        "('T0', '比例卡', 0, 0.8, 0.5), ('T1', '本金卡', 1, 0.3, 0.3)"));
    exec(QStringLiteral("insert into VIPCardMaster (VCM_ID, VCT_No, VCM_CardNo) values (7, 'T0', 'C7'), (8, 'T1', 'C8')"));
}

void BillPerformanceFixture::addPerformanceBill(const QString &table, const QString &billId, const QString &date, double paid,
                                                int commissionFlag, double serviceMoney, int specialOffer)
{
    exec(QStringLiteral("insert into %1 (MT_ID, R_No, MT_Date, MT_State, MT_PayedMoney, MT_TiChengFlag, MT_ServiceMoney, MT_TeHuiFlag, "
                        "MT_LowLimitMoney, MT_FoodMoneyInLowlimitAfterDis) values (%2, 'V01', '%3', 'O', %4, %5, %6, %7, 800, 650)")
             .arg(table, db::sqlQuote(billId), date, QString::number(paid), QString::number(commissionFlag), QString::number(serviceMoney),
                  QString::number(specialOffer)));
}

qint64 BillPerformanceFixture::addLine(const QString &table, const QString &billId, const Line &l)
{
    const QString commission = QString::number(l.cashCommissions);
    exec(QStringLiteral("insert into %1 (MT_ID, FD_No, F_Flag, F_Price, F_Quantity, F_DisRate, F_InputGroupID, F_InputTime, F_VIPID, "
                        "F_VipPayedOfZengSong, F_FlowerFlag, F_IfPackChild, F_CXMT_TiXianFlag, F_DingFangXianChouE, F_CXMTDuoChouE, "
                        "F_CXMTDanChouE, F_SaleXianChouE) values (%2, %3, %4, %5, %6, %7, %8, '%9', %10, %11, %12, %13, %14, %15, %15, %15, %15)")
             .arg(table, db::sqlQuote(billId), db::sqlQuote(l.foodNo), db::sqlQuote(l.kind), QString::number(l.price), QString::number(l.quantity),
                  QString::number(l.disRate), l.group ? QString::number(*l.group) : QStringLiteral("NULL"), l.inputTime)
             .arg(l.vipId ? QString::number(*l.vipId) : QStringLiteral("NULL"), QString::number(l.vipGiftShare), QString::number(l.flower),
                  QString::number(l.packChild), QString::number(l.withdrawal), commission));
    return scalar(QStringLiteral("select max(F_ID) from %1").arg(table)).toLongLong();
}

void BillPerformanceFixture::setServiceParameter(const QString &value)
{
    exec(QStringLiteral("delete from Ok_SysPara where SP_Name='服务费计提成'"));
    if (!value.isEmpty())
        exec(QStringLiteral("insert into Ok_SysPara (SP_Name, SP_Value) values ('服务费计提成', %1)").arg(db::sqlQuote(value)));
}

QString BillPerformanceFixture::billValue(const QString &table, const QString &billId, const QString &column)
{
    const QStringList values = rowOf(QStringLiteral("select %1 from %2 where MT_ID=%3").arg(column, table, db::sqlQuote(billId)));
    return values.value(0, QStringLiteral("(no row)"));
}

QString BillPerformanceFixture::lineCommissions(const QString &table, qint64 folioId)
{
    return rowOf(QStringLiteral("select F_DingFangXianChouE, F_CXMTDuoChouE, F_CXMTDanChouE, F_SaleXianChouE from %1 where F_ID=%2")
                     .arg(table)
                     .arg(folioId))
        .join(u'/');
}
