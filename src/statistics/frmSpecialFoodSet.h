#pragma once

#include "statistics/SpecialListWindow.h"

// "特殊酒水设置": the items on one special item list of the drinks statistics (0 "高端酒水设置",
// 1 "气氛道具设置"), fed by the multi-select item picker.
class TfrmSpecialFoodSet : public SpecialListWindow
{
    Q_OBJECT

public:
    explicit TfrmSpecialFoodSet(QWidget *parent = nullptr);

    void LoadSpecialFoods(int type) { Load(type); }
    static QString listSql(int type);
};
