#include "members/frmViewVipHisFolio.h"

#include "members/FieldBoxes.h"

#include "billviewer/BillLinesPage.h"
#include "billviewer/BillViewStatements.h"
#include "bills/BillLineColors.h"
#include "controls/DialogLayout.h"
#include "controls/TakenWhole.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The member bill view sums exchanged ("E") and stored-wine ("S") lines with the items, and
// lists its colours from the package child to the manager's gift.
BillLinesOptions memberBillLines()
{
    BillLinesOptions options;
    options.itemFlags = {QStringLiteral("N"), QStringLiteral("E"), QStringLiteral("S")};
    options.startsDetailed = true;
    options.showsChart = false;
    options.showsTransfer = false;
    options.legend = {{QStringLiteral("套餐子项"), BillLineColors::PackageChild},
                      {QStringLiteral("套餐"), BillLineColors::Package},
                      {QStringLiteral("开房定食"), BillLineColors::OpenRoomFood},
                      {QStringLiteral("自动赠送"), BillLineColors::AutoGift},
                      {QStringLiteral("经理赠送"), BillLineColors::ManagerGift}};
    return options;
}

QString money(const db::Field &field)
{
    return field.isNull() ? QString() : QString::number(field.asFloat(), 'f', 2);
}

QString timeOfDay(const db::Field &field)
{
    return field.isNull() ? QString() : field.asDateTime().toString(QStringLiteral("hh:mm"));
}

} // namespace

TfrmViewVipHisFolio::TfrmViewVipHisFolio(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("会员历史消费查看"));
    m_header = new QGroupBox(QStringLiteral("主单信息"), this);
    m_boxes = std::make_unique<FieldBoxes>(m_header);
    QGridLayout *grid = m_boxes->grid();
    m_boxes->add(QStringLiteral("R_No"), QStringLiteral("房台号:"), 0, 0);
    m_boxes->add(QStringLiteral("RT_Name"), QStringLiteral("房台类别:"), 0, 1);
    m_boxes->add(QStringLiteral("MT_GuestName"), QStringLiteral("客  人:"), 0, 2);
    m_boxes->add(QStringLiteral("MT_MobileNo"), QStringLiteral("手机号:"), 0, 3);
    m_boxes->add(QStringLiteral("MT_LowLimitMoney"), QStringLiteral("房费消费:"), 1, 0);
    m_boxes->add(QStringLiteral("MT_FoodMoney"), QStringLiteral("消费总额:"), 1, 1);
    m_boxes->add(QStringLiteral("MT_FoodMoneyNotInLowlimit"), QStringLiteral("房费外:"), 1, 2);
    lblDifference = new QLabel(QStringLiteral("超出房费:"), m_header);
    edtDifference = new QLineEdit(m_header);
    edtDifference->setReadOnly(true);
    grid->addWidget(lblDifference, 1, 6);
    grid->addWidget(edtDifference, 1, 7);
    m_boxes->add(QStringLiteral("MT_ReserveClerk"), QStringLiteral("订房经理:"), 2, 0);
    m_boxes->add(QStringLiteral("MT_RewardClerk"), QStringLiteral("返房人:"), 2, 1);
    m_boxes->add(QStringLiteral("MT_GongGuanLeaderName"), QStringLiteral("带房经理:"), 2, 2);
    m_boxes->add(QStringLiteral("MT_DiscountClerkName"), QStringLiteral("折扣经理:"), 2, 3);
    m_boxes->add(QStringLiteral("MT_DisRate"), QStringLiteral("折扣率/额:"), 3, 0);
    m_boxes->add(QStringLiteral("MT_FreeMoney"), QStringLiteral("赠送金额:"), 3, 1);
    m_boxes->add(QStringLiteral("MT_AutoFreeMoney"), QStringLiteral("例送金额:"), 3, 2);
    m_boxes->add(QStringLiteral("MT_CheckInOut"), QStringLiteral("开台/离台:"), 3, 3);
    m_boxes->add(QStringLiteral("MT_CheckInClerk"), QStringLiteral("开台操作员:"), 4, 0);
    m_boxes->add(QStringLiteral("MT_CheckOutClerk"), QStringLiteral("离台操作员:"), 4, 1);
    m_boxes->add(QStringLiteral("MT_WillPayAfterRound"), QStringLiteral("应收金额:"), 4, 2);
    m_boxes->add(QStringLiteral("MT_PayedMoney"), QStringLiteral("实收金额:"), 4, 3);
    m_boxes->add(QStringLiteral("MT_Note"), QStringLiteral("备  注:"), 5, 0);
    m_boxes->add(QStringLiteral("MT_ID"), QStringLiteral("主单号:"), 5, 1);
    m_boxes->add(QStringLiteral("MT_ZengSongTiShengClerk"), QStringLiteral("赠送升级:"), 5, 2);
    m_boxes->add(QStringLiteral("MT_ManCount"), QStringLiteral("人"), 5, 3);
    m_boxes->add(QStringLiteral("MT_DJ1_XingMing"), QStringLiteral("值房公主1"), 6, 0);
    m_boxes->add(QStringLiteral("MT_DJ2_XingMing"), QStringLiteral("值房公主2"), 6, 1);
    m_boxes->add(QStringLiteral("MT_DJ3_XingMing"), QStringLiteral("值房公主3"), 6, 2);
    m_boxes->add(QStringLiteral("MT_Server_XingMing"), QStringLiteral("服务员:"), 6, 3);
    chkReserve = new QCheckBox(QStringLiteral("有预订:"), m_header);
    chkVip = new QCheckBox(QStringLiteral("VIP会员:"), m_header);
    for (QCheckBox *box : {chkReserve, chkVip})
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
    grid->addWidget(chkReserve, 7, 0, 1, 2);
    grid->addWidget(chkVip, 7, 2, 1, 2);

    pgLines = new BillLinesPage(memberBillLines(), this);
    auto *btnClose = dialogButton(QStringLiteral("&C.返回"), "btnClose", this);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addWidget(pgLines, 1);
    layout->addLayout(buttonRow({btnClose}));
    resize(1100, 700);
}

