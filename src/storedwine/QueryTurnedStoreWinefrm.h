#pragma once

#include "controls/QueryWindow.h"

class QDate;

// "充公存酒查询": the dates on which stored wine was confiscated, newest first, and beside them
// the confiscated lines of the current date, ordered by card. Both are read when the window
// opens and the lines again whenever the date row moves.
class TfrmQueryTurnedStoreWine : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryTurnedStoreWine(QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe();

    static QString datesSection() { return QStringLiteral("dates"); }
    static QString linesSection() { return QStringLiteral("lines"); }

    static QString datesSql();
    // The confiscated lines of one date; the quantity is the exchanged quantity when above 0,
    // else the stored one, plus the remainder.
    static QString linesSql(const QDate &turnedDate);
};
