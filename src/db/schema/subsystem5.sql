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
