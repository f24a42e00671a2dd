#include "payment/VipCardPayBox.h"

#include "payment/CardPaymentChecks.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString kNoLimit = QStringLiteral("无限制");

QString dayText(const QDateTime &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

VipCardPayBox::VipCardPayBox(int number, const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
{
    const QString suffix = QString::number(number);
    setObjectName(number == 1 ? QStringLiteral("gbVIPPay") : QStringLiteral("cxGroupBox4"));
    gbVipInfo = new QGroupBox(QStringLiteral("会员信息"), this);
    gbVipInfo->setObjectName(number == 1 ? QStringLiteral("gbVipInfo") : QStringLiteral("cxGroupBox5"));
    edtCardNo = readOnlyEdit(QStringLiteral("edtCardNo") + suffix);
    edtVipCardType = readOnlyEdit(QStringLiteral("edtVipCardType") + suffix);
    edtVIPGuestName = readOnlyEdit(QStringLiteral("edtVIPGuestName") + suffix);
    edtSaleClerkName = readOnlyEdit(QStringLiteral("edtSaleClerkName") + suffix);
    edtVipState = readOnlyEdit(QStringLiteral("edtVipState") + suffix);
    cbKeKouHuaDan = new QCheckBox(QStringLiteral("可扣花单"), gbVipInfo);
    cbKeKouHuaDan->setObjectName(QStringLiteral("cbKeKouHuaDan") + suffix);
    cbKeKouHuaDan->setEnabled(false);
    edtEndDate = readOnlyEdit(QStringLiteral("edtEndDate") + suffix);
    edtKaZengEndDate = readOnlyEdit(QStringLiteral("edtKaZengEndDate") + suffix);
    edtBalance = readOnlyEdit(QStringLiteral("edtBalance") + suffix);
    edtBalanceOfPayd = readOnlyEdit(QStringLiteral("edtBalanceOfPayd") + suffix);
    edtBalanceOfPayFreed = readOnlyEdit(QStringLiteral("edtBalanceOfPayFreed") + suffix);
    for (QLineEdit *balance : {edtBalance, edtBalanceOfPayd, edtBalanceOfPayFreed})
        balance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *info = new QGridLayout(gbVipInfo);
    info->setContentsMargins(6, 4, 6, 4);
    const auto row = [info, this](int line, const QString &label, QWidget *left, QWidget *right) {
        info->addWidget(new QLabel(label, gbVipInfo), line, 0);
        info->addWidget(left, line, 1);
        info->addWidget(right, line, 2);
    };
    row(0, QStringLiteral("卡号/类别:"), edtCardNo, edtVipCardType);
    row(1, QStringLiteral("持卡人/售卡:"), edtVIPGuestName, edtSaleClerkName);
    row(2, QStringLiteral("卡状态:"), edtVipState, cbKeKouHuaDan);
    row(3, QStringLiteral("失效期/卡赠:"), edtEndDate, edtKaZengEndDate);
    info->addWidget(new QLabel(QStringLiteral("总余额:"), gbVipInfo), 4, 0);
    info->addWidget(edtBalance, 4, 1);
    row(5, QStringLiteral("充值余/卡赠余:"), edtBalanceOfPayd, edtBalanceOfPayFreed);

    edtVipPayMoney = new QSpinBox(this);
    edtVipPayMoney->setObjectName(QStringLiteral("edtVipPayMoney") + suffix);
    edtVipPayMoney->setRange(0, kMaxAmount);
    edtVipPayMoney->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtVipPayMoney->setButtonSymbols(QAbstractSpinBox::NoButtons);
    btnQueryVip = new QPushButton(QStringLiteral("&H.会员查找"), this);
    btnQueryVip->setObjectName(QStringLiteral("btnQueryVip") + suffix);
    btnQueryVip->setAutoDefault(false);
    btnSendPassWord = new QPushButton(QStringLiteral("&P.发送密码"), this);
    btnSendPassWord->setObjectName(QStringLiteral("btnSendPassWord") + suffix);
    btnSendPassWord->setAutoDefault(false);
    btnSendPassWord->setEnabled(false);

    auto *amount = new QHBoxLayout;
    amount->addWidget(new QLabel(QStringLiteral("支付金额:"), this));
    amount->addWidget(edtVipPayMoney, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnQueryVip);
    buttons->addWidget(btnSendPassWord);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(gbVipInfo);
    layout->addLayout(amount);
    layout->addLayout(buttons);
}

QLineEdit *VipCardPayBox::readOnlyEdit(const QString &name)
{
    auto *edit = new QLineEdit(gbVipInfo);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

void VipCardPayBox::showBalances(double total, double paid, double gift)
{
    const auto whole = [](double value) { return QString::number(value, 'f', 0); };
    edtBalance->setText(whole(total));
    edtBalanceOfPayd->setText(whole(paid));
    edtBalanceOfPayFreed->setText(whole(gift));
}

void VipCardPayBox::showCard(const TVipCardInfoRec &shown, const QDate &businessDate)
{
    card = shown;
    edtCardNo->setText(card.CardNo);
    edtVipCardType->setText(card.TypeName);
    edtVIPGuestName->setText(card.GuestName);
    edtSaleClerkName->setText(card.SaleClerkName);
    showBalances(card.Balance, card.BalanceOfPayed, card.BalanceOfKaZeng);
    edtKaZengEndDate->setText(card.KaZengLimitEndDate ? dayText(card.KaZengEndDate) : kNoLimit);
    cbKeKouHuaDan->setChecked(card.KeKouHuaDanTiXian);
    const QString state = CardPaymentChecks::stateText(card.VipState);
    if (!state.isEmpty())
        edtVipState->setText(state);
    if (card.VipState >= 1 && card.VipState <= 3)
        return;
    edtEndDate->setText(card.LimitEndDate ? dayText(card.EndDate) : kNoLimit);
    if (CardPaymentChecks::cardExpired(card, businessDate))
        edtVipState->setText(QStringLiteral("已过期"));
}

void VipCardPayBox::clearCard()
{
    for (QLineEdit *edit : {edtCardNo, edtVipCardType, edtVIPGuestName, edtSaleClerkName, edtVipState, edtEndDate,
                            edtKaZengEndDate})
        edit->clear();
    cbKeKouHuaDan->setChecked(false);
    showBalances(0, 0, 0);
}
