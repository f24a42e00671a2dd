// The payment dialog "收款" as the manager uses it: the start, the totals and the open remainder,
// the other pay ways, the keys, and the member-card boxes.
#include "PayMoneyFixture.h"
#include "RecordingFingerprintEngine.h"
#include "payment/VipCardPayBox.h"
#include "controls/GridEmptyText.h"
#include "controls/GridFooterValues.h"
#include "controls/ResultGrid.h"
#include "db/Dataset.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

class PayMoneyTest : public PayMoneyFixture
{
};

TEST_F(PayMoneyTest, StartShowsThePayableThePayWaysAndTheFreeBill)
{
    for (const int freeBill : {0, 1}) {
        SCOPED_TRACE(freeBill);
        exec(QStringLiteral("update His_Master set MT_MianDanFlag=%1 where MT_ID='H1'").arg(freeBill));
        exec(QStringLiteral("update PayWay set PW_Name='现金(人民币)' where PW_No='01'"));
        auto dialog = openDialog(300);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("收款"));
        EXPECT_EQ(dialog->lblWillPayMoney->text(), QStringLiteral("应收金额:"));
        EXPECT_EQ(dialog->lblWillPayMoney->palette().color(QPalette::WindowText), QColor(Qt::blue));
        EXPECT_EQ(dialog->nedtCurWillPayMoney->value(), 300);
        EXPECT_EQ(dialog->lblPay1->text(), QStringLiteral("现金(人民币)"));
        EXPECT_EQ(dialog->lblPay6->text(), QStringLiteral("免单"));
        EXPECT_EQ(dialog->cbPayWay->count(), 2);
        EXPECT_EQ(dialog->cbPayWay->itemText(0), QStringLiteral("美团"));
        EXPECT_EQ(dialog->payWayNos, (QStringList{QStringLiteral("08"), QStringLiteral("12")}));
        EXPECT_EQ(dialog->cbPayWay->currentIndex(), -1);
        EXPECT_EQ(dialog->edtPayMoney6->isEnabled(), freeBill == 1);
        EXPECT_EQ(dialog->edtPayMoney6->value(), freeBill ? 300 : 0);
        EXPECT_EQ(dialog->edtPayMoney1->value(), 0);
        EXPECT_EQ(dialog->edtTotalPayedMoney->value(), freeBill ? 300 : 0);
        EXPECT_EQ(dialog->edtSheLing->value(), freeBill ? 0 : 300);
        EXPECT_EQ(dialog->gbPayWay->title(), QStringLiteral("付款方式(Ctrl+A)"));
        EXPECT_EQ(dialog->gbVIPPay->title(), QStringLiteral("会员支付1(Ctrl+F)"));
        EXPECT_EQ(dialog->cxGroupBox4->title(), QStringLiteral("会员支付2(Ctrl+F)"));
        EXPECT_FALSE(dialog->btnSendPassWord1->isEnabled());
    }
}

TEST_F(PayMoneyTest, MemberSearchNeedsTheCashierParameter)
{
    for (const int parameter : {-1, 0, 1, 2}) {
        SCOPED_TRACE(parameter);
        sysset->CashierCanSelectVip = qint16(parameter);
        auto dialog = openDialog(100);
        EXPECT_EQ(dialog->btnQueryVip1->isEnabled(), parameter > 0);
        EXPECT_EQ(dialog->btnQueryVip2->isEnabled(), parameter > 0);
        EXPECT_EQ(dialog->btnQueryVip1->text(), QStringLiteral("&H.会员查找"));
    }
}

