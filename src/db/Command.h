#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

namespace db {

class Connection;

// The shared write command, in place of the ADO command: a statement text (or batch) that is
// executed on its connection. Named parameters (":Name" in the text) are filled with quoted
// literals before the text runs.
class Command
{
public:
    explicit Command(Connection *connection = nullptr) : m_connection(connection) {}

    void setConnection(Connection *connection) { m_connection = connection; }
    Connection *connection() const { return m_connection; }

    void setCommandText(const QString &text);
    QString commandText() const { return m_text; }

    void setParameter(const QString &name, const QVariant &value);
    void clearParameters() { m_parameters.clear(); }

    // Runs the text; answers the rows affected. Raises DbError.
    int execute();

    // The text with every ":Name" replaced by its quoted value (outside string literals).
    QString boundText() const;

private:
    Connection *m_connection;
    QString m_text;
    QMap<QString, QVariant> m_parameters; // lower-case name -> value
};

} // namespace db
