#pragma once

#include "controls/QueryWindow.h"

#include <memory>

// The reservation performance by staff group (分组订房业绩统计查询), of the current day or of a
// range of closed days (GroupReserveStatements): "Q.查询" fills the summary of the eight groups,
// a click on a group row (level 0) or a data row (level 1) lists the bills behind it and the
// table tickets of its model or public-relations department. The history twin limits groups 3
// and 4 to one ticket plan and prints the summary ('00013'), the bill list ('00014') and the
// ticket list ('00015') from stored designs. Nothing runs when the window opens.
class GroupReserveWindow : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit GroupReserveWindow(bool history, QWidget *parent = nullptr);
    ~GroupReserveWindow() override;

    static controls::QueryWindowDescription describe(bool history);

    // The bill and ticket lists of the summary's current row at the last clicked level (0 after
    // every query); nothing while the summary has no rows.
    void showGroupDetail();
    int clickedLevel() const;

    static QString summarySection() { return QStringLiteral("summary"); }
    static QString billSection() { return QStringLiteral("bills"); }
    static QString ticketSection() { return QStringLiteral("tickets"); }
    static QString amountFilter() { return QStringLiteral("jinE"); }
    static QString dateFilter() { return QStringLiteral("dates"); }
    static QString roomFilter() { return QStringLiteral("roomKind"); }
    static QString planFilter() { return QStringLiteral("plan"); }

private:
    struct State;
    GroupReserveWindow(bool history, std::shared_ptr<State> state, QWidget *parent);
    static controls::QueryWindowDescription describe(bool history, const std::shared_ptr<State> &state);
    // A history printout: the stored design `layoutNo` with the window's variables; `withRow`
    // adds the clicked level and the current summary row and needs a summary with rows.
    void print(const QString &layoutNo, bool withRow, bool withAmount);

    std::shared_ptr<State> m_state;
};
