#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;

namespace controls {

class ResultGrid;

// A text shown in the middle of a result grid while it has no rows ("无消费明细"). It follows
// the grid's dataset as it opens, closes and is filtered.
class GridEmptyText : public QObject
{
    Q_OBJECT

public:
    GridEmptyText(ResultGrid *grid, const QString &text);

    QString text() const;
    // True while the grid shows no rows (so the text is up).
    bool isShown() const;
    // Re-checks the grid's rows; called by itself whenever the grid's model resets.
    void update();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QPointer<ResultGrid> m_grid;
    QLabel *m_label = nullptr;
};

} // namespace controls
