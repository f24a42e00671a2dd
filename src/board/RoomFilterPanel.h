#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

// The panel left of the room board: the eight room-state check boxes, the scope buttons, the
// region and room-type boxes and the reservation counters. The board reads and writes them.
class TRoomFilterPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 135;

    explicit TRoomFilterPanel(QWidget *parent = nullptr);

    // The eight state boxes, in the order of the legend colours.
    QList<QCheckBox *> stateBoxes() const;
    QList<QLabel *> counterLabels() const;

    QGroupBox *cxGroupBox2 = nullptr; // the state boxes
    QGroupBox *cxGroupBox1 = nullptr; // scope, region, type and counters

    QCheckBox *cbNullRoom = nullptr;
    QCheckBox *cbLeadRoom = nullptr;
    QCheckBox *cbReserveRoom = nullptr;
    QCheckBox *cbInRoom = nullptr;
    QCheckBox *cbSettleRoom = nullptr;
    QCheckBox *cbClearingRoom = nullptr;
    QCheckBox *cbLockRoom = nullptr;
    QCheckBox *cbBadRoom = nullptr;

    QRadioButton *rbAll = nullptr;
    QRadioButton *rbKTV = nullptr;
    QRadioButton *rbBar = nullptr;
    QComboBox *cbRoomRegion = nullptr;
    QComboBox *cbRoomType = nullptr;

    QLabel *lblZongJian = nullptr;
    QLabel *lblYeWu = nullptr;
    QLabel *lblGongGuan = nullptr;
    QLabel *lblMote = nullptr;
    QLabel *lblDJ = nullptr;
    QLabel *lblGongSi = nullptr;
    QLabel *lblQiTa = nullptr;
    QLabel *lblSanKe = nullptr;
    QLabel *lblZongKaiFang = nullptr;
    QLabel *lblWeiZou = nullptr;
    QLabel *lblYiZou = nullptr;
    QLabel *lblKaiFangLv = nullptr;
};
