-- Embedded schema of the bills subsystem: bill counters, invoices, gift allowances and sale
-- items. Same conventions as subsystem1.sql: text compares without regard to case, amounts are
-- declared money, dates are 'yyyy-MM-dd' and date-times 'yyyy-MM-dd hh:mm:ss' text, flags 0/1.

-- Last bill order number per business date, cash point and kind.
CREATE TABLE BillOrderNo (
  BON_SysDate date,
  BON_PointNo text COLLATE NOCASE,
  BON_Type smallint,
  BON_OrderNo smallint,
  PRIMARY KEY (BON_SysDate, BON_PointNo, BON_Type)
);

-- Print number of each bill (the number its next print shows); no history twin.
CREATE TABLE MasterAndBillNo (
  MB_Type varchar(12) COLLATE NOCASE PRIMARY KEY,
  MB_No int,
  MB_Date date
);

-- Invoices registered on a bill. Rows never deleted.
CREATE TABLE TaxTicket (
  TT_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  TT_MasterID varchar(12) COLLATE NOCASE,
  TT_No text COLLATE NOCASE,
  TT_Money money,
  TT_ShuiFei money,
  TT_InputClerk text COLLATE NOCASE,
  TT_InputTime datetime,
  TT_CancelFlag bit DEFAULT 0
);

-- Additions to a manager's gift allowance and stored-wine gift rows, by account period.
CREATE TABLE ClerkAddFree (
  C_No text COLLATE NOCASE,
  CAF_Date date,
  CAF_DateTime datetime,
  CAF_ZhangQi varchar(6) COLLATE NOCASE,
  CAF_Money money,
  CAF_Flag varchar(1) COLLATE NOCASE,
  CAF_FoodNo varchar(6) COLLATE NOCASE,
  CAF_Price money,
  CAF_Quantity money,
  CAF_CunJiuJinE money,
  CAF_OperaterClerk text COLLATE NOCASE,
  CAF_Canceled bit DEFAULT 0,
  CAF_Note text COLLATE NOCASE
);

-- Sale items (drinks, food, room charges, packages).
CREATE TABLE Food (
  FD_No varchar(6) COLLATE NOCASE PRIMARY KEY,
  FT_No text COLLATE NOCASE,
  FD_Name text COLLATE NOCASE,
  FD_EName text COLLATE NOCASE,
  FD_InputCode text COLLATE NOCASE,
  FD_BarCodeNo text COLLATE NOCASE,
  FD_OrderNum int,
  FD_Monad varchar(4) COLLATE NOCASE,
  FD_STAND text COLLATE NOCASE,
  FD_Price1 money,
  FD_Price2 money,
  FD_Price3 money,
  FD_Price4 money,
  FD_Price5 money,
  FD_Price6 money,
  FD_Price7 money,
  FD_Price8 money,
  FD_PrintType varchar(1) COLLATE NOCASE,
  FD_AddsNo1 varchar(2) COLLATE NOCASE,
  FD_AddsNo2 varchar(2) COLLATE NOCASE,
  FD_IfUsed bit DEFAULT 0,
  FD_IfHide bit DEFAULT 0,
  FD_IfHot bit DEFAULT 0,
  FD_ShowInRoom bit DEFAULT 0,
  FD_ShowInHall bit DEFAULT 0,
  FD_ShowInShop bit DEFAULT 0,
  FD_WithVip bit DEFAULT 0,
  FD_IfPack bit DEFAULT 0,
  FD_BaseFoodNo varchar(6) COLLATE NOCASE,
  FD_CanDiscount bit DEFAULT 0,
  FD_LimitDisRate REAL,
  FD_CanModifyPrice bit DEFAULT 0,
  FD_IfLowLimitPrice bit DEFAULT 0,
  FD_IfOverLowRoomPrice bit DEFAULT 0,
  FD_NotInServiceMoney bit DEFAULT 0,
  FD_LimitToFree bit DEFAULT 0,
  FD_LimitRoomsMode smallint,
  FD_SendMobileMsgWhenFree bit DEFAULT 0,
  FD_FreePrice money,
  FD_NetPrice money,
  FD_JieJiuJia money,
  FD_WineType smallint,
  FD_CanStore bit DEFAULT 0,
  FD_StoreLimitDays int,
  FD_StoreLimitDaysOfOpened int,
  FD_IfFlowerItem bit DEFAULT 0,
  FD_DianZuanFlag bit DEFAULT 0,
  FD_DanDuTongJi bit DEFAULT 0,
  FD_CanReward bit DEFAULT 0,
  FD_KeYongBuTiChengJieSuan bit DEFAULT 0,
  FD_XianChouGuoDiXiao bit DEFAULT 0,
  FD_DingFangXianChouE money,
  FD_CXMTDuoChouE money,
  FD_CXMTDanChouE money,
  FD_SaleXianChouE money,
  FD_LuoDanTiCheng bit DEFAULT 0,
  FD_TC_LD_DF_XF money,
  FD_TC_LD_DF_HYF money,
  FD_TC_LD_ST_XF money,
  FD_TC_LD_ST_HYF money,
  FD_TC_CC_DF_XF money,
  FD_TC_CC_DF_HYF money,
  FD_TC_CC_ST_XF money,
  FD_TC_CC_ST_HYF money,
  FD_TC_YW_XF money,
  FD_TC_YW_HYF money,
  FD_DanPingXiShu REAL,
  FD_YWTCBFB1 money,
  FD_YWTCBFB2 money,
  FD_YWTCBFB3 money,
  FD_YWTCBFB4 money,
  FD_YWTCBFB5 money,
  FD_YWTCBFB6 money,
  FD_YWTCBFB7 money,
  FD_YWTCBFB8 money,
  FD_YWTCBFB9 money,
  FD_YWTCBFB10 money,
  FD_YWTCBFB11 money,
  FD_YWTCBFB12 money,
  FD_WaveInterFaceMode smallint,
  FD_WaveInterFaceCode text COLLATE NOCASE
);

