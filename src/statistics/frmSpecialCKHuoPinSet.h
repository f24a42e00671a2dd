#pragma once

#include "statistics/SpecialListWindow.h"

// "特殊货品设置": the stock goods on a special goods list of the overall analysis (0 "活动货品设置"),
// fed by the goods picker.
class TfrmSpecialCKHuoPinSet : public SpecialListWindow
{
    Q_OBJECT

public:
    explicit TfrmSpecialCKHuoPinSet(QWidget *parent = nullptr);

    void LoadSpecialGoods(int type) { Load(type); }
    static QString listSql(int type);
};
