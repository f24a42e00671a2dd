-- Embedded schema of the member, client and message records. Same conventions as
-- subsystem1.sql: text compares without regard to case, amounts are declared money, dates are
-- 'yyyy-MM-dd' and date-times 'yyyy-MM-dd hh:mm:ss' text, flags 0/1.

-- Member query, lost members, totals by card type and the member card view

-- Branches, named in the card ledger by VCD_BranchNo.
CREATE TABLE Sys_BranchList (
  SBL_No varchar(10) COLLATE NOCASE PRIMARY KEY,
  SBL_Name varchar(50) COLLATE NOCASE
);

-- Drinks given with a top-up and their use: "F" given, "D" consumed, "E" changed.
CREATE TABLE Vip_FreeFoodDetail (
  VCM_ID int,
  FD_No varchar(6) COLLATE NOCASE,
  VFFD_Count int DEFAULT 0,
  VFFD_Flag varchar(1) COLLATE NOCASE,
  VFFD_CancelFlag bit DEFAULT 0,
  VFFD_SysDate date,
  VFFD_DateTime datetime,
  VFFD_Descript varchar(200) COLLATE NOCASE,
  VFFD_RoomNo varchar(20) COLLATE NOCASE,
  VFFD_ClerkName varchar(20) COLLATE NOCASE
);
CREATE INDEX IX_Vip_FreeFoodDetail_Card ON Vip_FreeFoodDetail (VCM_ID);

-- The per-card aggregates of the member lists read each card's rows by card.
CREATE INDEX IX_VIP_KaZengXianGouDetail_Card ON VIP_KaZengXianGouDetail (VCM_ID, VKZXGD_Flag);
CREATE INDEX IX_VIPCardMaster_Type ON VIPCardMaster (VCT_No);
-- A member's messages (the card view, the member outbox).
CREATE INDEX IX_MobileMsgs_Card ON MobileMsgs (MM_VCM_ID);

-- Regular clients and the caller-ID call log.
CREATE TABLE Appellation (
  AP_Name varchar(10) COLLATE NOCASE
);

CREATE TABLE CallInPhoneList (
  CIPL_TheDate date,
  CIPL_PhoneNo varchar(20) COLLATE NOCASE,
  CIPL_InOrOut varchar(4) COLLATE NOCASE,
  CIPL_BeginDateTime datetime,
  CIPL_EndDateTime datetime,
  CIPL_RecordFileName varchar(200) COLLATE NOCASE
);
CREATE INDEX IX_CallInPhoneList_TheDate ON CallInPhoneList (CIPL_TheDate);

-- A client is found by any of its three numbers (the number check, the phone filter); a call is
-- matched to the bills by the guest's mobile number.
CREATE INDEX IX_ClientMaster_PhoneNo ON ClientMaster (CM_PhoneNo);
CREATE INDEX IX_ClientMaster_PhoneNo2 ON ClientMaster (CM_PhoneNo2);
CREATE INDEX IX_ClientMaster_PhoneNo3 ON ClientMaster (CM_PhoneNo3);
CREATE INDEX IX_Master_MobileNo ON Master (MT_MobileNo);
CREATE INDEX IX_His_Master_MobileNo ON His_Master (MT_MobileNo);