-- Item types and the summary categories the consumption chart groups by.
CREATE TABLE FoodTypeForSum (
  FDS_ID int PRIMARY KEY,
  FDS_Name text COLLATE NOCASE,
  FDS_SumName text COLLATE NOCASE
);

CREATE TABLE FoodType (
  FT_No text COLLATE NOCASE PRIMARY KEY,
  FT_Name text COLLATE NOCASE,
  FDS_ID int,
  FT_ReportSumName text COLLATE NOCASE,
  FT_OrderNo int
);

-- Hostesses at a bill's table, their trials, ratings and cash withdrawals; room patrols; the
-- regular-guest file. They hold every day and are read by bill id.
CREATE TABLE GongGuanDetail (
  GGD_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  GGD_DangAnID text COLLATE NOCASE,
  GGD_MasterID varchar(12) COLLATE NOCASE,
  GGD_TheDate date,
  GGD_RoomNo text COLLATE NOCASE,
  GGD_BeginDateTime datetime,
  GGD_EndDateTime datetime,
  GGD_LeaderName text COLLATE NOCASE,
  GGD_State smallint,
  GGD_CancelFlag bit DEFAULT 0,
  GGD_Times smallint,
  GGD_TicketMoney money,
  GGD_Descript text COLLATE NOCASE,
  ggd_freeticketReason text COLLATE NOCASE
);
CREATE INDEX IX_GongGuanDetail_Master ON GongGuanDetail (GGD_MasterID);

CREATE TABLE GongGuanShiTai (
  GGST_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  GGST_DA_ID text COLLATE NOCASE,
  GGST_Date date
);
CREATE INDEX IX_GongGuanShiTai_DA ON GongGuanShiTai (GGST_DA_ID, GGST_Date);
-- A closed day's trial counts (the bill viewer's hostess list of a history bill) read one date.
CREATE INDEX IX_GongGuanShiTai_Date ON GongGuanShiTai (GGST_Date, GGST_DA_ID);

CREATE TABLE GongGuanPingFen (
  GGPF_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  GGPF_MasterID varchar(12) COLLATE NOCASE,
  GGPF_DangAnID text COLLATE NOCASE,
  GGPF_BaoGaoRen text COLLATE NOCASE,
  GGPF_LiYi smallint,
  GGPF_ZhaoZhuang smallint,
  GGPF_WeiXiao smallint,
  GGPF_ChuanFang smallint,
  GGPF_JingJiu smallint,
  GGPF_HuDong smallint,
  GGPF_WanShouJi smallint,
  GGPF_ChouYan smallint,
  GGPF_ChaGe smallint,
  GGPF_ShanGe smallint,
  GGPF_YouXi smallint,
  GGPF_PeiHe smallint,
  GGPF_SongKe smallint
);
CREATE INDEX IX_GongGuanPingFen_Master ON GongGuanPingFen (GGPF_MasterID);

-- Room patrols; the start and end columns are named by this console.
CREATE TABLE FK_XunFang (
  FXF_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  FXF_MasterID varchar(12) COLLATE NOCASE,
  FXF_XunFangJingLi text COLLATE NOCASE,
  FXF_BeginDateTime datetime,
  FXF_EndDateTime datetime,
  FXF_DengJiRen text COLLATE NOCASE
);
CREATE INDEX IX_FK_XunFang_Master ON FK_XunFang (FXF_MasterID);

