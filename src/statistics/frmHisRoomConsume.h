#pragma once

#include "statistics/RoomConsumeWindow.h"

// "历史营业汇总": the business of one chosen day, the day before the business date at first.
class TfrmHisRoomConsume : public RoomConsumeWindow
{
    Q_OBJECT

public:
    explicit TfrmHisRoomConsume(QWidget *parent = nullptr)
        : RoomConsumeWindow(true, parent)
    {
    }
};
