#include "GiftSaveFixture.h"

#include "db/SqlQuote.h"

void GiftSaveFixture::SetUp()
{
    BillsFixture::SetUp();
    exec(QStringLiteral("insert into RoomType (RT_ID, RT_Name) values (1, '小包'), (2, '大包')"));
    exec(QStringLiteral("insert into OK_Room (R_No, R_Name, RT_ID, R_RoomType) values ('V01', 'V01', 1, 1)"));
    exec(QStringLiteral("insert into RS_DangAn (DA_ID, DA_XingMing, DA_BuMenBianHao, DA_ShouJiHao) values "
                        "('M1', '张经理', '02', '13900000001'), ('M2', '赵经理', '02', '13900000002'), ('L1', '李经理', '01', ''), "
                        "('L3', '孙经理', '01', NULL), ('S1', '王业务', '0101', '13900000011'), ('S2', '赵业务', '03', NULL)"));
    const QString limits = QStringLiteral("0, 1000, 2000, 10000, 10000, 0, 0");
    exec(QStringLiteral("insert into Clerk (C_No, C_Name, C_IfLimitFreeLevel, C_FreeLevelID, C_ReceiveFreeMsg, C_LimitFreeMoneyMode, "
                        "C_CanFreeMoneyPerRoom, C_DayCanFreeMoney, C_MonthBaseFreeMoney, C_MonthCanFreeMoney, C_DayFreeMoney, C_MonthFreeMoney) values "
                        "('M1', '张经理', 0, NULL, 1, %1), ('M2', '赵经理', 0, NULL, 1, %1), ('L1', '李经理', 1, 1, 1, %1), "
                        "('L3', '孙经理', 1, 1, 0, %1), ('S1', '王业务', 0, NULL, 0, 0, 0, 0, 0, 0, 0, 0), ('S2', '赵业务', 0, NULL, 0, %1)")
             .arg(limits));
    exec(QStringLiteral("insert into FreeLevelRight (FL_ID, FL_Name) values (1, '一级')"));
    exec(QStringLiteral("insert into FreeLevelSet (FLS_ID, FL_ID, FLS_IfExCludeSameLevel, FLS_ZengSongJiDingFangRen, FLS_LimitCountOfRoom, "
                        "FLS_LimitCountOfDay, FLS_LimitCountOfMonth, FLS_LimitCountModeOfRoom, FLS_LimitCountModeOfClerk, FLS_LimitSelfReserveRoom, "
                        "FLS_CanFreeOnNotReserveRoom, FLS_CanFreeOnSameDepartmentReserve, FLS_CanFreeOnHigherLowLimitPrice) values "
                        "(10, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0), (11, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0)"));
    exec(QStringLiteral("insert into FreeLevelDetail (FLS_ID, FLD_FoodNo, FLD_GuanLianZengSongChongZhiShu) values "
                        "(10, 'D01', 0), (10, 'D02', 0), (10, 'P01', 0), (11, 'D03', 0)"));
    exec(QStringLiteral("insert into Food (FD_No, FD_Name, FD_Price1, FD_FreePrice) values ('D01', '啤酒', 30, 25), ('D02', '红酒', 300, 200), "
                        "('D03', '果盘', 50, 0), ('X01', '香烟', 40, 0), ('P01', '套餐', 100, 0), ('C01', '小吃', 20, 0), ('C02', '爆米花', 10, 0)"));
    exec(QStringLiteral("insert into Master (MT_ID, R_No, MT_Date, MT_State, MT_LockFlag, MT_ReserveFlag, MT_ReserveClerkNo, MT_ReserveClerk, "
                        "MT_LowLimitMoney, MT_FoodMoneyInLowlimitAfterDis, MT_DisRate, MT_CancelCheckOutTimes, MT_ZengSongTiShengFlag) values "
                        "('B1', 'V01', '%1', 'I', 0, 1, 'L1', '李经理', 1000, 1200, 0.9, 1, 0)")
             .arg(QLatin1String(BusinessDate)));
    exec(QStringLiteral("insert into Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_DisRate, F_CanDiscount, F_IfLowLimitRoomPrice, "
                        "F_IfPackChild, F_FlowerFlag, F_SettleFlag, F_AutoFreed, F_FreeType) values ('B1', 'D01', '啤酒', 'N', 30, 40, 0.9, 1, 1, 0, 0, 0, 0, 0)"));
    sysset->OperatorNo = QStringLiteral("001");
    sysset->OperatorName = QStringLiteral("收银员");
    sysset->GiftLimitResetDay = 1;
}

GiftSaveInput GiftSaveFixture::inputFor(const QString &manager, GiftMode mode, const QList<TFolioRec> &lines)
{
    GiftSaveInput input;
    input.Mode = mode;
    input.MasterID = QStringLiteral("B1");
    input.RoomNo = QStringLiteral("V01");
    input.FreeClerkNo = manager;
    input.FreeClerkName = scalar(QStringLiteral("select C_Name from Clerk where C_No=") + db::sqlQuote(manager));
    input.ReserveClerkNo = scalar(QStringLiteral("select IsNull(MT_ReserveClerkNo,'') from Master where MT_ID='B1'"));
    input.ReserveClerkName = scalar(QStringLiteral("select IsNull(MT_ReserveClerk,'') from Master where MT_ID='B1'"));
    input.Lines = lines;
    return input;
}

TFolioRec GiftItemLine(const QString &foodNo, const QString &foodName, double price, int quantity)
{
    TFolioRec line;
    line.FoodNo = foodNo;
    line.FoodName = foodName;
    line.Price = price;
    line.Quantity = quantity;
    line.CanDiscount = true;
    line.DisRate = 0.9f;
    line.Monad = QStringLiteral("瓶");
    line.IfLowLimitPrice = 1;
    line.PrinterNo = QStringLiteral("K1");
    line.LimitDisRate = 0.8f;
    return line;
}

QStringList GiftSaveFixture::savedTables()
{
    QStringList rows;
    const QStringList tables = {QStringLiteral("Folio"), QStringLiteral("Clerk"), QStringLiteral("ClerkAddFree"), QStringLiteral("MobileMsgs"),
                                QStringLiteral("Master")};
    for (const QString &table : tables)
        rows << table << rowOf(QStringLiteral("select * from ") + table);
    return rows;
}