-- Hostess withdrawals of a bill; the columns past the six documented ones are named by this console.
CREATE TABLE YinHangTiXian (
  YHTX_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  YHTX_MasterID varchar(12) COLLATE NOCASE,
  YHTX_GroupID int,
  YHTX_Money money,
  YHTX_ShouXuFei money,
  YHTX_PayType smallint,
  YHTX_PayFlag smallint,
  YHTX_InputClerk text COLLATE NOCASE,
  YHTX_RoomInput bit DEFAULT 0,
  YHTX_CancelFlag bit DEFAULT 0,
  YHTX_CancelClerk text COLLATE NOCASE,
  YHTX_CancelDateTime datetime,
  YHTX_SubmitFlag bit DEFAULT 0,
  YHTX_SubmitClerk text COLLATE NOCASE,
  YHTX_SubmitDateTime datetime,
  YHTX_SettleFlag bit DEFAULT 0
);
CREATE INDEX IX_YinHangTiXian_Master ON YinHangTiXian (YHTX_MasterID);

CREATE TABLE GongGuanTiXianDetail (
  GGTX_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  GGTX_MasterID varchar(12) COLLATE NOCASE,
  GGTX_DangAnID text COLLATE NOCASE,
  YHTX_GroupID int,
  GGTX_JinE money,
  GGTX_CancelFlag bit DEFAULT 0,
  GGTX_RegistClerk text COLLATE NOCASE,
  GGTX_RegistDateTime datetime,
  ggtx_GSJine money
);
CREATE INDEX IX_GongGuanTiXianDetail_Master ON GongGuanTiXianDetail (GGTX_MasterID);

CREATE TABLE ClientMaster (
  CM_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  CM_GuestName varchar(15) COLLATE NOCASE,
  CM_Appellation text COLLATE NOCASE,
  CM_PhoneNo varchar(11) COLLATE NOCASE,
  CM_PhoneNo2 varchar(11) COLLATE NOCASE,
  CM_PhoneNo3 varchar(11) COLLATE NOCASE,
  CM_Birthday date,
  CM_TotalTimes int,
  CM_TotalConsume money,
  CM_FirstDate date,
  CM_LastDate date,
  CM_LastConsume money,
  CM_LastReserveClerk varchar(15) COLLATE NOCASE,
  CM_LastRoomNo varchar(15) COLLATE NOCASE,
  CM_VipFlag bit DEFAULT 0,
  CM_VipCardNo varchar(20) COLLATE NOCASE,
  CM_VipTypeName varchar(15) COLLATE NOCASE,
  CM_NotAutoDel bit DEFAULT 0,
  CM_CreateFlag smallint,
  CM_CreateDate date,
  CM_InputClerk text COLLATE NOCASE,
  CM_InputDateTime datetime,
  CM_ModifyClerk text COLLATE NOCASE,
  CM_ModifyDateTime datetime,
  CM_Loves varchar(50) COLLATE NOCASE,
  CM_Note varchar(40) COLLATE NOCASE
);

CREATE TABLE ClientDetail (
  CM_ID int,
  CD_ConsumeDate date,
  CD_ReserveClerk text COLLATE NOCASE,
  CD_ConsumeMoney money,
  CD_MasterID varchar(12) COLLATE NOCASE,
  CD_RoomNo text COLLATE NOCASE
);
CREATE INDEX IX_ClientDetail_CM ON ClientDetail (CM_ID);

-- Staff pickers and manager authorisation

-- Approvals of privileged bill operations by a manager; AL_ID is the table's own.
CREATE TABLE AuthorizeLog (
  AL_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  AL_SysDate date,
  AL_DateTime datetime,
  AL_OperateType text COLLATE NOCASE,
  AL_OperaterClerkNo text COLLATE NOCASE,
  AL_OperaterClerkName text COLLATE NOCASE,
  AL_AuthorizeClerkNo text COLLATE NOCASE,
  AL_AuthorizeClerkName text COLLATE NOCASE,
  AL_MasterID varchar(12) COLLATE NOCASE,
  AL_RoomNo text COLLATE NOCASE,
  AL_PcName text COLLATE NOCASE,
  AL_Description text COLLATE NOCASE
);

-- Gift save

