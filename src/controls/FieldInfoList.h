#pragma once

#include "db/ResultSet.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QVariant>

// One kept value of a lookup edit: a field of its query and the value it had in the chosen row.
struct TFieldRec
{
    QString FieldName;
    QVariant Value;
    db::FieldType Type = db::FieldType::String;
};

// The value of one field that a lookup edit's FieldRec answers with.
class TFieldRecObject
{
public:
    QString FieldName;
    QVariant Value;
    db::FieldType Type = db::FieldType::String;

    // The value as text; "" for an empty or NULL value.
    QString AsString() const;
};

// The values a lookup edit keeps of its chosen row, one entry per field of its query in field
// order. Every operation holds the list's own lock.
class TFieldInfoList
{
public:
    TFieldInfoList() = default;
    TFieldInfoList(const TFieldInfoList &other);
    TFieldInfoList &operator=(const TFieldInfoList &other);

    void Add(const QString &fieldName, const QVariant &value, db::FieldType type);
    void Clear();
    int Count() const;
    // An empty record outside the list.
    TFieldRec Item(int index) const;
    void SetValue(int index, const QVariant &value);
    // Position of a field, names compared upper-cased; -1 when there is none.
    int IndexOf(const QString &fieldName) const;

private:
    mutable QMutex m_lock;
    QList<TFieldRec> m_items;
};
