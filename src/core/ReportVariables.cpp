#include "core/ReportVariables.h"

void ReportVariables::set(const QString &name, const QVariant &value)
{
    const int index = indexOf(name);
    if (index >= 0)
        m_entries[index].value = value;
    else
        m_entries.append({name, value});
}

QVariant ReportVariables::value(const QString &name) const
{
    const int index = indexOf(name);
    return index >= 0 ? m_entries[index].value : QVariant();
}

QStringList ReportVariables::names() const
{
    QStringList out;
    out.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        out << entry.name;
    return out;
}

int ReportVariables::indexOf(const QString &name) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
