#include "db/Field.h"

#include "db/Dataset.h"
#include "db/FieldValue.h"

namespace db {

QString Field::fieldName() const
{
    return m_dataset->fieldDef(m_column).name;
}

FieldType Field::dataType() const
{
    return m_dataset->fieldDef(m_column).type;
}

int Field::size() const
{
    return m_dataset->fieldDef(m_column).size;
}

const QVariant &Field::value() const
{
    return m_dataset->currentValue(m_column);
}

QString Field::asString() const
{
    const QVariant &v = value();
    if (v.typeId() == QMetaType::QString)
        return v.toString(); // the common case, without looking up the field's type
    return FieldValue::toText(v, dataType());
}

int Field::asInteger() const
{
    return FieldValue::toInteger(value());
}

double Field::asFloat() const
{
    return FieldValue::toFloat(value());
}

bool Field::asBoolean() const
{
    return FieldValue::toBoolean(value());
}

QDateTime Field::asDateTime() const
{
    return FieldValue::toDateTime(value());
}

QDate Field::asDate() const
{
    return FieldValue::toDateTime(value()).date();
}

void Field::setValue(const QVariant &value) const
{
    // A Field is a handle on its dataset; assigning changes the dataset's edit buffer.
    const_cast<Dataset *>(m_dataset)->setCurrentValue(m_column, value);
}

} // namespace db