-- Gift levels of the managers bound to one (Clerk.C_FreeLevelID), their level sets with the
-- conditions and count limits, and the items of each set.
CREATE TABLE FreeLevelRight (
  FL_ID int PRIMARY KEY,
  FL_Name text COLLATE NOCASE,
  FL_InputCode text COLLATE NOCASE
);
CREATE TABLE FreeLevelSet (
  FLS_ID int PRIMARY KEY,
  FL_ID int,
  FLS_IfExCludeSameLevel bit DEFAULT 0,
  FLS_ZengSongJiDingFangRen bit DEFAULT 0,
  FLS_LimitCountOfRoom int,
  FLS_LimitCountOfDay int,
  FLS_LimitCountOfMonth int,
  FLS_LimitCountModeOfRoom smallint,
  FLS_LimitCountModeOfClerk smallint,
  FLS_LimitSelfReserveRoom bit DEFAULT 0,
  FLS_CanFreeOnNotReserveRoom bit DEFAULT 0,
  FLS_CanFreeOnSameDepartmentReserve bit DEFAULT 0,
  FLS_CanFreeOnHigherLowLimitPrice bit DEFAULT 0
);
CREATE INDEX FreeLevelSet_FL_ID_index ON FreeLevelSet (FL_ID);
CREATE TABLE FreeLevelDetail (
  FLS_ID int,
  FLD_FoodNo varchar(6) COLLATE NOCASE,
  FLD_GuanLianZengSongChongZhiShu int
);
CREATE INDEX FreeLevelDetail_FLS_ID_index ON FreeLevelDetail (FLS_ID, FLD_FoodNo);

-- Per-room-type count limits of a level set; RT_ID names the room type (RoomType.RT_ID) a row
-- is for (see docs/gift-limits.md).
CREATE TABLE FreeLimitCountOfRoomType (
  FLS_ID int,
  RT_ID int,
  FLCRT_LimitCount int
);

-- Items a staff member may order when limited.
CREATE TABLE ClerkLimitFoods (
  CLF_ID int PRIMARY KEY,
  CLF_ClerkNo text COLLATE NOCASE,
  CLF_FoodNo varchar(6) COLLATE NOCASE
);

-- Outgoing SMS queue, sent by another station of the venue system.
CREATE TABLE MobileMsgs (
  MM_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  MM_Msg varchar(500) COLLATE NOCASE,
  MM_MobileNo text COLLATE NOCASE,
  MM_ReceiveOrSendFlag varchar(1) COLLATE NOCASE,
  MM_DateTime datetime,
  MM_Type smallint,
  MM_SendDateTime date,
  MM_SendBeginTime smallint,
  MM_SendEndTime smallint,
  MM_IfSended bit DEFAULT 0,
  MM_IfSuccess bit DEFAULT 0,
  MM_VCM_ID int,
  MM_ClientMasterID int,
  MM_DA_ID text COLLATE NOCASE,
  MM_SendClerk text COLLATE NOCASE
);

-- Automatic-gift rules: an item that earns automatic gifts and whether it loses its discount then.
CREATE TABLE AutoFreeSet (
  AFS_FoodNo varchar(6) COLLATE NOCASE,
  AFS_NoCanDisAfterFreed bit DEFAULT 0
);

-- Gift pickers

-- Serving requests; the first two characters of a four-character code are the request group
-- an item names in FD_AddsNo1 or FD_AddsNo2.
CREATE TABLE FoodAddsInfo (
  FDA_No varchar(4) COLLATE NOCASE PRIMARY KEY,
  FDA_Name text COLLATE NOCASE
);

-- Performers a flower item is given to.
CREATE TABLE FlowerGirls (
  FG_No text COLLATE NOCASE PRIMARY KEY,
  FG_Name text COLLATE NOCASE,
  FG_IfUsed bit DEFAULT 0
);

-- The item groups of a package and how many items each allows per package.
CREATE TABLE PackFoodItem (
  PFI_ID int PRIMARY KEY,
  PFI_PackFoodNo varchar(6) COLLATE NOCASE,
  PFI_Name text COLLATE NOCASE,
  PFI_SumCount int
);
CREATE INDEX IX_PackFoodItem_Pack ON PackFoodItem (PFI_PackFoodNo);

-- The items a package group may be filled with.
CREATE TABLE PackFoodDetail (
  PFI_ID int,
  PFD_DetailFoodNo varchar(6) COLLATE NOCASE
);
CREATE INDEX IX_PackFoodDetail_Group ON PackFoodDetail (PFI_ID);

-- Member ledger

