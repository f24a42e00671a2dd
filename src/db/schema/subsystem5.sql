-- Embedded schema of the stock records the console reads (it writes none of them). Same
-- conventions as subsystem1.sql: text compares without regard to case, amounts are declared
-- money, dates are 'yyyy-MM-dd' and date-times 'yyyy-MM-dd hh:mm:ss' text, flags 0/1.

-- Stock document headers. Categories (DJ_DanJuLeiBie): 1 stock-in, 2 stock-out, 3 transfer,
-- 4 bar sales, 5 stock-take gain/loss, 6 direct delivery; DJ_FangXiang +1/-1 signs the lines.
CREATE TABLE CK_DanJu (
  DJ_ID INTEGER PRIMARY KEY,
  DJ_No text COLLATE NOCASE,
  DJ_DanJuHao text COLLATE NOCASE,
  DJ_DanJuRiQi date,
  DJ_DanJuLeiBie smallint,
  DJ_DanJuLeiXing int,
  DJ_FangXiang smallint,
  DJ_JieZhuanBiaoZhi smallint DEFAULT 0,
  DJ_CangKuNo text COLLATE NOCASE,
  DJ_ChuPinDianNo text COLLATE NOCASE,
  DJ_GongYingShangID int,
  DJ_LingYongBuMenBianHao text COLLATE NOCASE,
  DJ_LingYongRenDangAnID text COLLATE NOCASE,
  DJ_JingShouRen text COLLATE NOCASE,
  DJ_SongHuoRen text COLLATE NOCASE,
  DJ_BeiZhu text COLLATE NOCASE,
  DJ_ZhiDanRen text COLLATE NOCASE,
  DJ_ZhiDanShiJian datetime,
  DJ_ShenHeBiaoZhi smallint DEFAULT 0,
  DJ_ShenHeRen text COLLATE NOCASE,
  DJ_ShenHeShiJian datetime
);
CREATE INDEX IX_CK_DanJu_RiQi ON CK_DanJu (DJ_DanJuRiQi, DJ_DanJuLeiBie);

