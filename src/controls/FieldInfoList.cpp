#include "controls/FieldInfoList.h"

#include "db/FieldValue.h"

#include <QMutexLocker>

QString TFieldRecObject::AsString() const
{
    if (Value.isNull())
        return QString();
    return db::FieldValue::toText(Value, Type);
}

TFieldInfoList::TFieldInfoList(const TFieldInfoList &other)
{
    QMutexLocker locker(&other.m_lock);
    m_items = other.m_items;
}

TFieldInfoList &TFieldInfoList::operator=(const TFieldInfoList &other)
{
    if (this == &other)
        return *this;
    QList<TFieldRec> items;
    {
        QMutexLocker locker(&other.m_lock);
        items = other.m_items;
    }
    QMutexLocker locker(&m_lock);
    m_items = std::move(items);
    return *this;
}

void TFieldInfoList::Add(const QString &fieldName, const QVariant &value, db::FieldType type)
{
    QMutexLocker locker(&m_lock);
    m_items.append(TFieldRec{fieldName, value, type});
}

void TFieldInfoList::Clear()
{
    QMutexLocker locker(&m_lock);
    m_items.clear();
}

int TFieldInfoList::Count() const
{
    QMutexLocker locker(&m_lock);
    return int(m_items.size());
}

TFieldRec TFieldInfoList::Item(int index) const
{
    QMutexLocker locker(&m_lock);
    return index >= 0 && index < m_items.size() ? m_items[index] : TFieldRec();
}

void TFieldInfoList::SetValue(int index, const QVariant &value)
{
    QMutexLocker locker(&m_lock);
    if (index >= 0 && index < m_items.size())
        m_items[index].Value = value;
}

int TFieldInfoList::IndexOf(const QString &fieldName) const
{
    QMutexLocker locker(&m_lock);
    const QString wanted = fieldName.toUpper();
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i].FieldName.toUpper() == wanted)
            return i;
    }
    return -1;
}
