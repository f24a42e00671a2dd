-- Embedded schema of the personnel records: attendance, stage records, fees, fines, repairs and
-- complaints. Same conventions as subsystem1.sql: text compares without regard to case, amounts
-- are declared money, dates are 'yyyy-MM-dd' and date-times 'yyyy-MM-dd hh:mm:ss' text, flags 0/1.

-- Attendance: punch-clock records, the attendance and schedule codes, and the staff one-card
-- ledger's fine lines; filled by the attendance station and the cashiers, read by the staff
-- windows.
CREATE TABLE RS_KaoQinMingXi (
  DA_ID text COLLATE NOCASE,
  KQMX_Time datetime
);
CREATE INDEX IX_RS_KaoQinMingXi_Staff ON RS_KaoQinMingXi (DA_ID, KQMX_Time);

CREATE TABLE RS_KaoQinZhuangTai (
  KQZT_No varchar(2) COLLATE NOCASE PRIMARY KEY,
  KQZT_FuHao text COLLATE NOCASE
);

CREATE TABLE RS_PaiBanZhuangTai (
  PBZT_No varchar(2) COLLATE NOCASE PRIMARY KEY,
  PBZT_FuHao text COLLATE NOCASE
);

CREATE TABLE RS_YKT_Detail (
  YKTD_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  YKTD_DangAnID text COLLATE NOCASE,
  YKTD_XiaoFeiFenLei smallint,
  YKTD_IfWriteOff bit DEFAULT 0,
  YKTD_DRMoney money,
  YKTD_SysDate date
);
CREATE INDEX IX_RS_YKT_Detail_Staff ON RS_YKT_Detail (YKTD_DangAnID, YKTD_SysDate);

-- The hostess figures read a hostess's stage records by date, the month sheets the schedule by day.
CREATE INDEX IX_GongGuanDetail_DangAn ON GongGuanDetail (GGD_DangAnID, GGD_TheDate);
CREATE INDEX IX_RS_KaoQinPaiBan_RiQi ON RS_KaoQinPaiBan (YGPB_RiQi);

-- Internal fee lines of staff and their items: the refund window settles the open lines.
CREATE TABLE RS_FeiYongXingMu (
  RFYXM_ID INTEGER PRIMARY KEY,
  RFYXM_Name varchar(30) COLLATE NOCASE
);

CREATE TABLE RS_FeiYongMingXi (
  RFYMX_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  RFYXM_ID int,
  RFYMX_DA_ID varchar(10) COLLATE NOCASE,
  RFYMX_Price money DEFAULT 0,
  RFYMX_Quantity money DEFAULT 0,
  RFYMX_InputClerk varchar(20) COLLATE NOCASE,
  RFYMX_InputDateTime datetime,
  RFYMX_ShouKuanFlag bit DEFAULT 0,
  RFYMX_ShouKuanDate date,
  RFYMX_ShouKuanDateTime datetime,
  RFYMX_ShouKuanClerk varchar(20) COLLATE NOCASE,
  RFYMX_ShouKuanLocate smallint,
  RFYMX_BillID int,
  RFYMX_BillNo int
);
CREATE INDEX IX_RS_FeiYongMingXi_Staff ON RS_FeiYongMingXi (RFYMX_DA_ID, RFYMX_ShouKuanFlag);

-- Staff rewards and fines, and the reasons of fines.
CREATE TABLE RS_FaKuanYuanYin (
  FKYY_ID INTEGER PRIMARY KEY,
  FKYY_Name varchar(50) COLLATE NOCASE
);

CREATE TABLE RS_JiangFa (
  JF_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  JF_DangAnID varchar(10) COLLATE NOCASE,
  JF_TheDate date,
  JF_JiangFaLeiXing smallint,
  FKYY_ID int,
  JF_JiangFaJinE money DEFAULT 0,
  JF_KaiDanDangAnID varchar(10) COLLATE NOCASE,
  JF_LuRuRen varchar(20) COLLATE NOCASE,
  JF_LuRuRiQi datetime,
  JF_BeiZhu varchar(100) COLLATE NOCASE,
  JF_LingFaBiaoZhi bit,
  JF_LingFaRenYuan varchar(20) COLLATE NOCASE,
  JF_LingFaRiQi date,
  JF_JiaoKuanDanJuHao varchar(20) COLLATE NOCASE
);
CREATE INDEX IX_RS_JiangFa_TheDate ON RS_JiangFa (JF_JiangFaLeiXing, JF_TheDate);

-- Room device inspections, written by the service station.
CREATE TABLE RoomDeviceCheckReport (
  RDCR_SysDate date,
  RDCR_RoomNo varchar(15) COLLATE NOCASE,
  RDCR_DeviceName varchar(30) COLLATE NOCASE,
  RDCR_DeviceEffect varchar(50) COLLATE NOCASE,
  RDCR_CheckResult bit,
  RDCR_CheckNote varchar(100) COLLATE NOCASE,
  RDCR_CheckClerkName varchar(20) COLLATE NOCASE,
  RDCR_CheckTime datetime,
  RDCR_ReportToRepair bit,
  RDCR_RepairFlag smallint,
  RDCR_RepairClerkName varchar(20) COLLATE NOCASE,
  RDCR_RepairNote varchar(100) COLLATE NOCASE,
  RDCR_RepairFinishDate date,
  RDCR_ModifyClerkName varchar(20) COLLATE NOCASE,
  RDCR_ModifyDateTime datetime
);
CREATE INDEX IX_RoomDeviceCheckReport_SysDate ON RoomDeviceCheckReport (RDCR_SysDate);

-- Service complaint reports and missing-song requests, written by the room stations.
CREATE TABLE TS_FuWuTouSu (
  FT_Date date,
  FT_RoomNo varchar(15) COLLATE NOCASE,
  FT_ClerkNo varchar(10) COLLATE NOCASE,
  FT_Other varchar(200) COLLATE NOCASE,
  FT_YX_01 int, FT_YX_02 int, FT_YX_03 int, FT_YX_04 int,
  FT_DN_01 int, FT_DN_02 int, FT_DN_03 int, FT_DN_04 int,
  FT_KT_01 int, FT_KT_02 int, FT_KT_03 int,
  FT_FW_01 int, FT_FW_02 int, FT_FW_03 int, FT_FW_04 int
);
CREATE INDEX IX_TS_FuWuTouSu_Date ON TS_FuWuTouSu (FT_Date);

CREATE TABLE TS_AskSong (
  TAS_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  TAS_SongName varchar(50) COLLATE NOCASE,
  TAS_Singer varchar(30) COLLATE NOCASE,
  TAS_Date date
);
CREATE INDEX IX_TS_AskSong_Date ON TS_AskSong (TAS_Date);
