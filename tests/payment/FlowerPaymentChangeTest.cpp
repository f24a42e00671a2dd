// A pay-way change moves money between pay ways and nothing else: a flower order's payment paid
// another way stays the flower order's, and the bill's totals and what the viewer shows stay as
// they were.
#include "PayWayChangeFixture.h"

#include "bills/BillMoney.h"
#include "bills/BillPerformance.h"
#include "billviewer/BillViewStatements.h"
#include "payment/ModifyPayWayfrm.h"
#include "payment/PayMoneyfrm.h"
#include "controls/TouchDialog.h"
#include "core/ModalRunner.h"
#include "db/SqlQuote.h"
#include "support/MessageRecorder.h"

#include <QPushButton>
#include <QSpinBox>

namespace {

class FlowerPaymentChangeTest : public PayWayChangeFixture
{
protected:
    static constexpr int FlowerGroup = 8;

    void SetUp() override
    {
        PayWayChangeFixture::SetUp();
        sysset->PayWayChangeAuthMode = 0;
        exec(QStringLiteral("update PayWay set PW_IfSysSet=1"));
        exec(QStringLiteral("insert into PayWay (PW_No, PW_Name, PW_IfSysSet, PW_TiChengLv, PW_JiTiCheng) values "
                            "('03', '银行卡', 1, 1, 1), ('04', '支付宝', 1, 1, 1), ('05', '微信支付', 1, 1, 1)"));
        exec(QStringLiteral("update His_Master set MT_MianDanFlag=0 where MT_ID='H1'"));
        // The flower order 百合花篮 199 paid in cash in a group of its own, with no order number.
        flowerLine = addPayment(QLatin1String(Bill), FlowerGroup, QStringLiteral("01"), QStringLiteral("现金"), 199,
                                {{"F_FlowerFlag", "1"}, {"F_BillOrderNo", "''"}});
        // The bill as its last change left it: payments re-summed, performance recomputed.
        BillMoney(*sysset).RecalcHisMasterPayments(QLatin1String(Bill));
        RecalcBillPerformance(sysset->acOkSys, QLatin1String(Bill), true);
        keepBill();
    }

    // The bill's row as it stands now, to compare the change's result with.
    void keepBill()
    {
        connection.executeNative(QStringLiteral("drop table if exists bill_before"));
        connection.executeNative(QStringLiteral("create table bill_before as select * from His_Master"));
    }

    // The change of `lineIds` of `group` paid again by Alipay, through the change window and the
    // payment dialog as the manager makes it; answers whether the window accepted.
    bool payByAlipay(int group, const QList<qint64> &lineIds, const QString &billOrderNo)
    {
        TfrmModifyPayWay window;
        window.MasterID = QLatin1String(Bill);
        window.RoomNo = QStringLiteral("V01");
        window.BillOrderNo = billOrderNo;
        window.PayGroupID = group;
        window.LoadPayGroup();
        for (int row = 0; row < window.cdsPayWay->recordCount(); ++row) {
            window.cdsPayWay->setCurrentIndex(row);
            const bool ticked = lineIds.contains(window.cdsPayWay->fieldByName(QStringLiteral("F_ID")).value().toLongLong());
            window.cdsPayWay->edit();
            window.cdsPayWay->fieldByName(QStringLiteral("Checked")).setValue(ticked ? 1 : 0);
            window.cdsPayWay->post();
        }
        ModalRunnerScope runner([&](QDialog *dialog) {
            auto *payment = qobject_cast<TfrmPayMoney *>(dialog);
            if (!payment)
                return int(mrCancel);
            payment->edtPayMoney4->setValue(payment->PayableMoney);
            payment->btnOkClick();
            return payment->result() == QDialog::Accepted ? int(mrOk) : int(mrCancel);
        });
        window.btnChangeClick();
        return window.result() == QDialog::Accepted;
    }

    // The bill's columns as "name=value".
    QStringList billNow() { return namedRow(QStringLiteral("His_Master")); }
    QStringList billBefore() { return namedRow(QStringLiteral("bill_before")); }
    QStringList namedRow(const QString &table)
    {
        const db::ResultSet rows = connection.query(QStringLiteral("select * from ") + table);
        QStringList columns;
        for (int column = 0; column < rows.columnCount(); ++column)
            columns << rows.fields.at(column).name + u'=' + rows.at(0, column).toString();
        return columns;
    }

