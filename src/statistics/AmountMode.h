#pragma once

#include "controls/QueryFilter.h"
#include "controls/QueryFilterValues.h"

#include <QList>
#include <QString>

namespace statistics {

// What the reservation performance windows sum as a bill's "amount". The radio filter made by
// amountModeFilter carries the summed expression as each choice's code, so a statement writes
// `summedAmount(values, name)` where its sums stand; the printouts pass the choice on as the
// report variable rmJinEMode (reportMode).
enum class AmountMode {
    Consumption, // "消费": MT_FoodMoney
    Performance, // "业绩": MT_TiChengJinE
    Received,    // "实收": MT_PayedMoney-MT_PayedMoney_NoSum (revenue ways only)
    Assessed,    // "考核业绩": MT_PayedMoney-MT_BuTiChengXiaoFei
};

// How a window captions its choices: "金额为消费额" / "金额为提成额" / "金额为实收额" (the
// current-day windows) or "消费" / "业绩" / "实收" / "考核业绩".
enum class AmountCaptions { Long, Short };

// The expression of a mode over unqualified bill columns.
QString amountExpression(AmountMode mode);
// The same with every bill column qualified by `alias` ("MT" gives "MT.MT_FoodMoney").
QString amountExpression(AmountMode mode, const QString &alias);

// A radio filter offering `modes` in that order, `initial` chosen at first.
controls::QueryFilter amountModeFilter(const QString &name, const QString &caption, const QList<AmountMode> &modes,
                                       AmountMode initial, AmountCaptions captions = AmountCaptions::Short);

// The mode the filter named `name` holds; Consumption when it holds no known expression.
AmountMode chosenAmountMode(const controls::QueryFilterValues &values, const QString &name);
// The summed expression the filter holds, qualified by `alias` when one is given.
QString summedAmount(const controls::QueryFilterValues &values, const QString &name, const QString &alias = {});

// The report variable rmJinEMode of a mode: 0 消费, 1 业绩, 2 实收, 3 考核业绩.
int reportMode(AmountMode mode);

} // namespace statistics