TEST_F(PayMoneyTest, TheOpenRemainderMovesIntoTheEnteredField)
{
    struct Case
    {
        const char *name;
        int payable;
        int cash;  // before entering
        int other; // edtPayMoneyOther before entering
        const char *entered;
        int enteredAfter;
        int remainderAfter;
    };
    const QList<Case> cases = {
        {"added to cash", 120, 20, 0, "edtPayMoney1", 120, 0},
        {"added to bank card", 300, 100, 0, "edtPayMoney3", 200, 0},
        {"replaces the other amount", 100, 0, 30, "edtPayMoneyOther", 100, 0},
        {"nothing open: cash kept", 100, 100, 0, "edtPayMoney1", 100, 0},
        {"overpaid: nothing moves", 100, 150, 0, "edtPayMoney4", 0, -50},
        {"nothing open: other kept", 100, 100, 30, "edtPayMoneyOther", 30, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = openDialog(c.payable);
        dialog->edtPayMoney1->setValue(c.cash);
        dialog->edtPayMoneyOther->setValue(c.other);
        leave(dialog->edtPayMoney1);
        auto *edit = dialog->findChild<QSpinBox *>(QLatin1String(c.entered));
        ASSERT_TRUE(edit);
        enter(edit);
        EXPECT_EQ(edit->value(), c.enteredAfter);
        EXPECT_EQ(dialog->edtSheLing->value(), c.remainderAfter);
    }
}

TEST_F(PayMoneyTest, OtherPayWaysAreAddedReplacedAndDeleted)
{
    auto dialog = openDialog(300);
    EXPECT_TRUE(dialog->grdPayWayEmpty->isShown());
    EXPECT_EQ(dialog->grdPayWayEmpty->text(), QStringLiteral("付款项目"));

    dialog->edtPayMoneyOther->setValue(50);
    dialog->btnAddPayClick(); // no pay way chosen: nothing
    EXPECT_EQ(dialog->cdsPayWay->recordCount(), 0);

    dialog->cbPayWay->setCurrentIndex(0);
    dialog->edtPayMoneyOther->setValue(0);
    dialog->btnAddPayClick();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("支付金额不应该为0！")});
    EXPECT_EQ(dialog->cdsPayWay->recordCount(), 0);

    dialog->edtPayMoneyOther->setValue(50);
    dialog->btnAddPayClick();
    EXPECT_EQ(dialog->edtPayMoneyOther->value(), 0);
    dialog->edtPayMoneyOther->setValue(70);
    dialog->btnAddPayClick(); // the same pay way: its amount is replaced
    EXPECT_EQ(dialog->edtPayMoneyOther->value(), 70);
    dialog->cbPayWay->setCurrentIndex(1);
    dialog->edtPayMoneyOther->setValue(30);
    dialog->btnAddPayClick();

    ASSERT_EQ(dialog->cdsPayWay->recordCount(), 2);
    EXPECT_EQ(dialog->cdsPayWay->valueAt(0, 0).toString(), QStringLiteral("08"));
    EXPECT_EQ(dialog->cdsPayWay->valueAt(0, 1).toString(), QStringLiteral("美团"));
    EXPECT_EQ(dialog->cdsPayWay->valueAt(0, 2).toInt(), 70);
    EXPECT_EQ(dialog->cdsPayWay->valueAt(1, 0).toString(), QStringLiteral("12"));
    EXPECT_EQ(dialog->edtTotalPayedMoney->value(), 100);
    EXPECT_EQ(dialog->edtSheLing->value(), 200);
    EXPECT_EQ(dialog->grdPayWay->footerValues()->text(1), QStringLiteral("100"));
    EXPECT_FALSE(dialog->grdPayWayEmpty->isShown());

    dialog->cdsPayWay->first();
    dialog->btnDelPayClick();
    EXPECT_EQ(dialog->cdsPayWay->recordCount(), 1);
    EXPECT_EQ(dialog->edtTotalPayedMoney->value(), 30);
}

TEST_F(PayMoneyTest, EnterMovesOnAndCtrlKeysJump)
{
    for (const int freeBill : {0, 1}) {
        SCOPED_TRACE(freeBill);
        exec(QStringLiteral("update His_Master set MT_MianDanFlag=%1 where MT_ID='H1'").arg(freeBill));
        auto dialog = openDialog(100);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        dialog->edtPayMoney1->setFocus();
        QStringList visited;
        for (int step = 0; step < 5; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            visited << QApplication::focusWidget()->objectName();
        }
        const QString afterBank = freeBill ? QStringLiteral("edtPayMoney6") : QStringLiteral("edtPayMoneyOther");
        EXPECT_EQ(visited.mid(0, 4), (QStringList{QStringLiteral("edtPayMoney3"), QStringLiteral("edtPayMoney4"),
                                                  QStringLiteral("edtPayMoney5"), afterBank}));
        EXPECT_EQ(visited.last(), QStringLiteral("edtPayMoneyOther"));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), dialog->edtVipPayMoney1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), dialog->edtPayMoney1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier); // no such key here
        EXPECT_EQ(QApplication::focusWidget(), dialog->edtPayMoney1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), dialog->edtPayMoney1);
        dialog->hide();
    }
}

