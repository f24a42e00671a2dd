-- The receipt audit's demo rows: yesterday's bills R00201-R00203 taken by two cashiers (S01 刘晓燕,
-- S02 陈静), with immediate payments during the visit and final settlements, cancelled numbers of
-- both types, the daily ("06") and monthly ("90") business reports reading the history totals of
-- the bills that were not cancelled, and the immediate-payment bill layout 02003, which names the
-- cashier of the payment and the operator who reprints it. Dates follow GetDate().
-- R00201 V02: an immediate payment in cash, then the settlement in cash and member card (S01)
insert into His_Master (MT_ID, R_No, MT_Date, MT_State, MT_LockFlag, MT_ManCount, MT_RoomMoneyMode, MT_CheckInDateTime, MT_CheckOutDateTime, MT_GuestName, MT_FoodMoney, MT_FreeMoney, MT_AutoFreeMoney, MT_PayedMoney, MT_PayMoney01, MT_PayMoney02, MT_WillPayAfterRound) values (N'R00201', N'V02', Convert(varchar(10), DateAdd(day, -1, GetDate()), 23), N'O', 0, 4, 0, DateAdd(minute, 1140, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))), DateAdd(minute, 1320, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))), N'客人', 1080, 0, 0, 1080, 680, 400, 1080);
insert into His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_DisRate, F_IfPackChild, F_InputTime, F_ImmediaPayID, F_SettleID, F_InputClerkNo, F_InputClerk) values (N'R00201', N'LD0001', N'百威啤酒(提成)', N'N', 25, 8, 1.0, 0, DateAdd(minute, 1150, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))), 201, NULL, N'L01', N'周小明');
insert into His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_DisRate, F_IfPackChild, F_InputTime, F_ImmediaPayID, F_SettleID, F_InputClerkNo, F_InputClerk) values (N'R00201', N'LD0002', N'芝华士(提成)', N'N', 880, 1, 1.0, 0, DateAdd(minute, 1200, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))), NULL, 101, N'L01', N'周小明');
insert into His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_DisRate, F_IfPackChild, F_InputTime, F_ImmediaPayID, F_SettleID, F_PayWayNo, F_PayWayName, F_InputClerkNo, F_InputClerk, F_SettleClerk, F_SettleDateTime) values (N'R00201', N'01', N'现金', N'P', 200, 1, 1.0, 0, DateAdd(minute, 1152, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))), 201, NULL, N'01', N'现金', N'S01', N'刘晓燕', N'刘晓燕', DateAdd(minute, 1152, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))));
insert into His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_DisRate, F_IfPackChild, F_InputTime, F_ImmediaPayID, F_SettleID, F_PayWayNo, F_PayWayName, F_InputClerkNo, F_InputClerk, F_SettleClerk, F_SettleDateTime) values (N'R00201', N'01', N'现金', N'P', 480, 1, 1.0, 0, DateAdd(minute, 1320, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))), NULL, 101, N'01', N'现金', N'S01', N'刘晓燕', N'刘晓燕', DateAdd(minute, 1320, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))));
insert into His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_DisRate, F_IfPackChild, F_InputTime, F_ImmediaPayID, F_SettleID, F_PayWayNo, F_PayWayName, F_InputClerkNo, F_InputClerk, F_SettleClerk, F_SettleDateTime) values (N'R00201', N'02', N'会员卡', N'P', 400, 1, 1.0, 0, DateAdd(minute, 1320, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))), NULL, 101, N'02', N'会员卡', N'S01', N'刘晓燕', N'刘晓燕', DateAdd(minute, 1320, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))));
-- R00202 B03: one settlement by bank card (S02)
insert into His_Master (MT_ID, R_No, MT_Date, MT_State, MT_LockFlag, MT_ManCount, MT_RoomMoneyMode, MT_CheckInDateTime, MT_CheckOutDateTime, MT_GuestName, MT_FoodMoney, MT_FreeMoney, MT_AutoFreeMoney, MT_PayedMoney, MT_PayMoney01, MT_PayMoney02, MT_WillPayAfterRound) values (N'R00202', N'B03', Convert(varchar(10), DateAdd(day, -1, GetDate()), 23), N'O', 0, 4, 0, DateAdd(minute, 1200, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))), DateAdd(minute, 1380, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))), N'客人', 250, 0, 0, 250, 0, 0, 250);
insert into His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_DisRate, F_IfPackChild, F_InputTime, F_ImmediaPayID, F_SettleID, F_InputClerkNo, F_InputClerk) values (N'R00202', N'LD0003', N'果盘(提成)', N'N', 68, 2, 1.0, 0, DateAdd(minute, 1210, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))), NULL, 102, N'L01', N'周小明');
insert into His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_DisRate, F_IfPackChild, F_InputTime, F_ImmediaPayID, F_SettleID, F_InputClerkNo, F_InputClerk) values (N'R00202', N'LD0004', N'爆米花', N'N', 38, 3, 1.0, 0, DateAdd(minute, 1215, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))), NULL, 102, N'L01', N'周小明');
insert into His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_DisRate, F_IfPackChild, F_InputTime, F_ImmediaPayID, F_SettleID, F_PayWayNo, F_PayWayName, F_InputClerkNo, F_InputClerk, F_SettleClerk, F_SettleDateTime) values (N'R00202', N'03', N'银行卡', N'P', 250, 1, 1.0, 0, DateAdd(minute, 1380, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))), NULL, 102, N'03', N'银行卡', N'S02', N'陈静', N'陈静', DateAdd(minute, 1380, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))));
-- R00203 V02: an immediate payment in two ways, then the settlement in cash (S02)
insert into His_Master (MT_ID, R_No, MT_Date, MT_State, MT_LockFlag, MT_ManCount, MT_RoomMoneyMode, MT_CheckInDateTime, MT_CheckOutDateTime, MT_GuestName, MT_FoodMoney, MT_FreeMoney, MT_AutoFreeMoney, MT_PayedMoney, MT_PayMoney01, MT_PayMoney02, MT_WillPayAfterRound) values (N'R00203', N'V02', Convert(varchar(10), DateAdd(day, -1, GetDate()), 23), N'O', 0, 4, 0, DateAdd(minute, 1330, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))), DateAdd(minute, 1420, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))), N'客人', 368, 0, 0, 368, 268, 100, 368);
insert into His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_DisRate, F_IfPackChild, F_InputTime, F_ImmediaPayID, F_SettleID, F_InputClerkNo, F_InputClerk) values (N'R00203', N'LD0001', N'百威啤酒(提成)', N'N', 25, 12, 1.0, 0, DateAdd(minute, 1335, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))), 202, NULL, N'L01', N'周小明');
insert into His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_DisRate, F_IfPackChild, F_InputTime, F_ImmediaPayID, F_SettleID, F_InputClerkNo, F_InputClerk) values (N'R00203', N'LD0003', N'果盘(提成)', N'N', 68, 1, 1.0, 0, DateAdd(minute, 1340, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))), NULL, 103, N'L01', N'周小明');
insert into His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_DisRate, F_IfPackChild, F_InputTime, F_ImmediaPayID, F_SettleID, F_PayWayNo, F_PayWayName, F_InputClerkNo, F_InputClerk, F_SettleClerk, F_SettleDateTime) values (N'R00203', N'01', N'现金', N'P', 200, 1, 1.0, 0, DateAdd(minute, 1336, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))), 202, NULL, N'01', N'现金', N'S02', N'陈静', N'陈静', DateAdd(minute, 1336, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))));
insert into His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_DisRate, F_IfPackChild, F_InputTime, F_ImmediaPayID, F_SettleID, F_PayWayNo, F_PayWayName, F_InputClerkNo, F_InputClerk, F_SettleClerk, F_SettleDateTime) values (N'R00203', N'02', N'会员卡', N'P', 100, 1, 1.0, 0, DateAdd(minute, 1336, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))), 202, NULL, N'02', N'会员卡', N'S02', N'陈静', N'陈静', DateAdd(minute, 1336, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))));
insert into His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_DisRate, F_IfPackChild, F_InputTime, F_ImmediaPayID, F_SettleID, F_PayWayNo, F_PayWayName, F_InputClerkNo, F_InputClerk, F_SettleClerk, F_SettleDateTime) values (N'R00203', N'01', N'现金', N'P', 68, 1, 1.0, 0, DateAdd(minute, 1420, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))), NULL, 103, N'01', N'现金', N'S02', N'陈静', N'陈静', DateAdd(minute, 1420, Convert(datetime, Convert(varchar(10), DateAdd(day, -1, GetDate()), 23))));
-- Numbers given up yesterday: an immediate payment's (printer jam) and two settlements'
insert into CanceledBillNo (CBN_SysDate, CBN_BillType, CBN_MasterID, CBN_OldBillID, CBN_NewBillID, CBN_CancelReason) values (Convert(varchar(10), DateAdd(day, -1, GetDate()), 23), 1, N'R00201', 200, 201, N'打印机卡纸');
insert into CanceledBillNo (CBN_SysDate, CBN_BillType, CBN_MasterID, CBN_OldBillID, CBN_NewBillID, CBN_CancelReason) values (Convert(varchar(10), DateAdd(day, -1, GetDate()), 23), 0, N'R00202', 100, 102, N'客人要求重开');
insert into CanceledBillNo (CBN_SysDate, CBN_BillType, CBN_MasterID, CBN_OldBillID, CBN_NewBillID, CBN_CancelReason) values (Convert(varchar(10), DateAdd(day, -1, GetDate()), 23), 0, N'R00203', 99, 103, N'金额有误');

