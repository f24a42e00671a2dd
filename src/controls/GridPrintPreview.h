#pragma once

#include <QPointer>
#include <QString>

class QPrinter;
class QWidget;

namespace controls {

class ResultGrid;

// Prints a result grid page by page: the title on every page, the band captions (when the grid
// has bands) and the column captions repeated at the top of each page, the rows in the grid's
// order, and the footer row after the last row; only the columns the grid shows, in their
// on-screen order. Fitted to the page width, the columns are widened to the page when the grid
// is narrower and the whole print shrunk when it is wider. exec() shows the print preview
// window, from which the user prints.
class GridPrintPreview
{
public:
    explicit GridPrintPreview(const ResultGrid *grid);

    // Printed centred above the rows; the grid's title unless set.
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    // Fit the columns to the width of the page (on by default).
    bool fitToPageWidth() const { return m_fitToPageWidth; }
    void setFitToPageWidth(bool fit) { m_fitToPageWidth = fit; }

    // Take each column's width from its widest caption, cell or footer text instead of the
    // width it has on screen (off by default).
    bool optimalColumnWidths() const { return m_optimalColumnWidths; }
    void setOptimalColumnWidths(bool optimal) { m_optimalColumnWidths = optimal; }

    // Draws every page on `printer` (a real printer, a PDF file or the preview's pages).
    void print(QPrinter *printer) const;

    // Shows the print preview window (modally, through RunModal) as large as the screen allows,
    // the page fitted to its width, and answers its result.
    int exec(QWidget *parent = nullptr) const;

private:
    QPointer<const ResultGrid> m_grid;
    QString m_title;
    bool m_fitToPageWidth = true;
    bool m_optimalColumnWidths = false;
};

} // namespace controls
