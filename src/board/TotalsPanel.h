#pragma once

#include <QGroupBox>

class QChartView;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

// The totals box under the room board (shown to operators with right 65): the day's
// consumption, room charges, gifts and money received, and the two consumption ranking charts.
class TTotalsPanel : public QGroupBox
{
    Q_OBJECT

public:
    static constexpr int kHeight = 163;

    explicit TTotalsPanel(QWidget *parent = nullptr);

    QLabel *lblZongXiaoFei = nullptr; // 消费总额
    QLabel *lblRoomMoney = nullptr; // 房费总额
    QLabel *lblZongZengSong = nullptr; // 赠送总额
    QLabel *lblYiShouZongE = nullptr; // 已收总额

    QTabWidget *pcXiaoFeiPaiHang = nullptr;
    QWidget *txXiaoFeiZuiGao = nullptr;
    QWidget *tsZuiDiXiaoFeiPaiHang = nullptr;
    QChartView *dbcHighList = nullptr;
    QChartView *dbcLowList = nullptr;
    QPushButton *btnHighPageUp = nullptr;
    QPushButton *btnHighPageDown = nullptr;
    QPushButton *btnLowPageUp = nullptr;
    QPushButton *btnLowPageDown = nullptr;
};
