#pragma once

#include "db/Connection.h"
#include "db/Field.h"
#include "db/ResultSet.h"
#include "db/RowWriter.h"

#include <QFlags>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace db {


enum class DatasetState {
    Inactive,
    Browse,
    Edit,
    Insert,
};

enum class LocateOption {
    CaseInsensitive = 0x1,
    PartialKey = 0x2,
};
Q_DECLARE_FLAGS(LocateOptions, LocateOption)

// The dataset every window uses, in place of ADO's queries and VCL's client datasets: the rows
// of a statement (or of declared in-memory fields) buffered in memory, a current record with
// first/next/eof navigation, locate, a client-side filter and sort, field access by name, and
// append/edit/post/delete of one table's row. Signals let a model follow it.
class Dataset : public QObject
{
    Q_OBJECT

public:
    // Decides whether the row being tested is shown; reads it through fieldByName().
    using FilterPredicate = std::function<bool(const Dataset &)>;

    explicit Dataset(Connection *connection = nullptr, QObject *parent = nullptr);
    ~Dataset() override;

    // --- Statement ---------------------------------------------------------------------
    void setConnection(Connection *connection);
    Connection *connection() const;
    void setSql(const QString &sql) { m_sql = sql; }
    QString sql() const { return m_sql; }

    // Runs sql() and buffers its rows (closing first when open); the filter and sort stay.
    // Raises DbError as the connection does, leaving the dataset closed.
    void open();
    void open(const QString &sql);
    // The two halves of a reopening that keeps the rows shown when the statement fails: fetch()
    // runs `sql` and answers its rows without touching the dataset (raising DbError as open()
    // does, the dataset as it was), adopt() then shows them as open(sql) would have.
    ResultSet fetch(const QString &sql) const;
    void adopt(const QString &sql, ResultSet rows);
    void close();
    bool isActive() const { return m_state != DatasetState::Inactive; }
    // Runs sql() as a statement that returns no rows; answers the rows affected.
    int execSql();

    // --- In-memory table --------------------------------------------------------------------
    // Declares the fields of an in-memory table; createDataSet() opens it empty.
    void defineFields(const QList<FieldDef> &fields);
    void addFieldDef(const QString &name, FieldType type, int size = 0);
    void createDataSet();
    // Drops every row, keeping the fields (also for a statement's rows).
    void emptyDataSet();

    // --- Fields -----------------------------------------------------------------------------
    int fieldCount() const { return int(m_fields.size()); }
    const QList<FieldDef> &fieldDefs() const { return m_fields; }
    // -1 when there is no field of that name (compared without regard to case).
    int fieldIndex(const QString &name) const;
    Field field(int index) const { return Field(this, index); }
    // Raises DbError (Other) "Field 'X' not found".
    Field fieldByName(const QString &name) const;

    // --- Navigation over the visible rows (after filter and sort) ----------------------------
    int recordCount() const { return int(m_view.size()); }
    bool isEmpty() const { return m_view.empty(); }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void last();
    void next();
    void prior();
    // Moves up to `distance` rows; answers how far it moved.
    int moveBy(int distance);
    // Position of the current record, 0-based; -1 when there is none.
    int currentIndex() const { return m_cursor; }
    void setCurrentIndex(int position);
    // 1-based position of the current record, 0 when there is none.
    int recNo() const { return m_cursor + 1; }
    void setRecNo(int recNo) { setCurrentIndex(recNo - 1); }

    // Moves to the first visible row whose fields ("A" or "A;B") match `values`; answers whether
    // one was found (the current record stays put when not).
    bool locate(const QString &fieldNames, const QVariantList &values, LocateOptions options = {});
    bool locate(const QString &fieldName, const QVariant &value, LocateOptions options = {});

    // --- Client-side filter and sort ---------------------------------------------------------
    void setFilter(const FilterPredicate &predicate);
    void clearFilter();
    bool isFiltered() const { return bool(m_filter); }
    // "F_Name", "F_Name DESC, F_Price ASC" or "F_Name;F_Price"; empty restores the row order.
    // Raises DbError (Other) for an unknown field. The current record stays current.
    void setSort(const QString &spec);
    QString sort() const { return m_sortSpec; }

    // --- Editing ------------------------------------------------------------------------------
    DatasetState state() const { return m_state; }
    void append();
    void edit();
    // Stores the edited or appended row; a dataset opened from a statement first writes it to
    // its update table. On a failure the dataset stays in its editing state.
    void post();
    void cancel();
    // Deletes the current row (from the update table too); the next row becomes current.
    void remove();
    // The table posts write to; when empty, the table of a plain "select ... from <table>".
    void setUpdateTable(const QString &table) { m_updateTable = table; }
    QString updateTable() const;

    // --- Read access for models ---------------------------------------------------------------
    // The stored value at a visible position (not the edit buffer); NULL outside the rows.
    QVariant valueAt(int position, int column) const;
    // The same value read in place (NULL outside the rows); valid until the dataset changes.
    StoredValue storedValueAt(int position, int column) const;
    // Value of the current record (the edit buffer while editing or appending); NULL when there
    // is none. Raises DbError (Other) for a column that is not a field.
    QVariant currentValue(int column) const { return currentStoredValue(column).toVariant(); }
    // The same value read in place, for typed reads; valid until the dataset changes.
    StoredValue currentStoredValue(int column) const;
    // The declaration of a field; raises DbError (Other) for a column that is not a field.
    const FieldDef &fieldDef(int column) const;
    void setCurrentValue(int column, const QVariant &value);

signals:
    // Around every change of the visible rows or fields (open, close, filter, sort, post of an
    // appended row, delete, empty).
    void aboutToReset();
    void reset();
    // A posted edit changed the row at this visible position in place.
    void rowChanged(int position);
    void currentChanged(int position);

private:
    class ResetGuard;

    int rawRow() const { return m_cursor < 0 ? -1 : m_view[size_t(m_cursor)]; }
    void checkActive() const;
    void checkBrowseMode();
    void setCursor(int position, bool bof, bool eof);
    void setFields(const QList<FieldDef> &fields);
    void clearRows();
    void forgetRows();                // closed, no fields, no rows
    void adoptRows(ResultSet result); // the rows of an open
    // Recomputes the visible rows; `keepRow` (a stored row) stays current when visible, else
    // the row at `fallbackPosition`.
    void rebuildView(int keepRow, int fallbackPosition);
    bool writesToTable() const { return !m_inMemory && m_connection; }
    void writeRow(bool inserting);
    void deleteFromTable(int row);
    std::vector<QVariant> storedRow(int row) const;

    QPointer<Connection> m_connection;
    QString m_sql;
    QString m_updateTable;
    bool m_inMemory = false;

    QList<FieldDef> m_fields;
    QHash<QString, int> m_fieldIndex; // lower-case name -> column
    ValueStore m_values;    // stored rows, row-major
    int m_rowCount = 0;
    std::vector<int> m_view;           // visible position -> stored row
    int m_cursor = -1;
    bool m_bof = true;
    bool m_eof = true;

    FilterPredicate m_filter;
    int m_filterRow = -1; // stored row the filter is testing
    QString m_sortSpec;

    DatasetState m_state = DatasetState::Inactive;
    std::vector<QVariant> m_buffer;  // the row being edited or appended
    std::vector<bool> m_assigned;    // fields assigned since edit() or append()
    RowWriter m_writer;
};

} // namespace db

Q_DECLARE_OPERATORS_FOR_FLAGS(db::LocateOptions)
