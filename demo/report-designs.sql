-- The demo venue: a summary bill layout ("02001", 汇总帐单) stored in its plain form, so that the
-- bill reprint previews something. It reads the bill from the current or the history tables.
insert into Sys_ReportDesign (RD_No, RD_Name, RD_DesignData) values ('02001', N'汇总帐单', N'<?ReportMachine version="1"?>
<report name="汇总帐单">
  <page size="A5" left="8" top="8" right="8" bottom="8"/>
  <query name="Bill">Select R_No, MT_Date From Master Where MT_ID=:rmMasterID Union All Select R_No, MT_Date From His_Master Where MT_ID=:rmMasterID</query>
  <query name="Items">Select F_FoodName, Sum(F_Quantity - IsNull(F_ReturnedQuantity, 0)) Qty, Sum((F_Quantity - IsNull(F_ReturnedQuantity, 0)) * F_Price) Amount From (Select F_FoodName, F_Quantity, F_ReturnedQuantity, F_Price From Folio Where MT_ID=:rmMasterID And F_Flag=''N'' Union All Select F_FoodName, F_Quantity, F_ReturnedQuantity, F_Price From His_Folio Where MT_ID=:rmMasterID And F_Flag=''N'') L Group By F_FoodName Order By F_FoodName</query>
  <query name="Pay">Select PW.PW_Name, F.F_Price From Folio F, PayWay PW Where F.FD_No=PW.PW_No And F.MT_ID=:rmMasterID And F.F_Flag=''P'' Union All Select PW.PW_Name, F.F_Price From His_Folio F, PayWay PW Where F.FD_No=PW.PW_No And F.MT_ID=:rmMasterID And F.F_Flag=''P''</query>
  <reportTitle height="16">
    <text left="0" top="0" width="132" height="8" align="center" size="12" bold="1">[rmUserName]</text>
    <text left="0" top="8" width="132" height="8" align="center" size="11">[rmReportName]</text>
  </reportTitle>
  <masterData dataset="Bill" height="14">
    <text left="0" top="0" width="66" height="6">房台: [Bill."R_No"]</text>
    <text left="66" top="0" width="66" height="6" align="right">第[rmBillNo]次打印</text>
    <text left="0" top="6" width="66" height="6">帐单号: [rmMasterID]</text>
    <text left="66" top="6" width="66" height="6" align="right">营业日期: [Bill."MT_Date"]</text>
    <line left="0" top="13" width="132" height="0"/>
  </masterData>
  <masterData dataset="Items" height="6">
    <text left="0" top="0" width="72" height="6">[Items."F_FoodName"]</text>
    <text left="72" top="0" width="24" height="6" align="right">[Items."Qty"]</text>
    <text left="96" top="0" width="36" height="6" align="right">[Items."Amount"|#,##0.00]</text>
  </masterData>
  <masterData dataset="Pay" height="6">
    <text left="0" top="0" width="96" height="6">付款: [Pay."PW_Name"]</text>
    <text left="96" top="0" width="36" height="6" align="right">[Pay."F_Price"|#,##0.00]</text>
  </masterData>
  <pageFooter height="7">
    <text left="0" top="1" width="132" height="6" size="8">收银员: [rmCurClerkName]  打印时间: [DATE] [TIME|hh:mm]</text>
  </pageFooter>
  <summary height="14">
    <line left="0" top="1" width="132" height="0"/>
    <text left="0" top="2" width="96" height="6" bold="1">消费合计</text>
    <text left="96" top="2" width="36" height="6" align="right" bold="1">[SUM(Items."Amount")|#,##0.00]</text>
    <text left="0" top="8" width="96" height="6" bold="1">付款合计</text>
    <text left="96" top="8" width="36" height="6" align="right" bold="1">[SUM(Pay."F_Price")|#,##0.00]</text>
  </summary>
</report>
');
