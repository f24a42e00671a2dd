#include "db/Dataset.h"

#include "db/Connection.h"
#include "db/DatasetSort.h"
#include "db/DbError.h"
#include "db/FieldValue.h"
#include "db/RowStatementBuilder.h"

namespace db {

namespace {

[[noreturn]] void failDatasetOpen(const QString &message, const QString &sql = {})
{
    throw DbError(DbErrorKind::Other, message, sql);
}

// Whether a stored value matches a value looked for, as the field's type compares.
bool matches(const QVariant &stored, const QVariant &wanted, FieldType type, LocateOptions options)
{
    if (wanted.isNull())
        return stored.isNull();
    if (stored.isNull())
        return false;
    switch (type) {
    case FieldType::Integer:
    case FieldType::Float: {
        const auto a = FieldValue::numberOf(stored);
        const auto b = FieldValue::numberOf(wanted);
        return a && b && *a == *b;
    }
    case FieldType::Boolean: {
        const auto a = FieldValue::booleanOf(stored);
        const auto b = FieldValue::booleanOf(wanted);
        return a && b && *a == *b;
    }
    case FieldType::Date:
    case FieldType::DateTime: {
        const auto a = FieldValue::dateTimeOf(stored);
        const auto b = FieldValue::dateTimeOf(wanted);
        if (!a || !b)
            return false;
        return type == FieldType::Date ? a->date() == b->date() : *a == *b;
    }
    default: {
        const QString text = FieldValue::toText(stored, type);
        const QString key = FieldValue::toText(wanted, FieldType::String);
        const Qt::CaseSensitivity cs = options.testFlag(LocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if (options.testFlag(LocateOption::PartialKey))
            return text.startsWith(key, cs);
        return text.compare(key, cs) == 0;
    }
    }
}

} // namespace

// Tells listeners (models) before and after a change of the visible rows or fields.
class Dataset::ResetGuard
{
public:
    explicit ResetGuard(Dataset *dataset) : m_dataset(dataset) { emit m_dataset->aboutToReset(); }
    ~ResetGuard()
    {
        emit m_dataset->reset();
        emit m_dataset->currentChanged(m_dataset->m_cursor);
    }
    ResetGuard(const ResetGuard &) = delete;
    ResetGuard &operator=(const ResetGuard &) = delete;

private:
    Dataset *m_dataset;
};

Dataset::Dataset(Connection *connection, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
{
}

Dataset::~Dataset() = default;

void Dataset::setConnection(Connection *connection)
{
    m_connection = connection;
}

Connection *Dataset::connection() const
{
    return m_connection.data();
}

// --- Statement ---------------------------------------------------------------------------

void Dataset::open()
{
    ResetGuard guard(this);
    forgetRows();
    adoptRows(fetch(m_sql));
}

ResultSet Dataset::fetch(const QString &sql) const
{
    if (!m_connection)
        failDatasetOpen(QStringLiteral("Missing Connection or ConnectionString"), sql);
    ResultSet result = m_connection->query(sql);
    if (!result.hasColumns)
        failDatasetOpen(QStringLiteral("CommandText does not return a result set"), sql);
    return result;
}

void Dataset::adopt(const QString &sql, ResultSet rows)
{
    m_sql = sql;
    ResetGuard guard(this);
    forgetRows();
    adoptRows(std::move(rows));
}

void Dataset::forgetRows()
{
    m_state = DatasetState::Inactive;
    m_buffer.clear();
    m_inMemory = false;
    m_writer.forgetTable(); // the table may have been altered since the last open
    setFields({});
    clearRows();
}

void Dataset::adoptRows(ResultSet result)
{
    setFields(result.fields);
    m_rowCount = result.rowCount();
    m_values = std::move(result.values);
    m_state = DatasetState::Browse;
    try {
        rebuildView(-1, 0);
    } catch (const DbError &) {
        m_sortSpec.clear(); // the new statement lacks a field the old sort named
        rebuildView(-1, 0);
    }
}

void Dataset::open(const QString &sql)
{
    m_sql = sql;
    open();
}

void Dataset::close()
{
    if (m_state == DatasetState::Inactive)
        return;
    ResetGuard guard(this);
    m_state = DatasetState::Inactive;
    m_buffer.clear();
    m_assigned.clear();
    clearRows();
    if (!m_inMemory)
        setFields({});
}

int Dataset::execSql()
{
    if (!m_connection)
        failDatasetOpen(QStringLiteral("Missing Connection or ConnectionString"), m_sql);
    return m_connection->execute(m_sql);
}

// --- In-memory table -------------------------------------------------------------------------

void Dataset::defineFields(const QList<FieldDef> &fields)
{
    close();
    m_inMemory = true;
    setFields(fields);
}

void Dataset::addFieldDef(const QString &name, FieldType type, int size)
{
    close();
    m_inMemory = true;
    QList<FieldDef> fields = m_fields;
    fields.append(FieldDef{name, type, size});
    setFields(fields);
}

void Dataset::createDataSet()
{
    if (m_fields.isEmpty())
        failDatasetOpen(QStringLiteral("No fields defined. Cannot create dataset"));
    ResetGuard guard(this);
    m_inMemory = true;
    m_buffer.clear();
    clearRows();
    m_state = DatasetState::Browse;
    rebuildView(-1, 0);
}

void Dataset::emptyDataSet()
{
    checkActive();
    ResetGuard guard(this);
    m_state = DatasetState::Browse;
    m_buffer.clear();
    clearRows();
}

// --- Fields --------------------------------------------------------------------------------

void Dataset::setFields(const QList<FieldDef> &fields)
{
    m_fields = fields;
    m_fieldIndex.clear();
    for (int i = int(fields.size()) - 1; i >= 0; --i)
        m_fieldIndex.insert(fields[i].name.toLower(), i); // the first of equal names wins
}

int Dataset::fieldIndex(const QString &name) const
{
    return m_fieldIndex.value(name.toLower(), -1);
}

Field Dataset::fieldByName(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        failDatasetOpen(QStringLiteral("Field '%1' not found").arg(name), m_sql);
    return Field(this, index);
}

QVariant Dataset::valueAt(int position, int column) const
{
    if (position < 0 || position >= int(m_view.size()) || column < 0 || column >= m_fields.size())
        return QVariant();
    return m_values.value(size_t(m_view[size_t(position)]) * size_t(m_fields.size()) + size_t(column));
}

StoredValue Dataset::storedValueAt(int position, int column) const
{
    if (position < 0 || position >= int(m_view.size()) || column < 0 || column >= m_fields.size())
        return StoredValue();
    return m_values.at(size_t(m_view[size_t(position)]) * size_t(m_fields.size()) + size_t(column));
}

const FieldDef &Dataset::fieldDef(int column) const
{
    if (column < 0 || column >= m_fields.size())
        failDatasetOpen(QStringLiteral("Field index out of range"));
    return m_fields[column];
}

StoredValue Dataset::currentStoredValue(int column) const
{
    if (column < 0 || column >= m_fields.size())
        failDatasetOpen(QStringLiteral("Field index out of range"));
    if (m_filterRow >= 0)
        return m_values.at(size_t(m_filterRow) * size_t(m_fields.size()) + size_t(column));
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        return StoredValue::ofVariant(m_buffer[size_t(column)]);
    if (m_cursor < 0)
        return StoredValue();
    return m_values.at(size_t(m_view[size_t(m_cursor)]) * size_t(m_fields.size()) + size_t(column));
}

void Dataset::setCurrentValue(int column, const QVariant &value)
{
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        failDatasetOpen(QStringLiteral("Dataset not in edit or insert mode"));
    if (column < 0 || column >= m_fields.size())
        failDatasetOpen(QStringLiteral("Field index out of range"));
    const FieldDef &def = m_fields[column];
    QVariant stored = FieldValue::coerce(value, def.type);
    // A declared text field of an in-memory table keeps at most its size, as a TStringField does.
    if (m_inMemory && def.type == FieldType::String && def.size > 0 && stored.toString().size() > def.size)
        stored = stored.toString().left(def.size);
    m_buffer[size_t(column)] = stored;
    m_assigned[size_t(column)] = true;
}

// --- Navigation ----------------------------------------------------------------------------------

void Dataset::checkActive() const
{
    if (m_state == DatasetState::Inactive)
        failDatasetOpen(QStringLiteral("Cannot perform this operation on a closed dataset"), m_sql);
}

void Dataset::checkBrowseMode()
{
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        post();
}

void Dataset::setCursor(int position, bool bof, bool eof)
{
    const bool moved = position != m_cursor;
    m_cursor = position;
    m_bof = bof;
    m_eof = eof;
    if (moved)
        emit currentChanged(position);
}

void Dataset::first()
{
    checkBrowseMode();
    setCursor(m_view.empty() ? -1 : 0, true, m_view.empty());
}

void Dataset::last()
{
    checkBrowseMode();
    setCursor(int(m_view.size()) - 1, m_view.empty(), true);
}

void Dataset::next()
{
    moveBy(1);
}

void Dataset::prior()
{
    moveBy(-1);
}

int Dataset::moveBy(int distance)
{
    checkBrowseMode();
    if (distance == 0 || m_view.empty() || (distance > 0 && m_eof) || (distance < 0 && m_bof))
        return 0;
    const int count = int(m_view.size());
    qint64 target = qint64(m_cursor) + distance;
    bool bof = false;
    bool eof = false;
    if (target >= count) {
        target = count - 1;
        eof = true;
    } else if (target < 0) {
        target = 0;
        bof = true;
    }
    const int moved = int(target) - m_cursor;
    setCursor(int(target), bof, eof);
    return moved;
}

void Dataset::setCurrentIndex(int position)
{
    checkBrowseMode();
    if (position < 0 || position >= int(m_view.size()))
        return;
    setCursor(position, false, false);
}

bool Dataset::locate(const QString &fieldNames, const QVariantList &values, LocateOptions options)
{
    checkActive();
    checkBrowseMode();
    QList<int> columns;
    for (const QString &name : fieldNames.split(u';', Qt::SkipEmptyParts))
        columns << fieldByName(name.trimmed()).index();
    if (columns.size() != values.size())
        failDatasetOpen(QStringLiteral("Locate needs one value for each of the fields '%1'").arg(fieldNames));
    const size_t width = size_t(m_fields.size());
    for (size_t position = 0; position < m_view.size(); ++position) {
        const size_t base = size_t(m_view[position]) * width;
        bool all = true;
        for (qsizetype k = 0; k < columns.size() && all; ++k)
            all = matches(m_values.value(base + size_t(columns[k])), values[k], m_fields[columns[k]].type, options);
        if (all) {
            setCursor(int(position), false, false);
            return true;
        }
    }
    return false;
}

bool Dataset::locate(const QString &fieldName, const QVariant &value, LocateOptions options)
{
    return locate(fieldName, QVariantList{value}, options);
}

// --- Filter and sort ---------------------------------------------------------------------------

void Dataset::setFilter(const FilterPredicate &predicate)
{
    checkBrowseMode();
    ResetGuard guard(this);
    m_filter = predicate;
    if (isActive())
        rebuildView(-1, 0);
}

void Dataset::clearFilter()
{
    setFilter(FilterPredicate());
}

void Dataset::setSort(const QString &spec)
{
    checkBrowseMode();
    if (isActive())
        DatasetSort::parse(spec, [this](const QString &name) { return fieldIndex(name); }); // raises for an unknown field
    ResetGuard guard(this);
    m_sortSpec = spec.trimmed();
    if (isActive())
        rebuildView(rawRow(), 0);
}

void Dataset::clearRows()
{
    m_values.clear();
    m_rowCount = 0;
    m_view.clear();
    m_cursor = -1;
    m_bof = true;
    m_eof = true;
}

void Dataset::rebuildView(int keepRow, int fallbackPosition)
{
    m_view.clear();
    m_view.reserve(size_t(m_rowCount));
    if (m_filter) {
        try {
            for (int row = 0; row < m_rowCount; ++row) {
                m_filterRow = row;
                if (m_filter(*this))
                    m_view.push_back(row);
            }
        } catch (...) {
            m_filterRow = -1;
            throw;
        }
        m_filterRow = -1;
    } else {
        for (int row = 0; row < m_rowCount; ++row)
            m_view.push_back(row);
    }
    if (!m_sortSpec.isEmpty()) {
        const QList<SortField> fields = DatasetSort::parse(m_sortSpec, [this](const QString &name) { return fieldIndex(name); });
        DatasetSort::sort(m_view, fields, m_fields, m_values);
    }
    const int count = int(m_view.size());
    int position = -1;
    if (keepRow >= 0) {
        for (int p = 0; p < count; ++p) {
            if (m_view[size_t(p)] == keepRow) {
                position = p;
                break;
            }
        }
    }
    if (position < 0 && count > 0)
        position = qBound(0, fallbackPosition, count - 1);
    m_cursor = position;
    m_bof = position <= 0;
    m_eof = count == 0;
}

// --- Editing ----------------------------------------------------------------------------------

std::vector<QVariant> Dataset::storedRow(int row) const
{
    const size_t width = size_t(m_fields.size());
    std::vector<QVariant> values;
    values.reserve(width);
    for (size_t column = 0; column < width; ++column)
        values.push_back(m_values.value(size_t(row) * width + column));
    return values;
}

void Dataset::append()
{
    checkActive();
    checkBrowseMode();
    m_buffer.assign(size_t(m_fields.size()), QVariant());
    m_assigned.assign(size_t(m_fields.size()), false);
    m_state = DatasetState::Insert;
}

void Dataset::edit()
{
    checkActive();
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        return;
    if (m_view.empty()) {
        append(); // editing an empty dataset starts a new row
        return;
    }
    m_buffer = storedRow(rawRow());
    m_assigned.assign(size_t(m_fields.size()), false);
    m_state = DatasetState::Edit;
}

void Dataset::cancel()
{
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        return;
    m_state = DatasetState::Browse;
    m_buffer.clear();
    m_assigned.clear();
}

void Dataset::post()
{
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        failDatasetOpen(QStringLiteral("Dataset not in edit or insert mode"), m_sql);
    const bool inserting = m_state == DatasetState::Insert;
    if (writesToTable())
        writeRow(inserting); // raises, leaving the row in its editing state
    const size_t width = size_t(m_fields.size());
    if (inserting) {
        ResetGuard guard(this);
        for (const QVariant &value : m_buffer)
            m_values.push_back(value);
        const int row = m_rowCount++;
        cancel();
        rebuildView(row, m_cursor);
        m_bof = false;
        return;
    }
    const int row = rawRow();
    for (size_t column = 0; column < width; ++column)
        m_values.set(size_t(row) * width + column, m_buffer[column]);
    cancel();
    if (m_filter || !m_sortSpec.isEmpty()) {
        ResetGuard guard(this);
        rebuildView(row, m_cursor);
        m_bof = false;
    } else {
        emit rowChanged(m_cursor);
    }
}

void Dataset::remove()
{
    checkActive();
    if (m_state == DatasetState::Insert) {
        cancel();
        return;
    }
    cancel();
    if (m_view.empty())
        failDatasetOpen(QStringLiteral("Cannot perform this operation on an empty dataset"), m_sql);
    const int row = rawRow();
    if (writesToTable())
        deleteFromTable(row);
    ResetGuard guard(this);
    const size_t width = size_t(m_fields.size());
    m_values.erase(size_t(row) * width, width);
    --m_rowCount;
    m_view.erase(m_view.begin() + m_cursor);
    for (int &r : m_view) {
        if (r > row)
            --r;
    }
    const int count = int(m_view.size());
    const bool wasLast = m_cursor >= count;
    m_cursor = count == 0 ? -1 : qMin(m_cursor, count - 1);
    m_bof = m_cursor <= 0;
    m_eof = count == 0 || wasLast;
}

QString Dataset::updateTable() const
{
    if (!m_updateTable.isEmpty())
        return m_updateTable;
    return RowStatementBuilder::tableOfPlainSelect(m_sql);
}

void Dataset::writeRow(bool inserting)
{
    const QString table = updateTable();
    if (table.isEmpty())
        failDatasetOpen(QStringLiteral("Insufficient base table information for updating or refreshing."), m_sql);
    if (inserting)
        m_writer.insert(*m_connection, table, m_fields, m_buffer, m_assigned);
    else
        m_writer.update(*m_connection, table, m_fields, storedRow(rawRow()), m_buffer, m_assigned);
}

void Dataset::deleteFromTable(int row)
{
    const QString table = updateTable();
    if (table.isEmpty())
        failDatasetOpen(QStringLiteral("Insufficient base table information for updating or refreshing."), m_sql);
    m_writer.remove(*m_connection, table, m_fields, storedRow(row));
}

} // namespace db
