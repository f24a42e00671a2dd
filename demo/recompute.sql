-- Performance and cash commissions of the demo venue, for "重新计算提成业绩" of the business
-- summary: cost prices and commission kinds of the catalogue, per-unit cash commissions, weekday
-- and special-day rules, the floor-price rule on beer, the card types' commission modes, and the
-- settled history bills marked as earning commission.
update Food set FD_NetPrice = 300, FD_CanReward = 1, FD_DingFangXianChouE = 30, FD_CXMTDuoChouE = 10, FD_CXMTDanChouE = 20, FD_SaleXianChouE = 15 where FD_No = N'010001';
update Food set FD_NetPrice = 420, FD_CanReward = 1, FD_DingFangXianChouE = 40, FD_CXMTDuoChouE = 10, FD_CXMTDanChouE = 20, FD_SaleXianChouE = 20 where FD_No = N'010002';
update Food set FD_NetPrice = 120, FD_CanReward = 1, FD_DingFangXianChouE = 10, FD_SaleXianChouE = 5 where FD_No in (N'020001', N'020002');
update Food set FD_NetPrice = 8, FD_CanReward = 1, FD_XianChouGuoDiXiao = 1, FD_SaleXianChouE = 2 where FD_No in (N'030001', N'030002');
update Food set FD_NetPrice = 3, FD_CanReward = 0, FD_KeYongBuTiChengJieSuan = 1 where FD_No in (N'040001', N'040002', N'040003', N'050001', N'050002', N'050003', N'050004');
update Food set FD_NetPrice = 20, FD_CanReward = 0, FD_KeYongBuTiChengJieSuan = 0 where FD_No in (N'060001', N'060002');
update Food set FD_CanReward = 1 where FD_No in (N'070001', N'070002', N'080001');
-- The gift data's items (types G01-G20) count as their kinds in the catalogue above: drinks and
-- packages earn commission, soft drinks, snacks and kitchen dishes may be paid by the ways that
-- earn none, fruit platters and the gift-only items are always deducted.
update Food set FD_CanReward = 1, FD_KeYongBuTiChengJieSuan = 0 where FT_No in (N'G01', N'G02', N'G03', N'G07', N'G09', N'G10', N'G11', N'G12');
update Food set FD_CanReward = 0, FD_KeYongBuTiChengJieSuan = 1 where FT_No in (N'G04', N'G05', N'G13', N'G14', N'G15', N'G16', N'G17', N'G18', N'G19');
update Food set FD_CanReward = 0, FD_KeYongBuTiChengJieSuan = 0 where FT_No in (N'G06', N'G20');
-- Whisky earns more late on Fridays and Saturdays, and double on yesterday's special day.
insert into FoodTeShuTiChengSet (FTSTCS_FoodNo, FTSTCS_Day1, FTSTCS_Day2, FTSTCS_Day3, FTSTCS_Day4, FTSTCS_Day5, FTSTCS_Day6, FTSTCS_Day7, FTSTCS_SpecialDay, FTSTCS_BeginTime, FTSTCS_EndTime, FTSTCS_DingFangXianChouE, FTSTCS_CXMTDuoChouE, FTSTCS_CXMTDanChouE, FTSTCS_SaleXianChouE) values (N'010001', 0, 0, 0, 0, 1, 1, 0, 0, N'22:00:00', N'23:59:59', 45, 15, 25, 20);
insert into FoodTeShuTiChengSet (FTSTCS_FoodNo, FTSTCS_Day1, FTSTCS_Day2, FTSTCS_Day3, FTSTCS_Day4, FTSTCS_Day5, FTSTCS_Day6, FTSTCS_Day7, FTSTCS_SpecialDay, FTSTCS_BeginDate, FTSTCS_EndDate, FTSTCS_BeginTime, FTSTCS_EndTime, FTSTCS_DingFangXianChouE, FTSTCS_CXMTDuoChouE, FTSTCS_CXMTDanChouE, FTSTCS_SaleXianChouE) values (N'010001', 0, 0, 0, 0, 0, 0, 0, 1, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23), Convert(varchar(10), DateAdd(day, -1, GetDate()), 23), N'00:00:00', N'23:59:59', 60, 20, 40, 30);
update VipCardType set VCT_YeWuTiChengMode = 1, VCT_YeWuTiChengBiLi = 1, VCT_YingYeShouRuBiLi = 1;
insert into Ok_SysPara (SP_Name, SP_Value) values (N'服务费计提成', N'0');
update His_Master set MT_TiChengFlag = 1;
