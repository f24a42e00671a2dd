#pragma once

#include <QPointer>
#include <QTableView>

namespace controls {

class ResultGridHeader;

// The frozen band of a result grid: a table view laid over the left edge of the grid's own view,
// sharing its model and selection and showing only its first columns, so that those stay in
// place while the grid scrolls sideways beneath them. Rows scroll together with the grid.
class FrozenColumnsView : public QTableView
{
    Q_OBJECT

public:
    explicit FrozenColumnsView(QTableView *main);

    // Shows the first `count` columns over the grid; 0 hides the overlay.
    void setFrozenCount(int count);
    int frozenCount() const { return m_count; }

    // Takes the grid view's model and selection again (after the grid replaced them).
    void followMain();

    ResultGridHeader *titles() const { return m_titles; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyHiddenColumns();
    void place();

    QPointer<QTableView> m_main;
    ResultGridHeader *m_titles = nullptr;
    int m_count = 0;
};

} // namespace controls
