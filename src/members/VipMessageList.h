#pragma once

#include "controls/GridColumn.h"

#include <QList>
#include <QString>

// The SMS rows queued for one member card, as the card view's tab "会员短信" and the window
// "查看已发短信" list them.
namespace members {

QList<controls::GridColumn> vipMessageColumns();

// The card's rows in the order they were queued. A card id that is not a whole number finds
// no row.
QString vipMessagesStatement(const QString &vipId);

} // namespace members