-- Member card types and their rules.
CREATE TABLE VipCardType (
  VCT_No varchar(8) COLLATE NOCASE PRIMARY KEY,
  VCT_Name varchar(30) COLLATE NOCASE,
  VCT_BaoFangPriceID text COLLATE NOCASE,
  VCT_KaZengJiJiFen bit DEFAULT 0,
  VCT_DuiHuanNeedPassWord bit DEFAULT 0,
  VCT_ChongZhiXianFaKaFenDian bit DEFAULT 0,
  VCT_ZheKouHouBuYunXuZhiFu bit DEFAULT 0,
  VCT_KaZengKeDiXiaoFei bit DEFAULT 0,
  VCT_KaZengKeDiFangFei bit DEFAULT 0,
  VCT_FangFeiXianKouKaZeng smallint,
  VCT_LimitMonths int,
  VCT_KaZengLimitMonths int,
  VCT_HuaDanKeKouKuan bit DEFAULT 0,
  VCT_HuaDanXiaoFeiBiLi float,
  VCT_KeTouZi bit DEFAULT 0,
  VCT_XianGouKaFlag smallint,
  VCT_XianGouMode smallint,
  VCT_XianGouLimitRoomCount smallint,
  VCT_YeWuTiChengMode smallint,
  VCT_YeWuTiChengBiLi float,
  VCT_YingYeShouRuBiLi float,
  VCT_JF_XiaoFeiMan int DEFAULT 0,
  VCT_JF_XiaoFeiJiFen int DEFAULT 0,
  VCT_JF_FangFeiMan int DEFAULT 0,
  VCT_JF_FangFeiJiFen int DEFAULT 0,
  VCT_JF_YouXiaoNian int DEFAULT 0,
  VCT_JF_QingLingMode smallint DEFAULT 0
);

-- Member cards; VCM_Balance is the paid balance plus every card-gift remainder, and
-- VCM_BalanceE its check value.
CREATE TABLE VIPCardMaster (
  VCM_ID int PRIMARY KEY,
  VCT_No varchar(8) COLLATE NOCASE,
  VCM_CardID text COLLATE NOCASE,
  VCM_CardNo varchar(22) COLLATE NOCASE,
  VCM_GuestName varchar(50) COLLATE NOCASE,
  VCM_Appellation text COLLATE NOCASE,
  VCM_Sex smallint,
  VCM_MobileNo varchar(23) COLLATE NOCASE,
  VCM_PHONE text COLLATE NOCASE,
  VCM_COMPANY text COLLATE NOCASE,
  VCM_ContactAddress text COLLATE NOCASE,
  VCM_PassNo text COLLATE NOCASE,
  VCM_ZY text COLLATE NOCASE,
  VCM_Birthday date,
  VCM_NOTE text COLLATE NOCASE,
  VCM_AiHao text COLLATE NOCASE,
  VCM_JinJi text COLLATE NOCASE,
  VCM_IfWriteOff bit DEFAULT 0,
  VCM_ValidFlag smallint DEFAULT 0,
  VCM_CreateClerk text COLLATE NOCASE,
  VCM_CreateDate date,
  VCM_EndDate date,
  VCM_KaZengEndDate date,
  VCM_SaleClerkNo text COLLATE NOCASE,
  VCM_SaleClerkName varchar(20) COLLATE NOCASE,
  VCM_SaleDate date,
  VCM_JingShouRen text COLLATE NOCASE,
  VCM_SaleMoney money,
  VCM_Balance float,
  VCM_BalanceE text COLLATE NOCASE,
  VCM_PassWord text COLLATE NOCASE,
  VCM_PassWordMode smallint DEFAULT 0,
  VCM_PassWordTmp text COLLATE NOCASE,
  VCM_PassWordDateTime datetime,
  VCM_JiFenLeiJiDao_VCMID int,
  VCM_ZhiWen1 blob,
  VCM_ZhiWen2 blob,
  VCM_DX_BanKaChengGong bit DEFAULT 0,
  VCM_DX_ChongZhiTongZhi bit DEFAULT 0,
  VCM_DX_XiaoFeiTongZhi bit DEFAULT 0,
  VCM_DX_GuaShiTongZhi bit DEFAULT 0,
  VCM_DX_TingYongTongZhi bit DEFAULT 0,
  VCM_DX_HuanKaTongZhi bit DEFAULT 0,
  VCM_DX_DuiHuanLiPinTongZhi bit DEFAULT 0,
  VCM_DX_JieShouShengRiZhuFu bit DEFAULT 0,
  VCM_DX_DianQingTongZhi bit DEFAULT 0,
  VCM_DX_JieJiaRiZhuFu bit DEFAULT 0,
  VCM_DX_YouHuiTongZhi bit DEFAULT 0,
  VCM_JieShouDuanXinKaiShiShiJian smallint,
  VCM_JieShouDuanXinJieShuShiJian smallint
);
CREATE INDEX IX_VIPCardMaster_CardNo ON VIPCardMaster (VCM_CardNo);

