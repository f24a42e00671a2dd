#include "billviewer/BillHeaderPanel.h"

#include "core/NumberUtils.h"
#include "db/Dataset.h"
#include "db/DisplayFormat.h"
#include "db/FieldValue.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QValueAxis>

namespace {

QString headerText(const db::Dataset &header, const char *field)
{
    return header.fieldByName(QLatin1String(field)).asString().trimmed();
}

double numberOf(const db::Dataset &header, const char *field)
{
    return header.fieldByName(QLatin1String(field)).asFloat();
}

QString moneyText(double value)
{
    return db::DisplayFormat::formatFloat(value, QStringLiteral("0.00"));
}

// A date-time column as `format`; empty when NULL.
QString timeOf(const db::Dataset &header, const char *field, const QString &format)
{
    const db::Field f = header.fieldByName(QLatin1String(field));
    return f.isNull() ? QString() : f.asDateTime().toString(format);
}

const QColor kConsumeColor(Qt::red);
const QColor kFreeColor(0, 128, 128); // teal

} // namespace

BillHeaderPanel::BillHeaderPanel(QWidget *parent)
    : QGroupBox(QStringLiteral("主单信息"), parent)
{
    auto *outer = new QHBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    outer->addLayout(grid, 3);

    edtRoomNo = addField(grid, 0, 0, QStringLiteral("房台号"));
    edtRoomType = addField(grid, 0, 1, QStringLiteral("房台类型"));
    edtGuestName = addField(grid, 0, 2, QStringLiteral("客人姓名"));
    edtMobileNo = addField(grid, 0, 3, QStringLiteral("手机号码"));

    edtManCount = addField(grid, 1, 0, QStringLiteral("人数"));
    chkReserve = new QCheckBox(QStringLiteral("有预订"), this);
    chkVip = new QCheckBox(QStringLiteral("VIP会员"), this);
    for (QCheckBox *box : {chkReserve, chkVip}) {
        box->setAttribute(Qt::WA_TransparentForMouseEvents); // read-only
        box->setFocusPolicy(Qt::NoFocus);
    }
    grid->addWidget(chkReserve, 1, 2);
    grid->addWidget(chkVip, 1, 3);
    edtMasterId = addField(grid, 1, 2, QStringLiteral("主单号"), 2);

    edtReserveClerk = addField(grid, 2, 0, QStringLiteral("订房经理"));
    edtRewardClerk = addField(grid, 2, 1, QStringLiteral("返房人"));
    edtLeader = addField(grid, 2, 2, QStringLiteral("带房经理"));
    edtDiscountClerk = addField(grid, 2, 3, QStringLiteral("折扣经理"));

    edtDisRate = addField(grid, 3, 0, QStringLiteral("折扣率/额"));
    edtDisMoney = addField(grid, 3, 1, QString());
    edtCheckIn = addField(grid, 3, 2, QStringLiteral("开台/离台"));
    edtCheckOut = addField(grid, 3, 3, QString());

    edtCheckInClerk = addField(grid, 4, 0, QStringLiteral("开台操作员"));
    edtCheckOutClerk = addField(grid, 4, 1, QStringLiteral("离台操作员"));
    edtRoomMoney = addField(grid, 4, 2, QStringLiteral("房费消费"));
    edtFoodMoney = addField(grid, 4, 3, QStringLiteral("消费总额"));

    edtNotInLowLimit = addField(grid, 5, 0, QStringLiteral("房费外"));
    edtOverMinimum = addField(grid, 5, 1, QStringLiteral("超出房费"), 1, &lblOverMinimum);
    edtFreeMoney = addField(grid, 5, 2, QStringLiteral("赠送金额"));
    edtAutoFreeMoney = addField(grid, 5, 3, QStringLiteral("例送金额"));

    edtWillPay = addField(grid, 6, 0, QStringLiteral("应收金额"));
    edtPayed = addField(grid, 6, 1, QStringLiteral("实收金额"));
    edtZengSongTiSheng = addField(grid, 6, 2, QStringLiteral("赠送升级"));
    edtServer = addField(grid, 6, 3, QStringLiteral("服务员"));

    edtAttendants[0] = addField(grid, 7, 0, QStringLiteral("值房公主"));
    edtAttendants[1] = addField(grid, 7, 1, QString());
    edtAttendants[2] = addField(grid, 7, 2, QString());
    edtNote = addField(grid, 8, 0, QStringLiteral("备  注"), 4);

    chtConsumeFree = new QChartView(this);
    clearChart();
    chtConsumeFree->setRenderHint(QPainter::Antialiasing);
    chtConsumeFree->setMinimumWidth(220);
    outer->addWidget(chtConsumeFree, 1);
}

