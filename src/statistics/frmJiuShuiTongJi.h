#pragma once

#include "controls/QueryWindow.h"

#include <QDate>

// "酒水统计": for the week of the chosen date and the week before, the items of the two special
// item lists (high-end drinks, atmosphere props) ranked by the net quantity sold, and the
// reservation clerks by the quantity of these items on their bills: eight bar charts, each with
// its own statement and five bars a page. History bills only.
class TfrmJiuShuiTongJi : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmJiuShuiTongJi(QWidget *parent = nullptr);
    static controls::QueryWindowDescription describe();

    // One ranking's statement: list `type` of SpecialFood, by item or by reservation clerk,
    // over the week Monday..Sunday.
    enum class Ranking { Items, Clerks };
    static QString rankingSql(int type, Ranking ranking, const QDate &monday);

    // The Monday of the week `date` belongs to (Monday to Sunday).
};