    // The bill's payment lines as the viewer's line list shows them: "FD_No|F_Price".
    QStringList viewerPayments()
    {
        QStringList lines;
        const db::ResultSet rows = connection.query(
            QStringLiteral("select FD_No, F_Price from (%1) L where F_Flag='P' order by F_ID")
                .arg(BillViewStatements::detailLines(db::sqlQuote(QLatin1String(Bill)), true)));
        for (int row = 0; row < rows.rowCount(); ++row)
            lines << rows.at(row, 0).toString().trimmed() + u'|' + rows.at(row, 1).toString();
        return lines;
    }

    qint64 flowerLine = 0;
};

TEST_F(FlowerPaymentChangeTest, AFlowerPaymentPaidAnotherWayChangesNoMoneyOfTheBill)
{
    ASSERT_EQ(rowOf(QStringLiteral("select MT_PayedMoney, MT_PayMoney01 from His_Master")), (QStringList{"700", "300"}));
    ASSERT_TRUE(payByAlipay(FlowerGroup, {flowerLine}, QString())) << messages->texts().join(u'|').toStdString();

    // The new line is the flower order's as the one it replaces; the reversal cancels that one.
    EXPECT_EQ(rowOf(QStringLiteral("select FD_No, F_Price, F_FlowerFlag from His_Folio where F_ImmediaPayID=8 and F_Price<>0 "
                                   "order by F_ID")),
              (QStringList{"01", "199", "1", "04", "199", "1", "01", "-199", "1"}));
    // Every column of the bill is as it was: the flower order is no part of its payments.
    EXPECT_EQ(billNow().join(u'|').toStdString(), billBefore().join(u'|').toStdString());
    // A line of no amount, where one was written to give the group its order number, is no
    // payment the viewer lists.
    EXPECT_EQ(viewerPayments(), (QStringList{"01|300", "02|250", "06|100", "07|50", "01|199", "04|199", "01|-199"}));

    // The ordinary cash payment of the other group paid by Alipay moves 300 from one way's
    // column to the other's and changes nothing else.
    keepBill();
    connection.executeNative(QStringLiteral("update bill_before set MT_PayMoney01=MT_PayMoney01-300, MT_PayMoney04=MT_PayMoney04+300"));
    ASSERT_TRUE(payByAlipay(Group, {cashLine}, QStringLiteral("O-1"))) << messages->texts().join(u'|').toStdString();
    EXPECT_EQ(billNow().join(u'|').toStdString(), billBefore().join(u'|').toStdString());
    EXPECT_EQ(rowOf(QStringLiteral("select MT_PayedMoney, MT_PayMoney01, MT_PayMoney04 from His_Master")),
              (QStringList{"700", "0", "300"}));
}

TEST_F(FlowerPaymentChangeTest, FlowerAndOtherPaymentsAreChangedOneKindAtATime)
{
    // The flower payment moved into the cash payment's group: the window refuses the two
    // together before asking for anything, and the save refuses them should the list be stale.
    exec(QStringLiteral("update His_Folio set F_ImmediaPayID=7 where F_ID=%1").arg(flowerLine));
    const QStringList before = changedTables();
    bool asked = false;
    ModalRunnerScope runner([&](QDialog *) {
        asked = true;
        return int(mrCancel);
    });
    TfrmModifyPayWay window;
    window.MasterID = QLatin1String(Bill);
    window.RoomNo = QStringLiteral("V01");
    window.PayGroupID = Group;
    window.LoadPayGroup();
    window.btnChangeClick();
    EXPECT_FALSE(asked);
    EXPECT_EQ(messages->texts(), QStringList{PayWayReversal::mixedFlowerMessage()});
    EXPECT_EQ(changedTables(), before);

    PayWayReversal steps = reversalOf({cashLine, flowerLine});
    EXPECT_EQ(runChange(sysset->acOkSys, steps, {{QStringLiteral("04"), QStringLiteral("支付宝"), 499}}),
              PayWayReversal::mixedFlowerMessage());
    EXPECT_EQ(changedTables(), before);
}

} // namespace
