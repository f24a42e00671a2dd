#pragma once

#include "controls/QueryWindow.h"

// "收款单审核": the payments taken on one closed business day, per cashier and per bill and payment
// group with one column per payment way; the day's immediate-payment and settlement number
// ranges with the numbers given up; the reprint of a settlement bill or an immediate-payment
// bill. Reads His_Master / His_Folio only. Nothing is queried until "&Q.查询", which fills the
// cashier tree again; choosing a cashier narrows the bills, never the ranges.
class TfrmVerifySettleBill : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmVerifySettleBill(QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe();

    // The date the audit reads, "yyyy-MM-dd".
    QString auditDate() const;
    // Grid widths by caption.
    static int columnWidth(const QString &caption);

    // The names the window's filters and panels go by.
    static const QString TheDate;     // "营业日期:"
    static const QString Cashier;     // the cashier tree
    static const QString Language;    // "补打账单语种": 0 中文帐单, 1 英文帐单
    static const QString BillFormat;  // "补打帐单格式": 0 汇总帐单, 1 明细帐单
    static const QString PrintSettle; // "&P.收款单"
    static const QString PrintImmediaPay; // "&J.即付款单"
};
