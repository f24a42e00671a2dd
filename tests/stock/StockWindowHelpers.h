#pragma once

#include "controls/BandedResultGrid.h"
#include "controls/GridFooterValues.h"
#include "controls/MaskDate.h"
#include "controls/QueryFilterBar.h"
#include "controls/QueryWindow.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"

#include <QColor>
#include <QStringList>

// Reading a stock window the way the manager reads it: the shown texts of its grid.
namespace stockTest {

inline int columnOf(controls::QueryWindow &w, const QString &caption)
{
    db::DatasetModel *model = w.grid()->model();
    for (int c = 0; model && c < model->columnCount(); ++c) {
        if (model->headerData(c, Qt::Horizontal).toString() == caption)
            return c;
    }
    return -1;
}

// The shown texts of the named columns, one "a|b|c" line per row, in the grid's order.
inline QStringList shownRows(controls::QueryWindow &w, const QStringList &captions)
{
    QStringList rows;
    db::DatasetModel *model = w.grid()->model();
    for (int r = 0; model && r < model->rowCount(); ++r) {
        QStringList cells;
        for (const QString &caption : captions)
            cells << model->displayText(r, columnOf(w, caption));
        rows << cells.join(u'|');
    }
    return rows;
}

// The rows drawn in red, by their row number.
inline QList<int> redRows(controls::QueryWindow &w)
{
    QList<int> rows;
    db::DatasetModel *model = w.grid()->model();
    for (int r = 0; model && r < model->rowCount(); ++r) {
        if (model->data(model->index(r, 0), Qt::ForegroundRole).value<QColor>() == QColor(Qt::red))
            rows << r;
    }
    return rows;
}

inline QString footerText(controls::QueryWindow &w, const QString &caption)
{
    return w.grid()->footerValues()->text(columnOf(w, caption));
}

// Chooses the list item whose code is `code` (-1 when none has it).
inline void chooseCode(controls::QueryWindow &w, const QString &filter, const QString &code)
{
    const QList<controls::FilterChoice> choices = w.filterBar()->choices(filter);
    for (int i = 0; i < choices.size(); ++i) {
        if (choices[i].code == code) {
            w.filterBar()->setIndex(filter, i);
            return;
        }
    }
    w.filterBar()->setIndex(filter, -1);
}

} // namespace stockTest

// Failures show the texts themselves.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