-- The daily and monthly business reports and the immediate-payment bill, stored plain.
insert into Sys_ReportDesign (RD_No, RD_Name, RD_DesignData) values ('06001', N'营业日报表', N'<?ReportMachine version="1"?>
<report name="营业日报">
  <page size="A4" left="15" top="15" right="15" bottom="15"/>
  <query name="Day">Select Convert(varchar(10), DateAdd(day, -1, :rmSysDate), 23) TheDay, Count(*) Bills, IsNull(Sum(MT.MT_ManCount), 0) Guests, (Select IsNull(Sum(F.F_Price*F.F_Quantity*IsNull(F.F_DisRate, 1)), 0) From His_Master M2 Join His_Folio F On F.MT_ID=M2.MT_ID Where M2.MT_Date=Convert(varchar(10), DateAdd(day, -1, :rmSysDate), 23) And F.F_Flag&lt;&gt;''P'') Consumption From His_Master MT Where MT.MT_Date=Convert(varchar(10), DateAdd(day, -1, :rmSysDate), 23) And MT.MT_State Not In (''C'', ''X'')</query>
  <query name="Ways">Select PW.PW_No, PW.PW_Name, IsNull((Select Sum(F.F_Price) From His_Folio F, His_Master MT Where MT.MT_ID=F.MT_ID And MT.MT_Date=Convert(varchar(10), DateAdd(day, -1, :rmSysDate), 23) And F.F_Flag=''P'' And F.FD_No=PW.PW_No), 0) Amount, (Select Count(*) From His_Folio F, His_Master MT Where MT.MT_ID=F.MT_ID And MT.MT_Date=Convert(varchar(10), DateAdd(day, -1, :rmSysDate), 23) And F.F_Flag=''P'' And F.FD_No=PW.PW_No) Lines From PayWay PW Order By PW.PW_No</query>
  <reportTitle height="30">
    <text left="0" top="0" width="180" height="10" size="16" bold="1" align="center">[rmUserName]</text>
    <text left="0" top="10" width="180" height="8" size="12" align="center">[rmReportName]</text>
    <text left="0" top="20" width="90" height="7">营业日期: [Day."TheDay"]</text>
    <text left="90" top="20" width="90" height="7" align="right">制表: [rmCurClerkName]</text>
  </reportTitle>
  <pageHeader height="8">
    <text left="0" top="0" width="30" height="8" bold="1" border="all" align="center" valign="center">编号</text>
    <text left="30" top="0" width="70" height="8" bold="1" border="all" align="center" valign="center">支付方式</text>
    <text left="100" top="0" width="40" height="8" bold="1" border="all" align="center" valign="center">笔数</text>
    <text left="140" top="0" width="40" height="8" bold="1" border="all" align="center" valign="center">金额</text>
  </pageHeader>
  <masterData dataset="Ways" height="7">
    <text left="0" top="0" width="30" height="7" border="all" align="center" valign="center">[Ways."PW_No"]</text>
    <text left="30" top="0" width="70" height="7" border="all" valign="center">[Ways."PW_Name"]</text>
    <text left="100" top="0" width="40" height="7" border="all" align="right" valign="center">[Ways."Lines"]</text>
    <text left="140" top="0" width="40" height="7" border="all" align="right" valign="center">[Ways."Amount"|#,##0.00]</text>
  </masterData>
  <summary height="30">
    <text left="0" top="0" width="140" height="8" bold="1" border="all" align="right" valign="center">收款合计</text>
    <text left="140" top="0" width="40" height="8" bold="1" border="all" align="right" valign="center">[SUM(Ways."Amount")|#,##0.00]</text>
    <text left="0" top="12" width="60" height="7">账单数: [Day."Bills"]</text>
    <text left="60" top="12" width="60" height="7">人数: [Day."Guests"]</text>
    <text left="120" top="12" width="60" height="7" align="right">消费额: [Day."Consumption"|#,##0.00]</text>
    <text left="0" top="22" width="180" height="7" align="right">打印时间: [DATE] [TIME]</text>
  </summary>
  <pageFooter height="8"><text left="0" top="0" width="180" height="8" align="center">第 [PAGE#] 页 / 共 [TOTALPAGES] 页</text></pageFooter>
</report>
');
insert into Sys_ReportDesign (RD_No, RD_Name, RD_DesignData) values ('90001', N'营业月报表', N'<?ReportMachine version="1"?>
<report name="营业月报">
  <page size="A4" left="15" top="15" right="15" bottom="15"/>
  <query name="Days">Select MT.MT_Date, Count(Distinct MT.MT_ID) Bills, IsNull(Sum(F.F_Price), 0) Amount From His_Master MT Left Join His_Folio F On F.MT_ID=MT.MT_ID And F.F_Flag=''P'' Where MT.MT_Date Between Left(:rmSysDate, 8) + ''01'' And :rmSysDate And MT.MT_State Not In (''C'', ''X'') Group By MT.MT_Date Order By MT.MT_Date</query>
  <reportTitle height="30">
    <text left="0" top="0" width="180" height="10" size="16" bold="1" align="center">[rmUserName]</text>
    <text left="0" top="10" width="180" height="8" size="12" align="center">[rmReportName]</text>
    <text left="0" top="20" width="90" height="7">截至: [rmSysDate]</text>
    <text left="90" top="20" width="90" height="7" align="right">制表: [rmCurClerkName]</text>
  </reportTitle>
  <pageHeader height="8">
    <text left="0" top="0" width="60" height="8" bold="1" border="all" align="center" valign="center">营业日期</text>
    <text left="60" top="0" width="60" height="8" bold="1" border="all" align="center" valign="center">账单数</text>
    <text left="120" top="0" width="60" height="8" bold="1" border="all" align="center" valign="center">收款金额</text>
  </pageHeader>
  <masterData dataset="Days" height="7">
    <text left="0" top="0" width="60" height="7" border="all" align="center" valign="center">[Days."MT_Date"|yyyy-MM-dd]</text>
    <text left="60" top="0" width="60" height="7" border="all" align="right" valign="center">[Days."Bills"]</text>
    <text left="120" top="0" width="60" height="7" border="all" align="right" valign="center">[Days."Amount"|#,##0.00]</text>
  </masterData>
  <summary height="10">
    <text left="0" top="0" width="60" height="8" bold="1" border="all" align="center" valign="center">本月合计</text>
    <text left="60" top="0" width="60" height="8" bold="1" border="all" align="right" valign="center">[SUM(Days."Bills")]</text>
    <text left="120" top="0" width="60" height="8" bold="1" border="all" align="right" valign="center">[SUM(Days."Amount")|#,##0.00]</text>
  </summary>
  <pageFooter height="8"><text left="0" top="0" width="180" height="8" align="center">第 [PAGE#] 页 / 共 [TOTALPAGES] 页</text></pageFooter>
</report>
');
insert into Sys_ReportDesign (RD_No, RD_Name, RD_DesignData) values ('02003', N'即付款帐单', N'<?ReportMachine version="1"?>
<report name="即付款帐单">
  <page width="76" height="160" left="3" top="3" right="3" bottom="3"/>
  <query name="Items">Select F.F_FoodName, F.F_Quantity, F.F_Price, F.F_Price*F.F_Quantity Amount From Folio F Where F.MT_ID=:rmMasterID And :rmIfHis=''0'' And F.F_Flag&lt;&gt;''P'' And F.F_ImmediaPayID=:rmImmediaPayID Union All Select F.F_FoodName, F.F_Quantity, F.F_Price, F.F_Price*F.F_Quantity Amount From His_Folio F Where F.MT_ID=:rmMasterID And :rmIfHis=''1'' And F.F_Flag&lt;&gt;''P'' And F.F_ImmediaPayID=:rmImmediaPayID</query>
  <query name="Pay">Select F.F_FoodName, F.F_Quantity, F.F_Price, F.F_Price*F.F_Quantity Amount From Folio F Where F.MT_ID=:rmMasterID And :rmIfHis=''0'' And F.F_Flag=''P'' And F.F_ImmediaPayID=:rmImmediaPayID Union All Select F.F_FoodName, F.F_Quantity, F.F_Price, F.F_Price*F.F_Quantity Amount From His_Folio F Where F.MT_ID=:rmMasterID And :rmIfHis=''1'' And F.F_Flag=''P'' And F.F_ImmediaPayID=:rmImmediaPayID</query>
  <query name="Cashier">Select Max(P.F_InputClerk) F_InputClerk From (Select F.F_InputClerk From Folio F Where F.MT_ID=:rmMasterID And :rmIfHis=''0'' And F.F_Flag=''P'' And F.F_ImmediaPayID=:rmImmediaPayID Union All Select F.F_InputClerk From His_Folio F Where F.MT_ID=:rmMasterID And :rmIfHis=''1'' And F.F_Flag=''P'' And F.F_ImmediaPayID=:rmImmediaPayID) P</query>
  <reportTitle height="30">
    <text left="0" top="0" width="70" height="8" size="12" bold="1" align="center">[rmUserName]</text>
    <text left="0" top="8" width="70" height="6" align="center">[rmReportName]</text>
    <text left="0" top="15" width="35" height="5" size="8">房台: [rmRoomNo]</text>
    <text left="35" top="15" width="35" height="5" size="8" align="right">单号: [rmImmediaPayID]</text>
    <text left="0" top="20" width="35" height="5" size="8">主单: [rmMasterID]</text>
    <text left="35" top="20" width="35" height="5" size="8" align="right">[rmSysDate]</text>
    <line left="0" top="27" width="70" height="0"/>
  </reportTitle>
  <masterData dataset="Items" height="5">
    <text left="0" top="0" width="40" height="5" size="8">[Items."F_FoodName"]</text>
    <text left="40" top="0" width="10" height="5" size="8" align="right">[Items."F_Quantity"]</text>
    <text left="50" top="0" width="20" height="5" size="8" align="right">[Items."Amount"|0.00]</text>
  </masterData>
  <masterData dataset="Pay" height="5">
    <text left="0" top="0" width="50" height="5" size="8">付款: [Pay."F_FoodName"]</text>
    <text left="50" top="0" width="20" height="5" size="8" align="right">[Pay."F_Price"|0.00]</text>
  </masterData>
  <summary height="16">
    <line left="0" top="1" width="70" height="0"/>
    <text left="0" top="2" width="50" height="6" bold="1">合计</text>
    <text left="50" top="2" width="20" height="6" bold="1" align="right">[SUM(Pay."F_Price")|0.00]</text>
    <text left="0" top="9" width="35" height="5" size="8">收银: [Cashier."F_InputClerk"]</text>
    <text left="35" top="9" width="35" height="5" size="8" align="right">补打: [rmCurClerkName]</text>
  </summary>
</report>
');
insert into Sys_ModuleReports (SM_No, RD_No) values ('06', '06001');
insert into Sys_ModuleReports (SM_No, RD_No) values ('90', '90001');
