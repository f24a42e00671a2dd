#pragma once

#include "controls/CustomBtnEdit.h"
#include "controls/FieldInfoList.h"
#include "controls/PopupDBGrid.h"
#include "db/Dataset.h"

#include <QColor>
#include <QFont>
#include <QPointer>

namespace db {
class DatasetModel;
}

// One column of a lookup edit's drop-down list.
struct TDBBtnEditColumn
{
    TDBBtnEditColumn() = default;
    TDBBtnEditColumn(const QString &fieldName, int width = 64, const QString &title = {})
        : FieldName(fieldName), Width(width), Title(title)
    {
    }

    QString FieldName;
    int Width = 64; // pixels
    QString Title;  // shown only with titles on; the field name when empty
    Qt::Alignment Alignment = {};
};

// The lookup edit: an edit whose button drops down a grid over the edit's own query. Typing a
// mnemonic drops the list down and moves it to the first row whose InputField begins with the
// text; Enter, Alt+Up/Down or a double click takes the row, and the edit then shows its
// ShowField while FieldRec answers the values of the taken row, also after the query closed.
// The query is opened by DropDown and SetKeyValue and closed when the edit is left; a changed
// text that names no row is cleared when the edit is left.
class TDBBtnEdit : public TCustomBtnEdit
{
    Q_OBJECT

public:
    explicit TDBBtnEdit(QWidget *parent = nullptr);
    ~TDBBtnEdit() override;

    // --- The query ------------------------------------------------------------------------
    db::Connection *connection() const { return m_query.connection(); }
    void setConnection(db::Connection *connection);
    // The statement, line by line; a different statement closes the query.
    QStringList sql() const { return m_sqlLines; }
    void setSql(const QStringList &lines);
    // A client-side filter of the listed rows, in effect while filtered() is true.
    void setFilter(const db::Dataset::FilterPredicate &filter);
    bool filtered() const { return m_filtered; }
    void setFiltered(bool filtered);
    bool isQueryOpen() const { return m_query.isActive(); }

    // --- Fields -----------------------------------------------------------------------------
    QString keyField() const { return m_keyField; }
    void setKeyField(const QString &field) { m_keyField = field; }
    QString showField() const { return m_showField; }
    void setShowField(const QString &field) { m_showField = field; }
    QString inputField() const { return m_inputField; }
    void setInputField(const QString &field) { m_inputField = field; }
    // Options of the search on the typed text: case-insensitive prefix search by default.
    db::LocateOptions locateOptions() const { return m_locateOptions; }
    void setLocateOptions(db::LocateOptions options) { m_locateOptions = options; }

    // --- The drop-down grid ---------------------------------------------------------------------
    int visibleRowCount() const { return m_visibleRowCount; }
    void setVisibleRowCount(int rows) { m_visibleRowCount = rows; }
    // > 0 a fixed width; 0 the edit's width; < 0 the width of the columns.
    int dropDownWidth() const { return m_dropDownWidth; }
    void setDropDownWidth(int width) { m_dropDownWidth = width; }
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor &color) { m_gridColor = color; }
    // The columns listed; empty lists every field of the query.
    QList<TDBBtnEditColumn> gridColumns() const { return m_gridColumns; }
    void setGridColumns(const QList<TDBBtnEditColumn> &columns);
    PopupGridOptions gridOptions() const { return m_grid->options(); }
    void setGridOptions(PopupGridOptions options);
    QFont gridTitleFont() const;
    void setGridTitleFont(const QFont &font);
    QColor gridFixedColor() const;
    void setGridFixedColor(const QColor &color);
    TPopupDBGrid *grid() const { return m_grid; }

    // --- Operations ---------------------------------------------------------------------------
    // Opens the query, finds the first row whose KeyField equals `value` (text without regard
    // to case) and shows its ShowField; an unknown key leaves the text and the kept values as
    // they were. The query is closed again, keeping the found row's values.
    void SetKeyValue(const QVariant &value);
    // The kept value of a field of the query (name without regard to case), or null when the
    // query has no such field. The object is the edit's own and is refilled by the next call.
    TFieldRecObject *FieldRec(const QString &fieldName);

    bool CanDropDown() const;
    virtual void DropDown();
    virtual void CloseUp(bool accept);
    bool isDroppedDown() const { return m_droppedDown; }
    // The text the edit had when it was entered or when a row was last taken.
    QString enterText() const { return m_enterText; }

signals:
    // Before the list opens and after it closed.
    void OnDropDown();
    void OnCloseUp();

protected:
    // Finds the first row whose ShowField is the text in full (without regard to case).
    bool LocateShowText(const QString &text);
    // Moves the list to the first row whose InputField matches the typed text.
    void LocateTyped();
    void ResetFieldValues();
    void KeepFieldValues();
    void GridDblClick();
    void ToggleDropDown();

    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void editEntered() override;
    void editLeaving() override;

private:
    void openQuery();
    void closeQuery();
    void applyFilter();
    void applyColumnWidths();
    void placeGrid();
    void passKeyToGrid(int key);
    QString currentText(const QString &field) const;
    // Runs a handler of user input; a database error is shown as the application shows one.
    template <typename Action>
    void guarded(Action action);

    db::Dataset m_query;
    db::DatasetModel *m_model = nullptr;
    TPopupDBGrid *m_grid = nullptr;
    TFieldInfoList m_fieldValues;
    TFieldRecObject m_fieldRecObject;

    QStringList m_sqlLines;
    db::Dataset::FilterPredicate m_filter;
    bool m_filtered = false;
    QString m_keyField;
    QString m_showField;
    QString m_inputField;
    db::LocateOptions m_locateOptions = db::LocateOptions(db::LocateOption::CaseInsensitive) | db::LocateOption::PartialKey;
    int m_visibleRowCount = 5;
    int m_dropDownWidth = 0;
    QColor m_gridColor;
    QList<TDBBtnEditColumn> m_gridColumns;

    bool m_droppedDown = false;
    QString m_enterText;
};
