#pragma once

#include "controls/QueryWindow.h"

// "业绩排行": the reservation performance of closed days ranked in four lists side by side
// (ReserveOrderStatements): directors, sales managers, models and public-relations hostesses,
// and DJs, company or other staff. "Q.查询" runs the four in that order (a list that fails stops
// the later ones); each list's own choice runs that list alone, reading the amount and the
// dates as they stand. Nothing runs when the window opens.
class TfrmQueryHisReserveOrder : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryHisReserveOrder(QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe();

    static QString directorSection() { return QStringLiteral("directors"); }
    static QString managerSection() { return QStringLiteral("managers"); }
    static QString modelSection() { return QStringLiteral("models"); }
    static QString otherSection() { return QStringLiteral("others"); }
    static QString dateFilter() { return QStringLiteral("dates"); }
    static QString amountFilter() { return QStringLiteral("jinE"); }
    static QString directorChoice() { return QStringLiteral("directorsWith"); }
    static QString modelChoice() { return QStringLiteral("modelPost"); }
    static QString otherChoice() { return QStringLiteral("otherClass"); }

    // Runs one list alone, as its choice does.
    void runList(const QString &section);
};
