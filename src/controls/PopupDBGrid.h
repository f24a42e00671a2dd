#pragma once

#include <QFlags>
#include <QTableView>

// How the drop-down grid of a lookup edit looks and behaves.
enum class PopupGridOption {
    Titles = 0x01,       // a row of column titles
    Indicator = 0x02,    // a narrow first column marking the current row
    ColumnResize = 0x04, // titles can be dragged to resize columns
    ColLines = 0x08,     // lines between columns
    RowLines = 0x10,     // lines between rows
    RowSelect = 0x20,    // the whole current row is highlighted
};
Q_DECLARE_FLAGS(PopupGridOptions, PopupGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(PopupGridOptions)

// Which scroll bars the drop-down grid shows.
enum class PopupScrollBars { None, Horizontal, Vertical, Both };

// The drop-down list of a lookup edit: a borderless top-level grid with a thin frame that is
// shown without being activated and never takes the focus, so that the edit keeps the keyboard
// while the user clicks in the list.
class TPopupDBGrid : public QTableView
{
    Q_OBJECT

public:
    // The options of a new grid: indicator, column resize, column and row lines, row select.
    static constexpr PopupGridOptions kDefaultOptions = PopupGridOptions(PopupGridOption::Indicator) | PopupGridOption::ColumnResize
        | PopupGridOption::ColLines | PopupGridOption::RowLines | PopupGridOption::RowSelect;

    explicit TPopupDBGrid(QWidget *edit);

    QWidget *edit() const { return m_edit; }

    PopupGridOptions options() const { return m_options; }
    void setOptions(PopupGridOptions options);

    PopupScrollBars scrollBars() const { return m_scrollBars; }
    void setScrollBars(PopupScrollBars bars);

    // Heights and widths the drop-down uses to size itself.
    int titleHeight() const;
    int rowHeight() const;
    int indicatorWidth() const;

    // Makes the row current and visible (no row: no current row).
    void showRow(int row);

private:
    QWidget *m_edit;
    PopupGridOptions m_options;
    PopupScrollBars m_scrollBars = PopupScrollBars::Vertical;
};
