#pragma once

#include "controls/GridColumn.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace db {
class Connection;
class Dataset;
} // namespace db

namespace controls {

class GridEmptyText;
class ResultGrid;

// Why a settings list asks its edits for a new row.
enum class NewRowReason {
    AddPressed, // "添加": some edits may keep what they show
    NoRows,     // the list is empty
};

// What one settings list shows and writes. The write and delete run inside the list's write
// transaction; they raise db::DbError to stop it.
struct SettingsListDescription
{
    QString keyField; // the row id that finds a row again after a reopen
    QList<GridColumn> columns;
    QString emptyText = QStringLiteral("无数据");
    QString addCaption = QStringLiteral("添加");
    QString saveCaption = QStringLiteral("保存");
    QString deleteCaption = QStringLiteral("删除");

    std::function<QString()> statement;                   // the rows of the list
    std::function<void(const db::Dataset &row)> load;     // the edits from the current row
    std::function<void(NewRowReason reason)> clearForNew; // the edits for a new row
    // Input checks before a save: shows its own message and answers false to write nothing.
    std::function<bool()> check;
    // Writes the edits: inserts when `id` is null, else updates row `id`; answers the id of the
    // row written.
    std::function<QVariant(db::Connection &connection, const QVariant &id)> write;
    // Deletes row `id` and whatever belongs to it.
    std::function<void(db::Connection &connection, const QVariant &id)> remove;
    // The question asked before a delete; empty: "是否确认删除?".
    std::function<QString(const db::Dataset &row)> deleteQuestion;
};

// A settings list: the rows of one table in a grid, the window's edits for the current row
// below it, a flag for a row being added, and the buttons add, save and delete. A save writes
// in one write transaction and reopens the list on the row written, found by its id; a delete
// asks first, deletes in one write transaction and reopens on the first row. A database error
// shows the standard message and leaves the list as it was.
class SettingsList : public QWidget
{
    Q_OBJECT

public:
    SettingsList(SettingsListDescription description, db::Connection *connection, QWidget *parent = nullptr);
    ~SettingsList() override;

    // Places the window's edits between the grid and the buttons.
    void setEditor(QWidget *editor);
    // A further button at the end of the button row.
    QPushButton *addExtraButton(const QString &caption);

    // Reads the rows again and makes the row with `id` current (the first when `id` is null or
    // gone). Shows the standard message and answers false when the rows cannot be read.
    bool reopen(const QVariant &id = {});
    // Empties the list without reading (no parent row to list rows of).
    void clear();

    // "添加": a new row is being edited.
    void add();
    // "保存": answers whether the row was written.
    bool save();
    // "删除": answers whether a row was deleted.
    bool removeCurrent();

    bool isAdding() const { return m_adding; }
    // The id of the current row; null while adding or without rows.
    QVariant currentId() const;
    bool hasRows() const;

    db::Dataset *dataset() const { return m_query; }
    ResultGrid *grid() const { return m_grid; }
    QPushButton *addButton() const { return m_addButton; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *deleteButton() const { return m_deleteButton; }
    GridEmptyText *emptyText() const { return m_emptyText; }

signals:
    // A row became current, or the list began a new row.
    void rowChanged();

private:
    void followCurrentRow();
    void beginNewRow(NewRowReason reason);
    bool runWrite(const std::function<void(db::Connection &)> &write);

    SettingsListDescription m_description;
    db::Connection *m_connection;
    db::Dataset *m_query;
    ResultGrid *m_grid;
    GridEmptyText *m_emptyText;
    QVBoxLayout *m_layout;
    QHBoxLayout *m_buttons;
    QPushButton *m_addButton;
    QPushButton *m_saveButton;
    QPushButton *m_deleteButton;
    bool m_adding = false;
    bool m_reopening = false;
};

// The id the connection's last insert gave its identity column. Raises db::DbError.
QVariant insertedId(db::Connection &connection);

} // namespace controls
