#pragma once

#include <QString>
#include <cstdint>

// One member-card deduction or refund as the payment windows and the pay-way change fill it:
// sent to the member cloud service as it stands, or written to the local card ledger. The
// three balances are answers, filled after the operation. Amounts are money to the cent.
struct TVipConsumeRec
{
    QString VipID;    // VCM_ID as decimal text
    QString MasterID; // bill
    QString SysDate;  // business date "yyyy-MM-dd"
    QString DateTime; // "yyyy-MM-dd hh:mm"
    QString Descript;
    QString ClerkNo;
    QString ClerkName;
    QString Note;
    QString Location;
    int16_t BanCi = 0;
    QString CashPcNo;
    double PayMoney = 0;       // from the paid balance; negative for a refund
    double PayOfFreeMoney = 0; // from the card gifts; negative for a refund
    double Balance = 0;
    double BalanceOfPayed = 0;
    double BalanceOfFree = 0;
    bool KeTouZi = false; // the card may go below zero
    int32_t HuaDanFlag = 0;
    QString RoomNo;
    int32_t SettleID = 0;
    int32_t ImmediaPayID = 0;
    int32_t ShopPayID = 0;
    int32_t OldReturnSettleID = 0;
    int32_t OldReturnImmediaPayID = 0;
    int32_t OldReturnShopPayID = 0;
    QString CRPayID;
};
