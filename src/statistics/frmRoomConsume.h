#pragma once

#include "statistics/RoomConsumeWindow.h"

// "营业汇总": the business of the running day (Master/Folio).
class TfrmRoomConsume : public RoomConsumeWindow
{
    Q_OBJECT

public:
    explicit TfrmRoomConsume(QWidget *parent = nullptr)
        : RoomConsumeWindow(false, parent)
    {
    }
};
