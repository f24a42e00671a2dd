#pragma once

#include "controls/QueryWindow.h"

#include <memory>

// The reservation performance by department (订房业绩统计查询), of the current day or of a range
// of closed days (ReserveSumStatements): "Q.查询" fills the summary grouped by the department
// levels the tree has, a click on a group or a person lists the bills behind it and the table
// tickets of the rooms they led; the detail choice reruns the bill list for the last click.
// Nothing runs when the window opens.
class ReserveSumWindow : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit ReserveSumWindow(bool history, QWidget *parent = nullptr);
    ~ReserveSumWindow() override;

    static controls::QueryWindowDescription describe(bool history);

    // Lists the bills and tickets behind the summary's current row at the last clicked level
    // (0 before any click; a new query keeps it). Nothing while the summary has no rows.
    void showGroupDetail();
    // The grouping level of the last click, and the department tree's depth of the last query.
    int clickedLevel() const;
    int treeDepth() const;

    // The names of the window's sections and filters (tests and the twins' printouts).
    static QString summarySection() { return QStringLiteral("summary"); }
    static QString billSection() { return QStringLiteral("bills"); }
    static QString ticketSection() { return QStringLiteral("tickets"); }
    static QString amountFilter() { return QStringLiteral("jinE"); }
    static QString detailFilter() { return QStringLiteral("detail"); }
    static QString dateFilter() { return QStringLiteral("dates"); }
    static QString roomFilter() { return QStringLiteral("roomKind"); }

private:
    struct State;
    ReserveSumWindow(bool history, std::shared_ptr<State> state, QWidget *parent);
    static controls::QueryWindowDescription describe(bool history, const std::shared_ptr<State> &state);

    std::shared_ptr<State> m_state;
};
