#include "db/Command.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"

namespace db {

void Command::setCommandText(const QString &text)
{
    m_text = text;
}

void Command::setParameter(const QString &name, const QVariant &value)
{
    m_parameters.insert(name.toLower(), value);
}

QString Command::boundText() const
{
    if (m_parameters.isEmpty())
        return m_text;
    QString out;
    out.reserve(m_text.size());
    bool inString = false;
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        const QChar c = m_text.at(i);
        if (c == u'\'') {
            inString = !inString;
            out += c;
            continue;
        }
        if (!inString && c == u':' && i + 1 < m_text.size() && (m_text.at(i + 1).isLetter() || m_text.at(i + 1) == u'_')) {
            qsizetype end = i + 1;
            while (end < m_text.size() && (m_text.at(end).isLetterOrNumber() || m_text.at(end) == u'_'))
                ++end;
            const QString name = m_text.mid(i + 1, end - i - 1).toLower();
            const auto it = m_parameters.constFind(name);
            if (it != m_parameters.constEnd()) {
                out += sqlLiteral(*it);
                i = end - 1;
                continue;
            }
        }
        out += c;
    }
    return out;
}

int Command::execute()
{
    if (!m_connection)
        throw DbError(DbErrorKind::Other, QStringLiteral("The command has no connection"), m_text);
    return m_connection->execute(boundText());
}

} // namespace db
