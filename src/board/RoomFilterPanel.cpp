#include "board/RoomFilterPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TRoomFilterPanel::TRoomFilterPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cxGroupBox4"));
    setFixedWidth(kWidth);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(4);

    cxGroupBox2 = named(new QGroupBox(this), "cxGroupBox2");
    auto *states = new QVBoxLayout(cxGroupBox2);
    states->setContentsMargins(4, 2, 4, 4);
    states->setSpacing(1);
    cbNullRoom = named(new QCheckBox(QStringLiteral("空房"), cxGroupBox2), "cbNullRoom");
    cbLeadRoom = named(new QCheckBox(QStringLiteral("带位房"), cxGroupBox2), "cbLeadRoom");
    cbReserveRoom = named(new QCheckBox(QStringLiteral("已预订"), cxGroupBox2), "cbReserveRoom");
    cbInRoom = named(new QCheckBox(QStringLiteral("已开房"), cxGroupBox2), "cbInRoom");
    cbSettleRoom = named(new QCheckBox(QStringLiteral("结账房"), cxGroupBox2), "cbSettleRoom");
    cbClearingRoom = named(new QCheckBox(QStringLiteral("清洁房"), cxGroupBox2), "cbClearingRoom");
    cbLockRoom = named(new QCheckBox(QStringLiteral("并台房"), cxGroupBox2), "cbLockRoom");
    cbBadRoom = named(new QCheckBox(QStringLiteral("维修房"), cxGroupBox2), "cbBadRoom");
    for (QCheckBox *box : stateBoxes()) {
        box->setAutoFillBackground(true);
        box->setFocusPolicy(Qt::NoFocus);
        states->addWidget(box);
    }
    outer->addWidget(cxGroupBox2);

    cxGroupBox1 = named(new QGroupBox(this), "cxGroupBox1");
    auto *scope = new QVBoxLayout(cxGroupBox1);
    scope->setContentsMargins(2, 2, 1, 4);
    scope->setSpacing(2);
    // The three scope buttons share one row of the narrow panel: a small gap keeps each
    // caption apart from the next button's circle.
    auto *kinds = new QHBoxLayout;
    kinds->setSpacing(3);
    kinds->setContentsMargins(0, 0, 0, 0);
    rbAll = named(new QRadioButton(QStringLiteral("全场"), cxGroupBox1), "rbAll");
    rbKTV = named(new QRadioButton(QStringLiteral("KTV"), cxGroupBox1), "rbKTV");
    rbBar = named(new QRadioButton(QStringLiteral("酒吧"), cxGroupBox1), "rbBar");
    auto *kindGroup = new QButtonGroup(this);
    for (QRadioButton *button : {rbAll, rbKTV, rbBar}) {
        button->setStyleSheet(QStringLiteral("QRadioButton { spacing: 1px; }"));
        button->setFocusPolicy(Qt::NoFocus);
        kindGroup->addButton(button);
        kinds->addWidget(button);
    }
    rbAll->setChecked(true);
    scope->addLayout(kinds);
    cbRoomRegion = named(new QComboBox(cxGroupBox1), "cbRoomRegion");
    cbRoomType = named(new QComboBox(cxGroupBox1), "cbRoomType");
    scope->addWidget(cbRoomRegion);
    scope->addWidget(cbRoomType);
    scope->addSpacing(4);

    lblZongJian = named(new QLabel(QStringLiteral("总监订房:"), cxGroupBox1), "lblZongJian");
    lblYeWu = named(new QLabel(QStringLiteral("业务订房:"), cxGroupBox1), "lblYeWu");
    lblGongGuan = named(new QLabel(QStringLiteral("公关订房:"), cxGroupBox1), "lblGongGuan");
    lblMote = named(new QLabel(QStringLiteral("模特订房:"), cxGroupBox1), "lblMote");
    lblDJ = named(new QLabel(QStringLiteral("DJ订房:"), cxGroupBox1), "lblDJ");
    lblGongSi = named(new QLabel(QStringLiteral("公司订房:"), cxGroupBox1), "lblGongSi");
    lblQiTa = named(new QLabel(QStringLiteral("其他订房:"), cxGroupBox1), "lblQiTa");
    lblSanKe = named(new QLabel(QStringLiteral("散客房:"), cxGroupBox1), "lblSanKe");
    lblZongKaiFang = named(new QLabel(QStringLiteral("总开房:"), cxGroupBox1), "lblZongKaiFang");
    lblWeiZou = named(new QLabel(QStringLiteral("  未走:"), cxGroupBox1), "lblWeiZou");
    lblYiZou = named(new QLabel(QStringLiteral("  已走:"), cxGroupBox1), "lblYiZou");
    lblKaiFangLv = named(new QLabel(QStringLiteral("开房率:"), cxGroupBox1), "lblKaiFangLv");
    for (QLabel *label : counterLabels())
        scope->addWidget(label);
    outer->addWidget(cxGroupBox1);
    outer->addStretch(1);
}

QList<QCheckBox *> TRoomFilterPanel::stateBoxes() const
{
    return {cbNullRoom, cbLeadRoom, cbReserveRoom, cbInRoom, cbSettleRoom, cbClearingRoom, cbLockRoom, cbBadRoom};
}

QList<QLabel *> TRoomFilterPanel::counterLabels() const
{
    return {lblZongJian, lblYeWu, lblGongGuan, lblMote, lblDJ, lblGongSi,
            lblQiTa, lblSanKe, lblZongKaiFang, lblWeiZou, lblYiZou, lblKaiFangLv};
}
