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
