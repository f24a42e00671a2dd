#pragma once

#include <QDateTime>
#include <QString>

// A member card's record as the payment windows read it before a card payment: state, type,
// balances, points, validity and the card type's rules (filled by GetVipCardInfo).
struct TVipCardInfoRec
{
    QString VIPMasterID; // VCM_ID
    QString CardNo;
    int VipState = 0; // 0 normal, 1 reported lost, 2 stopped, 3 expired
    QString TypeNo;
    QString TypeName;
    QString GuestName;
    QString SaleClerkName;
    QString MobileNo;
    double Balance = 0; // balances to the cent
    double BalanceOfPayed = 0;
    double BalanceOfKaZeng = 0;
    double BalanceOfXianGou = 0;
    int JiFenYuE = 0;
    bool KaZengJiJiFen = false;
    bool DuiHuanNeedPassWord = false;
    qint16 PassWordMode = 0;
    bool LimitEndDate = false;
    bool KaZengLimitEndDate = false;
    QDateTime EndDate;       // invalid when the card has no expiry
    QDateTime KaZengEndDate; // invalid when its gifts have no expiry
    QString Birthday;        // this year's birthday "yyyy-MM-dd", empty when none
    bool ChongZhiXianFaKaFenDian = false;
    bool DaZheBuXiaZhang = false;
    bool KaZengKeDiXiaoFei = false;
    quint8 FangFeiXianKouKaZeng = 0;
    qint16 YeWuTiChengMode = 0;
    double YeWuTiChengBiLi = 0;
    double YingYeShouRuBiLi = 0;
    double HuaDanKouKuanBiLi = 0;
    bool KeKouHuaDanTiXian = false;
    bool KeTouZi = false;
    qint16 KaZengXianGouFlag = 0;
    qint16 XianGouMode = 0;
    qint16 XianGouLimitRoomCount = 0;
};
