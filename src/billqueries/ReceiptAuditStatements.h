#pragma once

#include "bills/PayWayColumns.h"

#include <QList>
#include <QString>

#include <optional>

// The statements of the receipt audit (收款单审核): one closed business day read from the history
// tables. Every value goes through the quoting routine; a pay-way name becomes a bracketed
// "收款_<name>_Y" alias through controls::bandedAlias ("]" doubled, "_" written as the full-width
// low line), so that any name keeps its own column; ways whose names repeat (ignoring case) are
// told apart by their code.

// One payment way as the bill statement reads it (PW_No, PW_Name).
using ReceiptAuditPayWay = PayWay;

// The payment ways in code order, as the bill statement reads them.
QString ReceiptAuditPayWaysSql();

// The cashiers of the day: whoever entered a payment line of a bill of `date` ("yyyy-MM-dd").
QString ReceiptAuditCashiersSql(const QString &date);

// A cashier of the tree: the number and name a payment line was entered with (trimmed).
struct ReceiptAuditCashier
{
    QString code;
    QString name;
};

// One row per bill, cashier and payment group (settlement or immediate payment): the key fields
// as "N_<caption>_N", one "收款_<way>_Y" column per way (unused ways too) and "合计_金额_Y",
// besides the plain fields the reprint reads. Without `cashier`: every cashier. A cashier with a
// number picks that number's lines; one without picks the lines entered under that name with no
// number (a blank name: lines without either), never every line.
QString ReceiptAuditBillsSql(const QList<ReceiptAuditPayWay> &ways, const QString &date,
                             const std::optional<ReceiptAuditCashier> &cashier);

// Min_BillID, Max_BillID and Count_BillID of the day's immediate-payment numbers, counted by
// payment line.
QString ReceiptAuditImmediatePayRangeSql(const QString &date);
// The same of the day's settlement numbers, counted once per number.
QString ReceiptAuditSettleRangeSql(const QString &date);

// The cancelled numbers of the day of one type: 1 immediate payment, 0 settlement.
QString ReceiptAuditCanceledNumbersSql(const QString &date, int billType);