TEST_F(PayMoneyTest, EnteringAnAmountSelectsItSoTypingReplacesIt)
{
    auto dialog = openDialog(300);
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));

    // By keyboard: the open 300 moves into cash, selected, and the typed amount replaces it.
    dialog->edtPayMoney1->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(dialog->edtPayMoney1->value(), 300);
    QTest::keyClicks(dialog->edtPayMoney1, QStringLiteral("120"));
    EXPECT_EQ(dialog->edtPayMoney1->value(), 120);

    // By mouse: the remainder moves into the bank card box, which the click leaves selected.
    QLineEdit *bankText = dialog->edtPayMoney3->findChild<QLineEdit *>();
    ASSERT_TRUE(bankText);
    QTest::mouseClick(bankText, Qt::LeftButton, Qt::NoModifier, bankText->rect().center());
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->edtPayMoney3->value(), 180);
    QTest::keyClicks(dialog->edtPayMoney3, QStringLiteral("80"));
    EXPECT_EQ(dialog->edtPayMoney3->value(), 80);

    // Ctrl+A goes to cash (taking the open 100) with its amount selected; more than the payable
    // is taken there, and OK refuses it.
    QTest::keyClick(dialog->edtPayMoney3, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), dialog->edtPayMoney1);
    EXPECT_EQ(dialog->edtPayMoney1->value(), 220);
    QTest::keyClicks(dialog->edtPayMoney1, QStringLiteral("12345"));
    EXPECT_EQ(dialog->edtPayMoney1->value(), 12345);
    QTest::keyClick(dialog->edtPayMoney1, Qt::Key_A, Qt::ControlModifier); // already there: selects again
    QTest::keyClicks(dialog->edtPayMoney1, QStringLiteral("220"));
    EXPECT_EQ(dialog->edtPayMoney1->value(), 220);
    QTest::keyClicks(dialog->edtPayMoney1, QStringLiteral("0"));
    dialog->RecalcTotals();
    EXPECT_EQ(dialog->edtSheLing->value(), 300 - 2200 - 80);
    messages->messages.clear();
    const QStringList before = savedTables();
    EXPECT_FALSE(pressOk(*dialog));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("支付金额必须与挂账金额相同!")});
    EXPECT_EQ(savedTables(), before);
    dialog->hide();
}

TEST_F(PayMoneyTest, AChosenCardIsShownAndItsAmountProposed)
{
    exec(QStringLiteral("update VIPCardMaster set VCM_EndDate='2027-06-30', VCM_SaleClerkName='小李' where VCM_ID=1001"));
    exec(QStringLiteral("update VipCardType set VCT_HuaDanKeKouKuan=1 where VCT_No='T1'"));
    auto dialog = openDialog(500);
    dialog->edtPayMoney1->setValue(100);
    dialog->ShowVipCard1(QStringLiteral("1001"));
    const VipCardPayBox &box = *dialog->gbVIPPay;
    EXPECT_EQ(dialog->VipID1, QStringLiteral("1001"));
    EXPECT_EQ(box.edtCardNo->text(), QStringLiteral("A1001"));
    EXPECT_EQ(box.edtVipCardType->text(), QStringLiteral("金卡"));
    EXPECT_EQ(box.edtVIPGuestName->text(), QStringLiteral("王五"));
    EXPECT_EQ(box.edtSaleClerkName->text(), QStringLiteral("小李"));
    EXPECT_EQ(box.edtVipState->text(), QStringLiteral("正常"));
    EXPECT_EQ(box.edtEndDate->text(), QStringLiteral("2027-06-30"));
    EXPECT_EQ(box.edtKaZengEndDate->text(), QStringLiteral("无限制"));
    EXPECT_TRUE(box.cbKeKouHuaDan->isChecked());
    EXPECT_EQ(box.edtBalance->text(), QStringLiteral("260"));
    EXPECT_EQ(box.edtBalanceOfPayd->text(), QStringLiteral("200"));
    EXPECT_EQ(box.edtBalanceOfPayFreed->text(), QStringLiteral("60"));
    // Due 400, balance 260: the card takes 260 and the 140 it cannot take goes to the cash.
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("会员卡余额不足!")});
    EXPECT_EQ(dialog->edtVipPayMoney1->value(), 260);
    EXPECT_EQ(dialog->edtVipPayMoney1->maximum(), 260);
    EXPECT_EQ(dialog->edtPayMoney1->value(), 240);
    EXPECT_EQ(dialog->edtSheLing->value(), 0);
    EXPECT_TRUE(dialog->btnSendPassWord1->isEnabled());

    dialog->ClearVipCard1();
    EXPECT_TRUE(box.edtCardNo->text().isEmpty());
    EXPECT_EQ(box.edtBalance->text(), QStringLiteral("0"));
    EXPECT_FALSE(box.cbKeKouHuaDan->isChecked());
    EXPECT_EQ(dialog->edtVipPayMoney1->value(), 260); // the amount stays
}