TfrmViewVipHisFolio::~TfrmViewVipHisFolio() = default;

QLineEdit *TfrmViewVipHisFolio::headerBox(const QString &field) const
{
    return m_boxes->box(field);
}

void TfrmViewVipHisFolio::ShowFolio(const QString &masterId, bool isHistory)
{
    const QString quotedId = db::sqlQuote(masterId.trimmed());
    db::Dataset bill(Sysset ? &Sysset->acOkSys : nullptr);
    bill.setSql(BillViewStatements::header(quotedId, isHistory));
    if (!OpenQuerySafe(bill) || bill.isEmpty())
        return;
    fillHeader(bill);
    pgLines->setBill(quotedId, isHistory);
    pgLines->loadLines();
}

void TfrmViewVipHisFolio::fillHeader(const db::Dataset &bill)
{
    const auto field = [&bill](const char *name) { return bill.fieldByName(QLatin1StringView(name)); };
    for (const char *name : {"R_No", "RT_Name", "MT_GuestName", "MT_MobileNo", "MT_DiscountClerkName", "MT_CheckInClerk",
                             "MT_CheckOutClerk", "MT_Note", "MT_ID", "MT_ZengSongTiShengClerk", "MT_ManCount",
                             "MT_DJ1_XingMing", "MT_DJ2_XingMing", "MT_DJ3_XingMing", "MT_Server_XingMing"})
        m_boxes->box(QLatin1StringView(name))->setText(field(name).asString().trimmed());
    for (const char *name : {"MT_LowLimitMoney", "MT_FoodMoney", "MT_FoodMoneyNotInLowlimit", "MT_FreeMoney",
                             "MT_AutoFreeMoney", "MT_WillPayAfterRound", "MT_PayedMoney"})
        m_boxes->box(QLatin1StringView(name))->setText(money(field(name)));

    // A clerk typed in without his staff number is marked with "?".
    const std::pair<const char *, const char *> clerks[] = {{"MT_ReserveClerk", "MT_ReserveClerkNo"},
                                                            {"MT_RewardClerk", "MT_RewardClerkNo"},
                                                            {"MT_GongGuanLeaderName", "MT_GongGuanLeaderNo"}};
    for (const auto &[name, number] : clerks) {
        const QString clerk = field(name).asString().trimmed();
        const bool unnumbered = field(number).asString().trimmed().isEmpty();
        m_boxes->box(QLatin1StringView(name))->setText(unnumbered && !clerk.isEmpty() ? u'?' + clerk : clerk);
    }
    m_boxes->box(QStringLiteral("MT_DisRate"))
        ->setText(QStringLiteral("%1% / %2").arg(QString::number(field("MT_DisRate").asFloat() * 100, 'g', 6), money(field("MT_DisMoney"))));
    m_boxes->box(QStringLiteral("MT_CheckInOut"))
        ->setText(timeOfDay(field("MT_CheckInDateTime")) + QStringLiteral(" / ") + timeOfDay(field("MT_CheckOutDateTime")));
    chkReserve->setChecked(field("MT_ReserveFlag").asInteger() != 0);
    chkVip->setChecked(field("MT_IFVIP").asInteger() != 0);

    int difference = 0;
    try {
        difference = controls::takenWhole(field("MT_FoodMoney").value())
                     - (controls::takenWhole(field("MT_FoodMoneyNotInLowlimit").value())
                        + controls::takenWhole(field("MT_LowLimitMoney").value()));
    } catch (const db::DbError &) {
        difference = 0;
    }
    const bool short_ = difference < 0;
    lblDifference->setText(short_ ? QStringLiteral("未到房费:") : QStringLiteral("超出房费:"));
    edtDifference->setText(QString::number(difference));
    edtDifference->setStyleSheet(short_ ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
}
