#pragma once

#include "support/VipLedgerFixture.h"
#include "payment/PayMoneyfrm.h"
#include "core/ModalRunner.h"

#include <QStringList>
#include <memory>
#include <optional>

// What the windows the payment dialog opens answer: the manager's password in the authorisation
// (none: cancelled) and the member's password (none: cancelled). Every window shown is noted as
// "<title>" or, for an authorisation, "auth <type> <description> <password box read-only>".
struct PayMoneyAnswers
{
    std::optional<QString> managerPassword = QStringLiteral("888");
    std::optional<QString> memberPassword = QStringLiteral("123");
    QStringList shown;
};

// The history bill H1 (room V01, settled in group 7001, order number 3) paid again in the
// payment dialog: pay ways 01-07 with the fixed fields, "08" 美团 and "12" 抖音 as other pay
// ways; manager M1 经理乙 (password 888) who may grant a free bill and a card refund; card 1001
// A1001 of VipLedgerFixture (password 123, recharge 200 and gifts 20 + 40) and card 1002 B1002
// 赵六 (no password, recharge 500). Windows are answered by `answers`.
class PayMoneyFixture : public VipLedgerFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Card 1002's ledger: one recharge row (key 100) and the stored balance to match.
    void setSecondCardRecharge(double recharge);

    // A dialog for H1 and the payable amount, after InitPayment.
    std::unique_ptr<TfrmPayMoney> openDialog(int payable, qint64 settleId = 7001, const QString &billOrderNo = QStringLiteral("3"));
    // Presses OK and answers whether the dialog accepted.
    bool pressOk(TfrmPayMoney &dialog);

    // Gives an amount edit the focus as the user entering it does.
    static void enter(QWidget *edit);
    static void leave(QWidget *edit);

    // Every table a failed save must leave as it was.
    QStringList savedTables();
    // The payment lines of H1 as "FD_No|F_Price" in key order.
    QStringList paymentLines();

    PayMoneyAnswers answers;
    std::unique_ptr<ModalRunnerScope> modal;
};
