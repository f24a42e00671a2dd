#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The statements of the authorisation-log query: the managers who may authorise (holding any of
// the nine authorisation rights), the rooms, and the log filtered by business-date range,
// manager, room and kind, newest first.
namespace AuthorizeLogStatements {

// The kinds offered by the kind filter, after its "全部类别" entry.
QStringList operateTypes();

// The managers as the filter lists them: the name shown, the number kept.
QString managers();
QString rooms();
// The whole log, newest first.
QString wholeLog();

struct Filter
{
    QDate beginDate;
    QDate endDate;
    QString managerNo;   // empty: every manager
    QString roomNo;      // empty: every room
    QString operateType; // empty: every kind
};
QString log(const Filter &filter);

} // namespace AuthorizeLogStatements
