-- Embedded schema additions of the sales statistics and commission queries. Same conventions as
-- subsystem1.sql: text compares without regard to case, amounts are declared money, dates are
-- 'yyyy-MM-dd' and date-times 'yyyy-MM-dd hh:mm:ss' text, flags 0/1.

-- The business summaries read the card top-ups of one business date.
CREATE INDEX IX_VIPCardDetail_SysDate ON VIPCardDetail (VCD_SysDate);

-- Reservation performance: the stage records of a range of business dates.
CREATE INDEX IX_GongGuanDetail_TheDate ON GongGuanDetail (GGD_TheDate);

-- Commission schemes and their tiers; a staff member's scheme is RS_DangAn.TYWFA_ID.
CREATE TABLE TC_YeWuFangAn (
  TYWFA_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  TYWFA_Name text COLLATE NOCASE,
  TYWFA_BaseMoney money
);
CREATE TABLE TC_YeWuDetail (
  TYWD_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  TYWFA_ID int,
  TYWD_MinMoney money,
  TYWD_MaxMoney money,
  TYWD_ZiDingFangBFB int,
  TYWD_FenZuHeJiBFB int,
  TYWD_DiXin money,
  TYWD_BFBIndex smallint
);
CREATE INDEX IX_TC_YeWuDetail_FangAn ON TC_YeWuDetail (TYWFA_ID);

-- Flower-order and dance-tip commission shares per item (GGHDTCS_Type 0 flower, 1 dance tip),
-- with the ticket plans a setting is limited to.
CREATE TABLE GongGuanHuaDanTiChengSet (
  GGHDTCS_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  GGHDTCS_Descript text COLLATE NOCASE,
  GGHDTCS_FoodNo varchar(6) COLLATE NOCASE,
  GGHDTCS_DingFangRen int,
  GGHDTCS_DaiFangRen int,
  GGHDTCS_BenRen int,
  GGHDTCS_LingDui int,
  GGHDTCS_GongSi int,
  GGHDTCS_Sale int,
  GGHDTCS_Type smallint,
  GGHDTCS_LimitTPFA bit DEFAULT 0
);
CREATE TABLE GongGuanHuaDanTiChengTPFA (
  GGHDTCTPFA_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  GGHDTCS_ID int,
  GGTMP_ID int
);
CREATE INDEX IX_GongGuanHuaDanTiChengTPFA_Set ON GongGuanHuaDanTiChengTPFA (GGHDTCS_ID);

-- Diamond commission settings.
CREATE TABLE GongGuanDianZuanSet (
  GGDZS_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  GGDZS_MingCheng text COLLATE NOCASE,
  GGDZS_FoodNo varchar(6) COLLATE NOCASE,
  GGDZS_Price money,
  GGDZS_MaxCount int,
  GGDZS_DingFangRen int,
  GGDZS_DaiFangRen int,
  GGDZS_BenRen int,
  GGDZS_LingDui int,
  GGDZS_GongSi int
);

-- Cashiers offered by the flower-order report's "收款人:" box.
CREATE TABLE CashOperater (
  CO_ClerkName text COLLATE NOCASE
);

-- Stock formula of an item: the stock goods one sold item takes.
CREATE TABLE FoodFormula (
  FDF_ID INTEGER PRIMARY KEY,
  FD_No varchar(6) COLLATE NOCASE,
  HP_No int,
  FDF_Quantity money
);
CREATE INDEX IX_FoodFormula_Food ON FoodFormula (FD_No);
