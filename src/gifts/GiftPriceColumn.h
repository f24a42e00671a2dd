#pragma once

#include <QString>
#include <optional>

// The item price column of a bill's price list ("FD_Price1" ... "FD_Price8"), or nothing for a
// price list outside 1-8. The gift entry checks a bill's MT_PriceID with it before it builds
// any statement, so a stray value never becomes part of a column name.
std::optional<QString> GiftPriceColumn(const QString &priceId);

// The message the gift entry shows instead of opening for a bill whose price list has no column.
QString InvalidPriceListMessage(const QString &priceId);
