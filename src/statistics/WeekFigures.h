#pragma once

#include "statistics/WeekComparison.h"

#include <QList>

struct PayWay;

namespace db {
class Connection;
}

// The figures the weekly analyses compare, over the history bills (His_Master M, His_Folio F)
// by the bill's business date: bills of the running business day are not counted.
namespace WeekFigures {

// "select PW_No,PW_Name from PayWay where PW_NotSum=1", in the order read. Raises db::DbError.
QList<PayWay> nonRevenueWays(db::Connection *connection);

// 营业额: payment lines of the ways counted as revenue (PW_NotSum=0), price × quantity.
WeekFigure revenue();
// 消费额: item lines ('N') at their discount, price × quantity × F_DisRate.
WeekFigure consumption();
// 赠送额: gift lines ('F') that are not automatic gifts, at their discount.
WeekFigure gifts();
// The sales of a special item list (SpecialFood, SF_FoodType = `list`): its items' 'N' lines at
// their discount, under `caption`.
WeekFigure specialSales(const QString &caption, int list);
// The cost of goods issued from stock (stock-out documents, DJ_DanJuLeiBie=2) by document date:
// issued goods add their amount, goods given back (direction +1) take it off
// (−DJ_FangXiang × DJMX_JinE). With `activityGoodsOnly` only the goods on the activity list
// (SpecialHuoPin, SHP_HuoPinType=0).
WeekFigure stockOutCost(const QString &caption, bool activityGoodsOnly);

// One figure per way not counted as revenue, named by the way (through PayWayColumns, so that
// a name repeating another column's caption gets its code); `taken` are the captions the
// comparison shows already.
QList<WeekFigure> payWays(const QList<PayWay> &ways, const QStringList &taken);

} // namespace WeekFigures
