#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The report component's one global list of named variables ("rmUserName", "rmReportName" ...)
// that every layout reads; names compare without regard to case, values keep their type.
class ReportVariables
{
public:
    void clear() { m_entries.clear(); }
    // Sets the named variable, adding it at the end of the list when it is new.
    void set(const QString &name, const QVariant &value);
    // The value of the named variable, or an invalid variant when there is none.
    QVariant value(const QString &name) const;
    bool contains(const QString &name) const { return indexOf(name) >= 0; }
    QStringList names() const;
    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }

private:
    struct Entry
    {
        QString name;
        QVariant value;
    };

    int indexOf(const QString &name) const;

    QList<Entry> m_entries;
};
