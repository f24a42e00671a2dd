#include "board/TotalsPanel.h"

#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A ranking chart with a gradient background and a white, clear back wall.
QChartView *rankingChart(const char *name, QWidget *parent)
{
    auto *chart = new QChart;
    QLinearGradient background(0, 0, 0, 1);
    background.setCoordinateMode(QGradient::ObjectBoundingMode);
    background.setColorAt(0, QColor(0xF4, 0xF8, 0xFD));
    background.setColorAt(1, QColor(0xD6, 0xE4, 0xF5));
    chart->setBackgroundBrush(background);
    chart->setPlotAreaBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundVisible(true);
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    auto *view = new QChartView(chart, parent);
    view->setObjectName(QLatin1String(name));
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

QWidget *chartPage(QChartView *&view, QPushButton *&up, QPushButton *&down, const char *viewName,
                   const char *upName, const char *downName)
{
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    view = rankingChart(viewName, page);
    layout->addWidget(view, 1);
    auto *buttons = new QVBoxLayout;
    up = new QPushButton(QStringLiteral("上页"), page);
    up->setObjectName(QLatin1String(upName));
    down = new QPushButton(QStringLiteral("下页"), page);
    down->setObjectName(QLatin1String(downName));
    for (QPushButton *b : {up, down}) {
        b->setFixedWidth(48);
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return page;
}

} // namespace

TTotalsPanel::TTotalsPanel(QWidget *parent)
    : QGroupBox(parent)
{
    setObjectName(QStringLiteral("gbTotal"));
    setFixedHeight(kHeight);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto *sums = new QGridLayout;
    sums->setVerticalSpacing(10);
    const QStringList captions = {QStringLiteral("消费总额:"), QStringLiteral("房费总额:"),
                                  QStringLiteral("赠送总额:"), QStringLiteral("已收总额:")};
    lblZongXiaoFei = new QLabel(this);
    lblZongXiaoFei->setObjectName(QStringLiteral("lblZongXiaoFei"));
    lblRoomMoney = new QLabel(this);
    lblRoomMoney->setObjectName(QStringLiteral("lblRoomMoney"));
    lblZongZengSong = new QLabel(this);
    lblZongZengSong->setObjectName(QStringLiteral("lblZongZengSong"));
    lblYiShouZongE = new QLabel(this);
    lblYiShouZongE->setObjectName(QStringLiteral("lblYiShouZongE"));
    const QList<QLabel *> values = {lblZongXiaoFei, lblRoomMoney, lblZongZengSong, lblYiShouZongE};
    QFont valueFont = font();
    valueFont.setBold(true);
    for (int i = 0; i < values.size(); ++i) {
        sums->addWidget(new QLabel(captions[i], this), i, 0);
        values[i]->setFont(valueFont);
        values[i]->setMinimumWidth(90);
        values[i]->setStyleSheet(QStringLiteral("color: #b01818;"));
        sums->addWidget(values[i], i, 1);
    }
    sums->setRowStretch(values.size(), 1);
    layout->addLayout(sums);

    pcXiaoFeiPaiHang = new QTabWidget(this);
    pcXiaoFeiPaiHang->setObjectName(QStringLiteral("pcXiaoFeiPaiHang"));
    txXiaoFeiZuiGao = chartPage(dbcHighList, btnHighPageUp, btnHighPageDown, "dbcHighList", "btnHighPageUp", "btnHighPageDown");
    txXiaoFeiZuiGao->setObjectName(QStringLiteral("txXiaoFeiZuiGao"));
    tsZuiDiXiaoFeiPaiHang = chartPage(dbcLowList, btnLowPageUp, btnLowPageDown, "dbcLowList", "btnLowPageUp", "btnLowPageDown");
    tsZuiDiXiaoFeiPaiHang->setObjectName(QStringLiteral("tsZuiDiXiaoFeiPaiHang"));
    pcXiaoFeiPaiHang->addTab(txXiaoFeiZuiGao, QStringLiteral("消费最高排行"));
    pcXiaoFeiPaiHang->addTab(tsZuiDiXiaoFeiPaiHang, QStringLiteral("消费最低排行"));
    pcXiaoFeiPaiHang->setCurrentIndex(0);
    layout->addWidget(pcXiaoFeiPaiHang, 1);
}