-- The card ledger, one row per movement: "C" recharge, "F" card gift with its own remainder,
-- "D" deduction (negative amounts for a refund).
CREATE TABLE VIPCardDetail (
  VCD_ID int PRIMARY KEY,
  VCM_ID int,
  VCD_Flag varchar(1) COLLATE NOCASE,
  VCD_SysDate date,
  VCD_DateTime datetime,
  VCD_FolioMasterID varchar(12) COLLATE NOCASE,
  VCD_Descript varchar(200) COLLATE NOCASE,
  VCD_CRMoney money DEFAULT 0,
  VCD_DRMoney money DEFAULT 0,
  VCD_DRMoneyOfFree money DEFAULT 0,
  VCD_Balance money,
  VCD_CRPayID varchar(6) COLLATE NOCASE,
  VCD_IfWriteOff bit DEFAULT 0,
  VCD_HuaDanFlag int,
  VCD_ClerkName varchar(20) COLLATE NOCASE,
  VCD_Note varchar(200) COLLATE NOCASE,
  VCD_BanCi smallint,
  VCD_CashPcNo varchar(10) COLLATE NOCASE,
  VCD_SettleID int,
  VCD_ImmediaPayID int,
  VCD_ShopPayID int,
  VCD_KouKaZeng_VCD_ID int,
  VCD_KouKaZeng_MultID text COLLATE NOCASE,
  VCD_RoomNo varchar(20) COLLATE NOCASE,
  VCD_ParentID int,
  VCD_BranchNo text COLLATE NOCASE,
  VCD_KaZengBeginDate date,
  VCD_KaZengEndDate date,
  VCD_KaZengBalance money DEFAULT 0,
  VCD_ExchangeFoodNo varchar(6) COLLATE NOCASE,
  VCD_JiFen_BaoFang int,
  VCD_JiFen_JiuBa int,
  VCD_JiFen_FangFei int,
  VCD_JiFen_ChaoShi int,
  VCD_JiFen_ZiZhuChan int,
  VCD_JiFen_ChongZhi int,
  VCD_JiFen_Zong int,
  VCD_JiFenYuE_Zong int,
  -- On a refund row: the deduction row it gives back (NULL on every other row).
  VCD_Cancelled_VCD_ID int
);
-- A card's ledger in one index: the member lists' per-card totals and balances read every row
-- of every card, and answer from the index alone.
CREATE INDEX IX_VIPCardDetail_Card ON VIPCardDetail (VCM_ID, VCD_Flag, VCD_IfWriteOff, VCD_SysDate, VCD_CRMoney, VCD_DRMoney,
  VCD_DRMoneyOfFree, VCD_KaZengBeginDate, VCD_KaZengEndDate);

-- What a deduction spread over several gift rows took from each (negative when given back).
CREATE TABLE VIPCardDetail_MultDecKaZeng (
  VCDMDKZ_ID int PRIMARY KEY,
  VCDMDKZ_VCD_ID int,
  VCDMDKZ_MultID text COLLATE NOCASE,
  VCDMDKZ_JinE money
);
CREATE INDEX IX_VIPCardDetail_MultDecKaZeng_Mult ON VIPCardDetail_MultDecKaZeng (VCDMDKZ_MultID);

-- The limited-purchase card-gift ledger.
CREATE TABLE VIP_KaZengXianGouDetail (
  VKZXGD_ID int PRIMARY KEY,
  VCM_ID int,
  VKZXGD_Flag varchar(1) COLLATE NOCASE,
  VKZXGD_CRMoney money DEFAULT 0,
  VKZXGD_DRMoney money DEFAULT 0,
  VKZXGD_SysDate date,
  VKZXGD_KaZengBeginDate date,
  VKZXGD_KaZengEndDate date,
  VKZXGD_KaZengBalance money DEFAULT 0,
  VKZXGD_IfWriteOff bit DEFAULT 0,
  VKZXGD_KouKaZeng_VKZXGD_ID int
);