TEST_F(PayMoneyTest, AnExpiredGiftLimitsAnotherModeToTheRechargedMoney)
{
    exec(QStringLiteral("update VipCardType set VCT_YeWuTiChengMode=1 where VCT_No='T1'"));
    exec(QStringLiteral("update VIPCardMaster set VCM_KaZengEndDate='2026-12-01' where VCM_ID=1001"));
    auto dialog = openDialog(400);
    dialog->edtPayMoney1->setValue(100);
    dialog->ShowVipCard1(QStringLiteral("1001"));
    EXPECT_EQ(dialog->gbVIPPay->edtKaZengEndDate->text(), QStringLiteral("2026-12-01"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("会员卡余额不足!")});
    EXPECT_EQ(dialog->edtVipPayMoney1->value(), 200);
    EXPECT_EQ(dialog->edtVipPayMoney1->maximum(), 200);
    EXPECT_EQ(dialog->edtPayMoney1->value(), 200);
}

TEST_F(PayMoneyTest, CardStatesShowWithoutAProposalAndRefuseTheBooking)
{
    struct Case
    {
        const char *update;
        QString state;
        QString refusal;
    };
    const QList<Case> cases = {
        {"VCM_ValidFlag=1", QStringLiteral("挂失"), QStringLiteral("会员卡状态为挂失,不能完成会员卡支付!")},
        {"VCM_ValidFlag=2", QStringLiteral("停用"), QStringLiteral("会员卡状态为停用,不能完成会员卡支付!")},
        {"VCM_ValidFlag=3", QStringLiteral("过期"), QStringLiteral("会员卡状态为过期,不能完成会员卡支付!")},
        {"VCM_ValidFlag=0, VCM_EndDate='2026-12-11'", QStringLiteral("已过期"),
         QStringLiteral("会员卡有效日期已过,不能完成会员卡支付!")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.update);
        exec(QStringLiteral("update VIPCardMaster set VCM_ValidFlag=0, VCM_EndDate=NULL where VCM_ID=1001"));
        exec(QStringLiteral("update VIPCardMaster set %1 where VCM_ID=1001").arg(QLatin1String(c.update)));
        messages->messages.clear();
        const QStringList before = savedTables();
        auto dialog = openDialog(100);
        dialog->ShowVipCard1(QStringLiteral("1001"));
        EXPECT_EQ(dialog->gbVIPPay->edtVipState->text(), c.state);
        EXPECT_EQ(dialog->edtVipPayMoney1->value(), 0);
        EXPECT_FALSE(dialog->btnSendPassWord1->isEnabled());
        dialog->edtVipPayMoney1->setValue(100);
        EXPECT_FALSE(pressOk(*dialog));
        EXPECT_EQ(messages->texts(), QStringList{c.refusal});
        EXPECT_TRUE(answers.shown.isEmpty());
        EXPECT_EQ(savedTables(), before);
        EXPECT_TRUE(dialog->btnOk->isEnabled());
    }
}

