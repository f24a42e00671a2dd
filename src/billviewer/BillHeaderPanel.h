#pragma once

#include <QGroupBox>
#include <QStringList>

class QChartView;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace db {
class Dataset;
}

// The bill viewer's header group "主单信息": the bill's room, guest, staff, times and money as
// read-only boxes, the consumption against the room's minimum, and the bar chart
// "消费赠送分析" of consumption and gifts.
class BillHeaderPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit BillHeaderPanel(QWidget *parent = nullptr);

    // Shows the current row of a header query (Master or His_Master with RT_Name).
    void fill(const db::Dataset &header);
    // Empties every box and the chart (a bill that was not found).
    void clear();

    // The consumption over (positive) or under (negative) the room's minimum: the food money
    // less the money outside the minimum and the minimum, each taken whole (half to even).
    static qint64 overMinimum(double foodMoney, double notInLowLimit, double lowLimit);
    // A staff name as the header shows it: behind "?" when it has no staff number (typed freely).
    static QString staffName(const QString &number, const QString &name);

    // The titles of the chart's two bars ("消费300", "赠送50"); empty when cleared.
    QStringList chartTitles() const;

    QLineEdit *edtRoomNo = nullptr;
    QLineEdit *edtRoomType = nullptr;
    QLineEdit *edtGuestName = nullptr;
    QLineEdit *edtMobileNo = nullptr;
    QLineEdit *edtManCount = nullptr;
    QCheckBox *chkReserve = nullptr; // "有预订"
    QCheckBox *chkVip = nullptr;     // "VIP会员"
    QLineEdit *edtMasterId = nullptr;
    QLineEdit *edtReserveClerk = nullptr; // "订房经理"
    QLineEdit *edtRewardClerk = nullptr;  // "返房人"
    QLineEdit *edtLeader = nullptr;       // "带房经理"
    QLineEdit *edtDiscountClerk = nullptr;
    QLineEdit *edtDisRate = nullptr;
    QLineEdit *edtDisMoney = nullptr;
    QLineEdit *edtCheckIn = nullptr;
    QLineEdit *edtCheckOut = nullptr;
    QLineEdit *edtCheckInClerk = nullptr;
    QLineEdit *edtCheckOutClerk = nullptr;
    QLineEdit *edtRoomMoney = nullptr;     // "房费消费"
    QLineEdit *edtFoodMoney = nullptr;     // "消费总额"
    QLineEdit *edtNotInLowLimit = nullptr; // "房费外"
    QLabel *lblOverMinimum = nullptr;      // "未到房费" / "超出房费"
    QLineEdit *edtOverMinimum = nullptr;
    QLineEdit *edtFreeMoney = nullptr;     // "赠送金额"
    QLineEdit *edtAutoFreeMoney = nullptr; // "例送金额"
    QLineEdit *edtWillPay = nullptr;       // "应收金额"
    QLineEdit *edtPayed = nullptr;         // "实收金额"
    QLineEdit *edtZengSongTiSheng = nullptr; // "赠送升级"
    QLineEdit *edtServer = nullptr;          // "服务员"
    QLineEdit *edtAttendants[3] = {};        // "值房公主"
    QLineEdit *edtNote = nullptr;            // "备  注"
    QChartView *chtConsumeFree = nullptr;    // "消费赠送分析"

private:
    QLineEdit *addField(QGridLayout *grid, int row, int column, const QString &caption, int span = 1,
                        QLabel **labelOut = nullptr);
    void showOverMinimum(qint64 over);
    void drawChart(double foodMoney, double freeMoney);
    void clearChart();
};