-- The points ledger; a credit row keeps what is still unused of it.
CREATE TABLE VIP_JiFenDetail (
  VJFD_ID int PRIMARY KEY,
  VCM_ID int,
  VJFD_Flag varchar(1) COLLATE NOCASE,
  VJFD_SysDate date,
  VJFD_DateTime datetime,
  VJFD_FolioMasterID varchar(12) COLLATE NOCASE,
  VJFD_RoomNo varchar(20) COLLATE NOCASE,
  VJFD_Descript varchar(200) COLLATE NOCASE,
  VJFD_CRJiFen int DEFAULT 0,
  VJFD_CRPayID text COLLATE NOCASE,
  VJFD_IfWriteOff bit DEFAULT 0,
  VJFD_ClerkName varchar(20) COLLATE NOCASE,
  VJFD_EndDate date,
  VJFD_JiFenBalance int DEFAULT 0,
  VJFD_Note varchar(200) COLLATE NOCASE
);
-- Covers the member lists' points still valid per card.
CREATE INDEX IX_VIP_JiFenDetail_Card ON VIP_JiFenDetail (VCM_ID, VJFD_Flag, VJFD_IfWriteOff, VJFD_SysDate, VJFD_EndDate,
  VJFD_JiFenBalance);

-- The member operation log.
CREATE TABLE VIP_Log (
  VL_ID int PRIMARY KEY,
  VCM_ID int,
  VL_Type text COLLATE NOCASE,
  VL_Descript text COLLATE NOCASE,
  VL_DateTime datetime,
  VL_OperaterClerk text COLLATE NOCASE,
  VL_AuthorizeClerk text COLLATE NOCASE,
  VL_Location text COLLATE NOCASE
);

-- Member notices and lookups

-- Member SMS templates (19 card deduction or refund, 9 points credited).
CREATE TABLE VipMobileMsgSet (
  MMS_No int PRIMARY KEY,
  MMS_UsedFlag bit DEFAULT 0,
  MMS_Msgs varchar(500) COLLATE NOCASE
);

-- WeChat message templates by kind ("vipxiaofei" consumption, "vipjifen" points).
CREATE TABLE WX_MsgTemplate (
  WMT_ID int PRIMARY KEY,
  WMT_TemplateID text COLLATE NOCASE,
  WMT_CallBack text COLLATE NOCASE,
  WMT_TemplateType text COLLATE NOCASE
);

-- WeChat messages waiting for the venue's WeChat sender.
CREATE TABLE WX_Msg (
  CS_ID text COLLATE NOCASE,
  WM_WXUserID text COLLATE NOCASE,
  WMT_ID int,
  WM_Msg text COLLATE NOCASE,
  WM_DateTime datetime
);

-- Gift entry

-- The rooms an item is offered on when FD_LimitRoomsMode = 3.
CREATE TABLE FoodLimitRooms (
  FLR_FoodNo varchar(6) COLLATE NOCASE,
  FLR_RoomNo text COLLATE NOCASE
);
CREATE INDEX FoodLimitRooms_Room_index ON FoodLimitRooms (FLR_RoomNo, FLR_FoodNo);

-- The rooms a manager with C_IfLimitRoomRegion may give gifts on.
CREATE TABLE ClerkLimitRooms (
  CLR_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  CLR_ClerkNo text COLLATE NOCASE,
  CLR_RoomNo text COLLATE NOCASE
);

-- summaryedits

-- Reservation salesmen of a bill with their shares in percent; one row is the main salesman's.
CREATE TABLE MasterReserveClerks (
  MRC_MT_ID varchar(12) COLLATE NOCASE,
  MRC_MT_IID int,
  MRC_ReserverClerkNo text COLLATE NOCASE,
  MRC_ReserverClerk text COLLATE NOCASE,
  MRC_BuMenName text COLLATE NOCASE,
  MRC_MasterFlag bit DEFAULT 0,
  MRC_TiChengBiLi float,
  MRC_AddClerk text COLLATE NOCASE,
  MRC_AddDateTime datetime,
  MRC_ModifyClerk text COLLATE NOCASE,
  MRC_ModifyDateTime datetime
);
CREATE INDEX IX_MasterReserveClerks_Master ON MasterReserveClerks (MRC_MT_ID);

-- The lists of the personnel file: foreign languages, duty-roster plans and their shifts,
-- education levels, locker plans, job titles and table-ticket plans.
CREATE TABLE RS_WaiYuJiNeng (
  WYJN_Name text COLLATE NOCASE
);
CREATE TABLE RS_PaiBanFangAn (
  PBFA_ID int PRIMARY KEY,
  PBFA_MiaoShu text COLLATE NOCASE
);
CREATE TABLE RS_PaiBanBanCi (
  PBBC_ID int PRIMARY KEY,
  PBFA_ID int,
  PBBC_BanCiMingCheng text COLLATE NOCASE,
  PBBC_BanCiJianChen text COLLATE NOCASE
);
CREATE TABLE RS_XueLi (
  XL_Name text COLLATE NOCASE
);
CREATE TABLE JCG_FangAn (
  JFA_ID int PRIMARY KEY,
  JFA_FangAnMingCheng text COLLATE NOCASE
);
CREATE TABLE RS_ZhiWu (
  ZW_Name text COLLATE NOCASE
);
CREATE TABLE GongGuanTicketMoneyPlan (
  GGTMP_ID int PRIMARY KEY,
  GGTMP_Name text COLLATE NOCASE
);