QLineEdit *BillHeaderPanel::addField(QGridLayout *grid, int row, int column, const QString &caption, int span, QLabel **labelOut)
{
    auto *edit = new QLineEdit(this);
    edit->setReadOnly(true);
    auto *label = new QLabel(caption, this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(edit);
    grid->addWidget(label, row, column * 2);
    grid->addWidget(edit, row, column * 2 + 1, 1, span * 2 - 1);
    if (labelOut)
        *labelOut = label;
    return edit;
}

QString BillHeaderPanel::staffName(const QString &number, const QString &name)
{
    return number.isEmpty() && !name.isEmpty() ? QLatin1Char('?') + name : name;
}

qint64 BillHeaderPanel::overMinimum(double foodMoney, double notInLowLimit, double lowLimit)
{
    using db::FieldValue::roundHalfEven;
    return roundHalfEven(foodMoney) - (roundHalfEven(notInLowLimit) + roundHalfEven(lowLimit));
}

void BillHeaderPanel::fill(const db::Dataset &header)
{
    edtRoomNo->setText(headerText(header, "R_No"));
    edtRoomType->setText(headerText(header, "RT_Name"));
    edtGuestName->setText(headerText(header, "MT_GuestName"));
    edtMobileNo->setText(headerText(header, "MT_MobileNo"));
    edtManCount->setText(QString::number(header.fieldByName(QStringLiteral("MT_ManCount")).asInteger()));
    chkReserve->setChecked(header.fieldByName(QStringLiteral("MT_ReserveFlag")).asBoolean());
    chkVip->setChecked(header.fieldByName(QStringLiteral("MT_IFVIP")).asBoolean());
    edtMasterId->setText(headerText(header, "MT_ID"));

    edtReserveClerk->setText(staffName(headerText(header, "MT_ReserveClerkNo"), headerText(header, "MT_ReserveClerk")));
    edtRewardClerk->setText(staffName(headerText(header, "MT_RewardClerkNo"), headerText(header, "MT_RewardClerk")));
    edtLeader->setText(staffName(headerText(header, "MT_GongGuanLeaderNo"), headerText(header, "MT_GongGuanLeaderName")));
    edtDiscountClerk->setText(headerText(header, "MT_DiscountClerkName"));
    edtDisRate->setText(db::DisplayFormat::formatFloat(numberOf(header, "MT_DisRate") * 100, QStringLiteral("0")) + QLatin1Char('%'));
    edtDisMoney->setText(moneyText(numberOf(header, "MT_DisMoney")));
    edtCheckIn->setText(timeOf(header, "MT_CheckInDateTime", QStringLiteral("hh:mm")));
    edtCheckOut->setText(timeOf(header, "MT_CheckOutDateTime", QStringLiteral("hh:mm")));
    edtCheckInClerk->setText(headerText(header, "MT_CheckInClerk"));
    edtCheckOutClerk->setText(headerText(header, "MT_CheckOutClerk"));

    // Modes 0 and 1 charge a minimum consumption, 2 and 3 a room fee.
    const int roomMoneyMode = header.fieldByName(QStringLiteral("MT_RoomMoneyMode")).asInteger();
    const double lowLimit = numberOf(header, "MT_LowLimitMoney");
    edtRoomMoney->setText(moneyText(roomMoneyMode == 0 || roomMoneyMode == 1 ? lowLimit : numberOf(header, "MT_WillPayRoomMoney")));
    const double foodMoney = numberOf(header, "MT_FoodMoney");
    const double notInLowLimit = numberOf(header, "MT_FoodMoneyNotInLowlimit");
    edtFoodMoney->setText(moneyText(foodMoney));
    edtNotInLowLimit->setText(moneyText(notInLowLimit));
    showOverMinimum(overMinimum(foodMoney, notInLowLimit, lowLimit));
    const double freeMoney = numberOf(header, "MT_FreeMoney");
    edtFreeMoney->setText(moneyText(freeMoney));
    edtAutoFreeMoney->setText(moneyText(numberOf(header, "MT_AutoFreeMoney")));
    edtWillPay->setText(moneyText(numberOf(header, "MT_WillPayAfterRound")));
    edtPayed->setText(moneyText(numberOf(header, "MT_PayedMoney")));
    edtZengSongTiSheng->setText(headerText(header, "MT_ZengSongTiShengClerk"));
    edtServer->setText(headerText(header, "MT_Server_XingMing"));
    edtAttendants[0]->setText(headerText(header, "MT_DJ1_XingMing"));
    edtAttendants[1]->setText(headerText(header, "MT_DJ2_XingMing"));
    edtAttendants[2]->setText(headerText(header, "MT_DJ3_XingMing"));
    edtNote->setText(headerText(header, "MT_Note"));
    drawChart(foodMoney, freeMoney);
}

void BillHeaderPanel::clear()
{
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->clear();
    chkReserve->setChecked(false);
    chkVip->setChecked(false);
    lblOverMinimum->setText(QStringLiteral("超出房费"));
    lblOverMinimum->setStyleSheet(QString());
    edtOverMinimum->setStyleSheet(QString());
    clearChart();
}

void BillHeaderPanel::showOverMinimum(qint64 over)
{
    const bool under = over < 0;
    lblOverMinimum->setText(under ? QStringLiteral("未到房费") : QStringLiteral("超出房费"));
    const QString style = under ? QStringLiteral("color: red;") : QStringLiteral("color: black;");
    lblOverMinimum->setStyleSheet(style);
    edtOverMinimum->setStyleSheet(style);
    edtOverMinimum->setText(QString::number(over));
}

QStringList BillHeaderPanel::chartTitles() const
{
    QStringList titles;
    for (QAbstractSeries *series : chtConsumeFree->chart()->series()) {
        if (auto *bars = qobject_cast<QBarSeries *>(series)) {
            for (QBarSet *set : bars->barSets())
                titles << set->label();
        }
    }
    return titles;
}

void BillHeaderPanel::clearChart()
{
    // A fresh chart: an emptied one keeps drawing the grid of the axes it had.
    auto *chart = new QChart;
    chart->setTitle(QStringLiteral("消费赠送分析"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(2, 2, 2, 2));
    QChart *previous = chtConsumeFree->chart();
    chtConsumeFree->setChart(chart);
    delete previous;
}

void BillHeaderPanel::drawChart(double foodMoney, double freeMoney)
{
    clearChart();
    auto *series = new QBarSeries;
    auto addBar = [series](const QString &word, double amount, const QColor &color) {
        auto *set = new QBarSet(word + QString::number(RoundHalfUp(amount)));
        set->setColor(color);
        *set << amount;
        series->append(set);
    };
    addBar(QStringLiteral("消费"), foodMoney, kConsumeColor);
    addBar(QStringLiteral("赠送"), freeMoney, kFreeColor);
    QChart *chart = chtConsumeFree->chart();
    chart->addSeries(series);
    auto *axisX = new QBarCategoryAxis;
    axisX->append(QStringLiteral(" "));
    axisX->setLabelsVisible(false);
    chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);
    auto *axisY = new QValueAxis;
    const double top = qMax(qMax(foodMoney, freeMoney), 0.0);
    axisY->setRange(qMin(0.0, qMin(foodMoney, freeMoney)), top > 0 ? top * 1.1 : 1);
    axisY->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);
}