-- Stock document lines; quantities and amounts are unsigned (the header's direction signs them).
CREATE TABLE CK_DanJuMingXi (
  DJMX_ID INTEGER PRIMARY KEY,
  DJ_ID int,
  HP_No int,
  DJMX_ShuLiang numeric(8,2),
  DJMX_DanJia numeric(8,2),
  DJMX_JinE float,
  DJMX_BeiZhu varchar(50) COLLATE NOCASE,
  DJMX_ChuKuGroupID int,
  DJMX_PiHaoID int,
  DJMX_XS money,
  DJMX_DH money,
  DJMX_TCP money,
  DJMX_LS money,
  DJMX_ZS money
);
CREATE INDEX IX_CK_DanJuMingXi_DJ ON CK_DanJuMingXi (DJ_ID);

-- Stock goods.
CREATE TABLE CK_HuoPin (
  HP_No INTEGER PRIMARY KEY,
  HP_Name text COLLATE NOCASE,
  HP_ZhuJiMa text COLLATE NOCASE,
  HPLB_ID text COLLATE NOCASE,
  HP_PinPai text COLLATE NOCASE,
  HP_GuiGe varchar(20) COLLATE NOCASE,
  HP_DanWei varchar(20) COLLATE NOCASE,
  HP_TiaoXingMa text COLLATE NOCASE,
  HP_HuoGuiHao text COLLATE NOCASE,
  HP_LastInPrice money,
  HP_LastOutPrice money
);

-- Goods categories, a tree coded by prefix (a child's code begins with its parent's).
CREATE TABLE CK_HuoPinLeiBie (
  HPLB_ID text COLLATE NOCASE PRIMARY KEY,
  HPLB_Name varchar(20) COLLATE NOCASE,
  HPLB_ShangJiBianMa text COLLATE NOCASE,
  HPLB_BianMaDengJi smallint
);

-- Stored wine: the cards, one line per drink of a card, and the card types. Quantities are
-- decimal (an opened bottle's remainder), dates 'yyyy-MM-dd' text.
CREATE TABLE StoredWineMain (
  SWM_No text COLLATE NOCASE PRIMARY KEY,
  SWM_GuestName text COLLATE NOCASE,
  SWM_TelNo text COLLATE NOCASE,
  SWM_VipCardNo text COLLATE NOCASE,
  SWM_VIPID int,
  SWM_StoreType int,
  SWM_StoreClerk text COLLATE NOCASE,
  SWM_StoreRoomNo text COLLATE NOCASE,
  SWM_InputClerk text COLLATE NOCASE,
  SWM_ResumeOperater text COLLATE NOCASE,
  SWM_StoreNote text COLLATE NOCASE,
  SWM_ReceiveHintMsgBeforeDays7 bit DEFAULT 0,
  SWM_ReceiveHintMsgBeforeDays3 bit DEFAULT 0,
  SWM_ReceiveHintBeginTime smallint,
  SWM_ReceiveHintEndTime smallint,
  SWM_IfWriteOff bit DEFAULT 0,
  SWM_WriteOffClerk text COLLATE NOCASE,
  SWM_WriteOffDateTime datetime,
  SWM_Resumed bit DEFAULT 0,
  SWM_ResumeClerk text COLLATE NOCASE,
  SWM_ResumeRoomNo text COLLATE NOCASE,
  SWM_ResumeDateTime datetime,
  SWM_ResumeNote text COLLATE NOCASE
);
CREATE INDEX IX_StoredWineMain_VIPID ON StoredWineMain (SWM_VIPID);
CREATE TABLE StoredWine (
  SW_ID INTEGER PRIMARY KEY,
  SW_No text COLLATE NOCASE,
  SWM_No text COLLATE NOCASE,
  FD_No varchar(6) COLLATE NOCASE,
  SW_OpenedFlag bit DEFAULT 0,
  SW_Quantity money,
  SW_SpareQuantity money,
  SW_CanceledFlag bit DEFAULT 0,
  SW_StoreContinueFlag bit DEFAULT 0,
  SW_StoreDate date,
  SW_EndDate date,
  SW_StoreRoomNo text COLLATE NOCASE,
  SW_StoreClerk text COLLATE NOCASE,
  SW_StorePrintSetNo text COLLATE NOCASE,
  SW_StoreType int,
  SW_Resumed bit DEFAULT 0,
  SW_ResumeDate date,
  SW_ResumeClerk text COLLATE NOCASE,
  SW_ResumeRoomNo text COLLATE NOCASE,
  SW_ResumePrintSetNo text COLLATE NOCASE,
  SW_ResumeNote text COLLATE NOCASE,
  SW_ResumeQuantity money,
  SW_ResumeExchangeQuantity money,
  SW_ResumeContinueQuantity money,
  SW_TurnedStore bit DEFAULT 0,
  SW_TurnedDate date,
  SW_TurnedOperater text COLLATE NOCASE,
  SW_TurnedPrintSetNo text COLLATE NOCASE
);
CREATE INDEX IX_StoredWine_Card ON StoredWine (SWM_No);
CREATE INDEX IX_StoredWine_StoreDate ON StoredWine (SW_StoreDate);
CREATE TABLE StoreWineType (
  SWT_ID int PRIMARY KEY,
  SWT_Name text COLLATE NOCASE
);

-- Stock locations, document types, suppliers, the carry-forward and the confiscated stored wine
-- that the stock queries read. Quantities are money or decimal so that sums of lines that cancel
-- come out exactly 0 (a balance of 0 is hidden by "ShuLiang <>0"); a line's amount DJMX_JinE
-- stays the floating-point number the venue database holds.
CREATE TABLE CK_CangKu (
  CK_No text COLLATE NOCASE PRIMARY KEY,
  CK_Name text COLLATE NOCASE
);
CREATE TABLE CK_RuKuDanLeiXing (
  RKDLX_ID int PRIMARY KEY,
  RKDLX_Name text COLLATE NOCASE
);
CREATE TABLE CK_ChuKuDanLeiXing (
  CKDLX_ID int PRIMARY KEY,
  CKDLX_Name text COLLATE NOCASE
);
CREATE TABLE CK_GongYingShang (
  GYS_ID int PRIMARY KEY,
  GYS_Name text COLLATE NOCASE,
  GYS_ZhuJiMa text COLLATE NOCASE,
  GYS_LianXiRen text COLLATE NOCASE,
  GYS_LianXiRenShouJi text COLLATE NOCASE,
  GYS_LianXiDianHua text COLLATE NOCASE
);
-- Balances per close, good and location (KCJZ_ChangKuLeiBie 0 a warehouse, 1 an outlet).
CREATE TABLE CK_KuCunJieZhuan (
  HP_No int,
  CK_No text COLLATE NOCASE,
  KCJZ_ChangKuLeiBie smallint,
  KCJZ_JieZhuanRiQi date,
  KCJZ_KuCunShuLiang money,
  KCJZ_JinE money
);
CREATE INDEX IX_CK_KuCunJieZhuan_RiQi ON CK_KuCunJieZhuan (KCJZ_JieZhuanRiQi, KCJZ_ChangKuLeiBie, CK_No);
-- Confiscated stored wine posted to an outlet's stock (SWC_FoodNo a drink FD_No).
CREATE TABLE StoredWineChongGong (
  SWC_ID INTEGER PRIMARY KEY,
  SWC_FoodNo varchar(6) COLLATE NOCASE,
  SWC_Quantity money,
  SWC_PrintSetNo text COLLATE NOCASE,
  SWC_TheDate date,
  SWC_JieZhuanBiaoZhi smallint DEFAULT 0
);
CREATE INDEX IX_StoredWineChongGong_Date ON StoredWineChongGong (SWC_TheDate);
-- A year of documents: the lines of one good, the documents of one location.
CREATE INDEX IX_CK_DanJuMingXi_HP ON CK_DanJuMingXi (HP_No);
CREATE INDEX IX_CK_DanJu_CangKu ON CK_DanJu (DJ_CangKuNo, DJ_DanJuRiQi);
CREATE INDEX IX_CK_DanJu_ChuPinDian ON CK_DanJu (DJ_ChuPinDianNo, DJ_DanJuRiQi);

