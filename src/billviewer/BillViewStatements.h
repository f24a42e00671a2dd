#pragma once

#include <QString>
#include <QStringList>

// The statements the bill viewer reads one bill with. `quotedId` is the bill id as an SQL
// literal (db::sqlQuote); `isHistory` chooses His_Master/His_Folio over Master/Folio.
namespace BillViewStatements {

// The header row with the room's type name and print location.
QString header(const QString &quotedId, bool isHistory);
// Every line of the bill, with the flags the line grid shows and colours its rows by.
QString detailLines(const QString &quotedId, bool isHistory);
// The bill summed up: items, then gifts, then payments; groups that sum to nothing are left out.
// `itemFlags` are the F_Flag values summed as items (the member bill view also counts "E" and
// "S" lines as items).
QString summaryLines(const QString &quotedId, bool isHistory, const QStringList &itemFlags = {QStringLiteral("N")});
// The bill's item money per summary group of item types (the pie chart "消费分析").
QString consumptionBySumGroup(const QString &quotedId, bool isHistory);

} // namespace BillViewStatements