TEST_F(PayMoneyTest, TheSameCardCannotBeInBothBoxes)
{
    auto dialog = openDialog(300);
    dialog->ShowVipCard1(QStringLiteral("1001"));
    dialog->ShowVipCard2(QStringLiteral("1001"));
    EXPECT_EQ(messages->texts().last(), QStringLiteral("第二张会员卡不能与第一张会员卡相同!"));
    EXPECT_TRUE(dialog->cxGroupBox4->edtCardNo->text().isEmpty());
    EXPECT_TRUE(dialog->cxGroupBox4->card.VIPMasterID.isEmpty());

    auto other = openDialog(300);
    other->ShowVipCard2(QStringLiteral("1001"));
    other->ShowVipCard1(QStringLiteral("1001"));
    EXPECT_EQ(messages->texts().last(), QStringLiteral("第一张会员卡不能与第二张会员卡相同!"));
    EXPECT_TRUE(other->gbVIPPay->card.VIPMasterID.isEmpty());
    // Card 2 took the whole amount; moving 100 to card 1 finds no card there.
    other->edtVipPayMoney2->setValue(200);
    other->edtVipPayMoney1->setValue(100);
    messages->messages.clear();
    EXPECT_FALSE(pressOk(*other));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("请先刷会员卡!")});
}

TEST_F(PayMoneyTest, TotalsMustEqualThePayable)
{
    for (const int cash : {299, 301}) {
        auto dialog = openDialog(300);
        dialog->edtPayMoney1->setValue(cash);
        messages->messages.clear();
        const QStringList before = savedTables();
        EXPECT_FALSE(pressOk(*dialog));
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("支付金额必须与挂账金额相同!")});
        EXPECT_EQ(savedTables(), before);
        EXPECT_TRUE(dialog->btnOk->isEnabled());
    }
}

TEST_F(PayMoneyTest, AFingerFillsCardOneAndTheCacheLivesWithTheDialog)
{
    RecordingFingerprintEngine engine;
    exec(QStringLiteral("update VIPCardMaster set VCM_ZhiWen1='f1', VCM_ZhiWen2='f2' where VCM_ID=1001"));
    exec(QStringLiteral("update VIPCardMaster set VCM_ZhiWen1='g1', VCM_ZhiWen2='g2' where VCM_ID=1002"));
    {
        TfrmPayMoney dialog(nullptr, &engine);
        dialog.MasterID = QStringLiteral("H1");
        dialog.PayableMoney = 100;
        dialog.InitPayment();
        EXPECT_TRUE(engine.started);
        int secondCardId = 0;
        for (const auto &[id, fingerprint] : engine.added) {
            if (fingerprint == QStringLiteral("g1"))
                secondCardId = id;
        }
        ASSERT_GT(secondCardId, 0);
        // A finger always fills card 1, whatever box 2 holds.
        dialog.ShowVipCard2(QStringLiteral("1001"));
        engine.capture(secondCardId);
        EXPECT_EQ(dialog.VipID1, QStringLiteral("1002"));
        EXPECT_EQ(dialog.gbVIPPay->edtCardNo->text(), QStringLiteral("B1002"));
        engine.capture(99); // an id not loaded does nothing
        EXPECT_EQ(dialog.VipID1, QStringLiteral("1002"));
        EXPECT_EQ(engine.cachesFreed, 0);
    }
    EXPECT_EQ(engine.cachesFreed, 1);
}

// The dialog as the manager sees it with a card shown: every detail of the box lies inside the
// window. MC_SCREENSHOT_DIR keeps the picture for a look.
TEST_F(PayMoneyTest, ACardShownFitsTheWindow)
{
    auto dialog = openDialog(500);
    dialog->edtPayMoney1->setValue(200);
    dialog->cbPayWay->setCurrentIndex(0);
    dialog->edtPayMoneyOther->setValue(40);
    dialog->btnAddPayClick();
    dialog->ShowVipCard1(QStringLiteral("1001"));
    dialog->show();
    const QImage picture = dialog->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    const QRect window = dialog->rect();
    for (QWidget *detail : dialog->gbVIPPay->findChildren<QWidget *>()) {
        if (!detail->isVisibleTo(dialog.get()))
            continue;
        const QRect placed(detail->mapTo(dialog.get(), QPoint(0, 0)), detail->size());
        EXPECT_TRUE(window.contains(placed)) << detail->objectName().toStdString();
        EXPECT_GT(detail->width(), 0) << detail->objectName().toStdString();
    }
    EXPECT_GE(dialog->gbVIPPay->edtCardNo->width(), dialog->gbVIPPay->edtCardNo->fontMetrics().horizontalAdvance(QStringLiteral("A1001")));
    const QString folder = qEnvironmentVariable("MC_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        picture.save(folder + QStringLiteral("/paymoney-card.png"));
}

} // namespace