-- The duty schedule, one row per staff member and day, with the attendance code.
CREATE TABLE RS_KaoQinPaiBan (
  YGPB_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  DA_ID text COLLATE NOCASE,
  YGPB_RiQi date,
  YGPB_PaiBanZhuangTai varchar(2) COLLATE NOCASE,
  YGPB_KaoQingZhuangTai varchar(2) COLLATE NOCASE
);
CREATE INDEX IX_RS_KaoQinPaiBan_Staff ON RS_KaoQinPaiBan (DA_ID, YGPB_RiQi);

-- Complaints about hostesses and staff.
CREATE TABLE GongGuanTouSuDetail (
  GGTSD_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  GGTSD_DangAnID text COLLATE NOCASE,
  GGTSD_Date date,
  GGTSD_RoomNo text COLLATE NOCASE,
  GGTSD_MasterID varchar(12) COLLATE NOCASE,
  GGTSD_TouSuType text COLLATE NOCASE,
  GGTSD_InputClerkName text COLLATE NOCASE,
  GGTSD_InputDateTime datetime
);

-- recompute

-- Cash-commission rules of an item for special days (a date range) or weekdays, each within a
-- time-of-day window ("hh:mm:ss", compared with the line's "hh:mm" as text).
CREATE TABLE FoodTeShuTiChengSet (
  FTSTCS_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  FTSTCS_FoodNo varchar(6) COLLATE NOCASE,
  FTSTCS_Day1 bit DEFAULT 0,
  FTSTCS_Day2 bit DEFAULT 0,
  FTSTCS_Day3 bit DEFAULT 0,
  FTSTCS_Day4 bit DEFAULT 0,
  FTSTCS_Day5 bit DEFAULT 0,
  FTSTCS_Day6 bit DEFAULT 0,
  FTSTCS_Day7 bit DEFAULT 0,
  FTSTCS_SpecialDay bit DEFAULT 0,
  FTSTCS_BeginDate date,
  FTSTCS_EndDate date,
  FTSTCS_BeginTime varchar(8) COLLATE NOCASE,
  FTSTCS_EndTime varchar(8) COLLATE NOCASE,
  FTSTCS_DingFangXianChouE money,
  FTSTCS_CXMTDuoChouE money,
  FTSTCS_CXMTDanChouE money,
  FTSTCS_SaleXianChouE money,
  FTSTCS_LuoDanTiChengE money
);
CREATE INDEX FoodTeShuTiChengSet_FoodNo_index ON FoodTeShuTiChengSet (FTSTCS_FoodNo);

-- billqueries

-- Output points (bars, kitchens) that print the orders; the order-line queries name them.
CREATE TABLE PrintFoodSet (
  PFS_No text COLLATE NOCASE PRIMARY KEY,
  PFS_Name text COLLATE NOCASE,
  PFS_WithStore bit DEFAULT 0,
  PFS_CanStoreWine bit DEFAULT 0
);

-- The history order-line query's indexes (created on SQL Server by the query window when missing).
-- His_Folio's two are left out here: they lead the engine's planner away from the bills of the
-- chosen days, and change the row order of statements without Order By that other windows read.
CREATE INDEX PayWay_PW_No_PW_DanPinTiCheng_index ON PayWay (PW_No, PW_DanPinTiCheng);
CREATE INDEX RS_DangAn_DA_ID_DA_BuMenBianHao_index ON RS_DangAn (DA_ID, DA_BuMenBianHao);

-- receiptaudit

-- The report designs attached to a module of the program ("06" daily reports, "90" monthly).
CREATE TABLE Sys_ModuleReports (
  SM_No text COLLATE NOCASE,
  RD_No varchar(5) COLLATE NOCASE
);

-- Bill numbers given up on a business day: 1 an immediate payment's, 0 a settlement's.
CREATE TABLE CanceledBillNo (
  CBN_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  CBN_SysDate date,
  CBN_BillType int,
  CBN_MasterID text COLLATE NOCASE,
  CBN_OldBillID int,
  CBN_NewBillID int,
  CBN_CancelReason text COLLATE NOCASE
);
