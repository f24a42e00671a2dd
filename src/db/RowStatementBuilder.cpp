#include "db/RowStatementBuilder.h"

#include "db/DbError.h"
#include "db/FieldValue.h"
#include "db/SqlQuote.h"

#include <cmath>

namespace db {

namespace {

struct Token
{
    QString text;
    int depth = 0;
    bool word = false;
};

// Splits SQL text into words and punctuation with their parenthesis depth; string literals
// and comments are dropped.
QList<Token> tokenize(const QString &sql)
{
    QList<Token> tokens;
    int depth = 0;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'') {
            ++i;
            while (i < n) {
                if (sql[i] == u'\'') {
                    if (i + 1 < n && sql[i + 1] == u'\'') {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            ++i;
            tokens.append({QStringLiteral("''"), depth, false});
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'[' || c == u'"') {
            const QChar close = c == u'[' ? u']' : u'"';
            const qsizetype end = sql.indexOf(close, i + 1);
            const qsizetype stop = end < 0 ? n : end;
            tokens.append({sql.mid(i + 1, stop - i - 1), depth, true});
            i = stop + 1;
        } else if (c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#') {
            const qsizetype start = i;
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'_' || sql[i] == u'@' || sql[i] == u'#' || sql[i] == u'$'))
                ++i;
            tokens.append({sql.mid(start, i - start), depth, true});
        } else {
            if (c == u')')
                --depth;
            tokens.append({QString(c), depth, false});
            if (c == u'(')
                ++depth;
            ++i;
        }
    }
    return tokens;
}

bool is(const Token &token, const char *word)
{
    return token.word && token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isClauseWord(const Token &token)
{
    static const char *const words[] = {"where", "order", "group", "having", "with", "union", "join", "inner", "left",
                                        "right", "full", "cross", "outer", "on", "for", "option"};
    for (const char *w : words) {
        if (is(token, w))
            return true;
    }
    return false;
}

} // namespace

RowStatementBuilder::RowStatementBuilder(const QString &table, const QList<WritableColumn> &columns)
    : m_table(table)
    , m_columns(columns)
{
}

QString RowStatementBuilder::literal(const QVariant &value, FieldType type, const QString &column)
{
    if (value.typeId() == QMetaType::QByteArray && !value.isNull())
        throw DbError(DbErrorKind::Other, QStringLiteral("Field '%1' holds binary data and cannot be written").arg(column));
    // A date field keeps only the date of a date-time value.
    if (type == FieldType::Date && value.typeId() == QMetaType::QDateTime && !value.isNull())
        return sqlDate(value.toDateTime().date());
    return sqlLiteral(value);
}

QString RowStatementBuilder::insertSql(const std::vector<QVariant> &row, const std::vector<bool> &assigned) const
{
    QStringList names;
    QStringList values;
    for (const WritableColumn &c : m_columns) {
        const QVariant &v = row[size_t(c.field)];
        if (!assigned[size_t(c.field)] || v.isNull())
            continue; // left to the column's default
        names << c.name;
        values << literal(v, c.type, c.name);
    }
    if (names.isEmpty())
        return QString();
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_table, names.join(u','), values.join(u','));
}

QString RowStatementBuilder::updateSql(const std::vector<QVariant> &original, const std::vector<QVariant> &row,
                                       const std::vector<bool> &assigned) const
{
    QStringList sets;
    for (const WritableColumn &c : m_columns) {
        if (assigned[size_t(c.field)])
            sets << c.name + u'=' + literal(row[size_t(c.field)], c.type, c.name);
    }
    if (sets.isEmpty())
        return QString();
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_table, sets.join(u','), whereClause(original));
}

QString RowStatementBuilder::deleteSql(const std::vector<QVariant> &original) const
{
    return QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table, whereClause(original));
}

QString RowStatementBuilder::whereClause(const std::vector<QVariant> &original) const
{
    bool haveKey = false;
    for (const WritableColumn &c : m_columns)
        haveKey = haveKey || c.key;
    QStringList terms;
    for (const WritableColumn &c : m_columns) {
        if ((haveKey && !c.key) || c.type == FieldType::Blob)
            continue;
        const QVariant &v = original[size_t(c.field)];
        if (v.isNull())
            terms << c.name + QStringLiteral(" IS NULL");
        else if (v.typeId() == QMetaType::QByteArray)
            continue; // binary data cannot be compared in SQL text
        else
            terms << c.name + u'=' + literal(v, c.type, c.name);
    }
    return terms.isEmpty() ? QStringLiteral("1=0") : terms.join(QStringLiteral(" AND "));
}

QString RowStatementBuilder::tableOfPlainSelect(const QString &sql)
{
    const QList<Token> tokens = tokenize(sql);
    if (tokens.isEmpty() || !is(tokens.first(), "select"))
        return QString();
    qsizetype from = -1;
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const Token &t = tokens[i];
        if (t.depth != 0)
            continue;
        if (is(t, "into") || is(t, "union") || is(t, "select"))
            return QString();
        if (is(t, "from")) {
            from = i;
            break;
        }
    }
    if (from < 0 || from + 1 >= tokens.size() || !tokens[from + 1].word || isClauseWord(tokens[from + 1]))
        return QString();
    // The table name, possibly owner-qualified ("dbo.Folio"): the last part names the table.
    qsizetype i = from + 1;
    QString table = tokens[i].text;
    while (i + 2 < tokens.size() && tokens[i + 1].text == u"." && tokens[i + 2].word) {
        table = tokens[i + 2].text;
        i += 2;
    }
    ++i;
    if (i < tokens.size() && is(tokens[i], "as"))
        ++i;
    if (i < tokens.size() && tokens[i].depth == 0 && tokens[i].word && !isClauseWord(tokens[i]))
        ++i; // alias
    if (i < tokens.size() && is(tokens[i], "with") && i + 1 < tokens.size() && tokens[i + 1].text == u"(") {
        i += 2;
        while (i < tokens.size() && tokens[i].depth > 0)
            ++i;
        ++i; // the closing parenthesis of the lock hint
    }
    for (qsizetype k = i; k < tokens.size(); ++k) {
        if (tokens[k].depth == 0 && (is(tokens[k], "union") || is(tokens[k], "into")))
            return QString();
    }
    if (i >= tokens.size() || is(tokens[i], "where") || is(tokens[i], "order") || is(tokens[i], "group")
        || is(tokens[i], "having") || tokens[i].text == u";")
        return table;
    return QString();
}

} // namespace db
