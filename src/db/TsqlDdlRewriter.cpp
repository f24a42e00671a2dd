#include "db/TsqlDdlRewriter.h"

#include "db/DbError.h"
#include "db/TsqlExpressionRewriter.h"

namespace db {

namespace {

using L1 = QLatin1StringView;

bool isTextType(const TsqlNode &type)
{
    static const L1 types[] = {L1("VARCHAR"), L1("NVARCHAR"), L1("CHAR"), L1("NCHAR"), L1("TEXT"), L1("NTEXT"), L1("SYSNAME")};
    for (L1 name : types) {
        if (type.isName() && type.text.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isTableConstraint(const TsqlNodes &definition)
{
    return !definition.empty()
        && (definition[0].is(L1("CONSTRAINT")) || definition[0].is(L1("PRIMARY")) || definition[0].is(L1("UNIQUE"))
            || definition[0].is(L1("FOREIGN")) || definition[0].is(L1("CHECK")) || definition[0].is(L1("INDEX")));
}

void eraseWords(TsqlNodes &nodes, std::initializer_list<L1> words)
{
    for (size_t i = 0; i < nodes.size();) {
        bool match = false;
        for (L1 word : words)
            match = match || nodes[i].is(word);
        if (match)
            nodes.erase(nodes.begin() + i);
        else
            ++i;
    }
}

// Drops storage clauses SQLite has no use for: WITH (…), ON <file group>, TEXTIMAGE_ON <…>,
// INCLUDE (…), from position `from` on. ON DELETE / ON UPDATE stay.
void dropStorageClauses(TsqlNodes &nodes, size_t from)
{
    for (size_t i = from; i + 1 < nodes.size();) {
        const TsqlNode &next = nodes[i + 1];
        const bool withOptions = nodes[i].is(L1("WITH")) && next.kind == TsqlNode::Group;
        const bool include = nodes[i].is(L1("INCLUDE")) && next.kind == TsqlNode::Group;
        const bool fileGroup = (nodes[i].is(L1("ON")) || nodes[i].is(L1("TEXTIMAGE_ON"))) && next.isName()
            && !next.is(L1("DELETE")) && !next.is(L1("UPDATE"));
        if (withOptions || include || fileGroup)
            nodes.erase(nodes.begin() + i, nodes.begin() + i + 2);
        else
            ++i;
    }
}

// getdate() in a DEFAULT: SQLite's own clock function, so that the file stays usable
// without the functions of this connection.
void portableDefaults(TsqlNodes &nodes)
{
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].kind == TsqlNode::Group) {
            portableDefaults(nodes[i].children);
        } else if (nodes[i].is(L1("tsql_getdate")) && i + 1 < nodes.size() && nodes[i + 1].kind == TsqlNode::Group
                   && nodes[i + 1].children.empty()) {
            nodes[i].text = QStringLiteral("datetime");
            nodes[i + 1].children = TsqlTree::parse(u"'now', 'localtime'");
        }
    }
}

// The name after `at`, past an owner prefix (dbo.name, [dbo].[name]).
const TsqlNode &objectName(const TsqlNodes &statement, size_t at)
{
    if (at >= statement.size())
        failAdapter(QStringLiteral("%1 without a name").arg(TsqlTree::write(statement)));
    if (at + 2 < statement.size() && statement[at + 1].isSymbol(L1(".")))
        return statement[at + 2];
    return statement[at];
}

// The comma-separated column items of ALTER TABLE … ADD / DROP COLUMN from `at` on; refuses
// an empty item (a stray comma) or no item at all.
std::vector<TsqlNodes> columnItems(const TsqlNodes &statement, size_t at)
{
    std::vector<TsqlNodes> items = TsqlTree::splitAtCommas(TsqlNodes(statement.begin() + at, statement.end()));
    bool empty = items.empty();
    for (const TsqlNodes &item : items)
        empty = empty || item.empty();
    if (empty)
        failAdapter(QStringLiteral("ALTER TABLE with an empty column item: %1").arg(TsqlTree::write(statement).trimmed()));
    return items;
}

std::optional<qint64> identityArgumentOf(const TsqlNodes &nodes)
{
    if (nodes.size() != 1 || nodes[0].kind != TsqlNode::Number)
        return std::nullopt;
    bool ok = false;
    const qint64 value = nodes[0].text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString written(TsqlNodes nodes)
{
    TsqlExpressionRewriter::rewrite(nodes);
    portableDefaults(nodes);
    return TsqlTree::write(nodes);
}

} // namespace

QStringList TsqlDdlRewriter::rewrite(TsqlNodes statement)
{
    const TsqlNode &verb = statement[0];
    if (verb.is(L1("TRUNCATE"))) {
        if (statement.size() < 3 || !statement[1].is(L1("TABLE")))
            failAdapter(QStringLiteral("TRUNCATE without TABLE"));
        // TRUNCATE TABLE also starts the identity at its seed again.
        const QString table = objectName(statement, 2).text;
        QString reset = QStringLiteral("SELECT tsql_reset_identity(");
        TsqlTree::write(singleNode(TsqlNode::string(table)), reset);
        reset += u')';
        statement[0] = TsqlNode::word(QStringLiteral("DELETE"), false);
        statement[1] = TsqlNode::word(QStringLiteral("FROM"));
        return {reset, written(std::move(statement))};
    }
    size_t kind = 1;
    if (verb.is(L1("CREATE"))) {
        while (kind < statement.size()
               && (statement[kind].is(L1("UNIQUE")) || statement[kind].is(L1("CLUSTERED")) || statement[kind].is(L1("NONCLUSTERED"))))
            ++kind;
    }
    if (kind >= statement.size())
        failAdapter(QStringLiteral("Incomplete statement %1").arg(TsqlTree::write(statement)));
    const TsqlNode &object = statement[kind];
    if (verb.is(L1("CREATE"))) {
        if (object.is(L1("TABLE")))
            return createTable(std::move(statement));
        if (object.is(L1("INDEX")))
            return createIndex(std::move(statement));
        if (object.is(L1("VIEW")))
            return {written(std::move(statement))};
        if (object.is(L1("FUNCTION")))
            return routine(statement, kind + 1, true);
    } else if (verb.is(L1("ALTER"))) {
        if (object.is(L1("TABLE")))
            return alterTable(std::move(statement));
        if (object.is(L1("FUNCTION")))
            return routine(statement, kind + 1, true);
    } else if (verb.is(L1("DROP"))) {
        if (object.is(L1("TABLE")) || object.is(L1("VIEW")))
            return {written(std::move(statement))};
        if (object.is(L1("INDEX")))
            return dropIndex(std::move(statement));
        if (object.is(L1("FUNCTION")))
            return routine(statement, kind + 1, false);
    }
    failAdapter(QStringLiteral("%1 %2 is not supported on the embedded engine").arg(verb.text.toUpper(), object.text.toUpper()));
}

// The adapter lets a CREATE/ALTER/DROP FUNCTION through only for functions the engine runs
// natively (see TsqlConstructCheck): there is nothing to run for them.
QStringList TsqlDdlRewriter::routine(const TsqlNodes &statement, size_t nameAt, bool)
{
    if (nameAt + 1 < statement.size() && statement[nameAt].is(L1("IF")) && statement[nameAt + 1].is(L1("EXISTS")))
        nameAt += 2;
    objectName(statement, nameAt); // refuses a statement without a name
    return {};
}

void TsqlDdlRewriter::rewriteColumn(TsqlNodes &column, qint64 &identitySeed)
{
    identitySeed = 0;
    for (size_t i = 1; i < column.size(); ++i) {
        if (column[i].is(L1("IDENTITY"))) {
            const size_t count = (i + 1 < column.size() && column[i + 1].kind == TsqlNode::Group) ? 2 : 1;
            identitySeed = 1;
            if (count == 2) {
                // IDENTITY(seed, increment): the engine numbers by 1, from any seed of 1 or more
                const std::vector<TsqlNodes> args = TsqlTree::splitAtCommas(column[i + 1].children);
                const auto seed = args.size() == 2 ? identityArgumentOf(args[0]) : std::nullopt;
                const auto increment = args.size() == 2 ? identityArgumentOf(args[1]) : std::nullopt;
                if (!seed || *seed < 1 || increment != 1)
                    failAdapter(QStringLiteral("IDENTITY(%1) is not supported on the embedded engine: its identities "
                                               "grow by 1 from a seed of 1 or more")
                                    .arg(TsqlTree::write(column[i + 1].children).simplified()));
                identitySeed = *seed;
            }
            column.erase(column.begin() + i, column.begin() + i + count);
            break;
        }
    }
    eraseWords(column, {L1("CLUSTERED"), L1("NONCLUSTERED"), L1("ROWGUIDCOL")});
    if (column.size() < 2)
        return;
    const size_t typeEnd = (column.size() > 2 && column[2].kind == TsqlNode::Group) ? 3 : 2;
    if (identitySeed > 0) {
        // The engine numbers an INTEGER PRIMARY KEY itself, as SQL Server numbers an identity.
        for (size_t i = typeEnd; i + 1 < column.size(); ++i) {
            if (column[i].is(L1("PRIMARY")) && column[i + 1].is(L1("KEY"))) {
                column.erase(column.begin() + i, column.begin() + i + 2);
                break;
            }
        }
        column.erase(column.begin() + 1, column.begin() + typeEnd);
        column.insert(column.begin() + 1, {TsqlNode::word(QStringLiteral("INTEGER")), TsqlNode::word(QStringLiteral("PRIMARY")),
                                           TsqlNode::word(QStringLiteral("KEY")), TsqlNode::word(QStringLiteral("AUTOINCREMENT"))});
        // Another seed stays in the table's definition, where TRUNCATE TABLE finds it again
        // (tsql_reset_identity).
        if (identitySeed != 1)
            column.insert(column.begin() + 5, TsqlNode::word(QStringLiteral("/* identity seed %1 */").arg(identitySeed)));
        return;
    }
    bool hasCollation = false;
    for (const TsqlNode &node : column)
        hasCollation = hasCollation || node.is(L1("COLLATE"));
    if (isTextType(column[1]) && !hasCollation)
        column.insert(column.begin() + typeEnd, {TsqlNode::word(QStringLiteral("COLLATE")), TsqlNode::word(QStringLiteral("NOCASE"))});
}

QStringList TsqlDdlRewriter::createTable(TsqlNodes statement)
{
    size_t group = 0;
    while (group < statement.size() && statement[group].kind != TsqlNode::Group)
        ++group;
    if (group == statement.size())
        failAdapter(QStringLiteral("CREATE TABLE without columns"));
    std::vector<TsqlNodes> definitions = TsqlTree::splitAtCommas(statement[group].children);
    QStringList identityColumns;
    qint64 identitySeed = 1;
    for (TsqlNodes &definition : definitions) {
        if (isTableConstraint(definition))
            continue;
        qint64 seed = 0;
        rewriteColumn(definition, seed);
        if (seed > 0)
            identityColumns << definition.front().text;
        if (seed > 1)
            identitySeed = seed;
    }
    for (size_t d = 0; d < definitions.size();) {
        TsqlNodes &definition = definitions[d];
        if (!isTableConstraint(definition)) {
            ++d;
            continue;
        }
        eraseWords(definition, {L1("CLUSTERED"), L1("NONCLUSTERED")});
        dropStorageClauses(definition, 0);
        // The identity column already is the key.
        bool redundantKey = false;
        for (size_t i = 0; i + 2 < definition.size(); ++i) {
            if (definition[i].is(L1("PRIMARY")) && definition[i + 1].is(L1("KEY")) && definition[i + 2].kind == TsqlNode::Group) {
                const TsqlNodes &keys = definition[i + 2].children;
                redundantKey = keys.size() >= 1 && keys[0].isName()
                    && identityColumns.contains(keys[0].text, Qt::CaseInsensitive)
                    && (keys.size() == 1 || (keys.size() == 2 && (keys[1].is(L1("ASC")) || keys[1].is(L1("DESC")))));
            }
        }
        if (redundantKey)
            definitions.erase(definitions.begin() + d);
        else
            ++d;
    }
    for (size_t d = 1; d < definitions.size(); ++d) {
        if (!definitions[d].empty())
            definitions[d].front().spaceBefore = true;
    }
    statement[group].children = TsqlTree::joinWithCommas(std::move(definitions));
    dropStorageClauses(statement, group + 1);
    if (identitySeed == 1)
        return {written(std::move(statement))};
    // The first identity is the seed: the engine gives the last one kept, plus 1.
    QString seed = QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (");
    TsqlTree::write(singleNode(TsqlNode::string(objectName(statement, group - 1).text)), seed);
    seed += QStringLiteral(", %1)").arg(identitySeed - 1);
    return {written(std::move(statement)), seed};
}

QStringList TsqlDdlRewriter::createIndex(TsqlNodes statement)
{
    eraseWords(statement, {L1("CLUSTERED"), L1("NONCLUSTERED")});
    size_t columns = 0;
    while (columns < statement.size() && statement[columns].kind != TsqlNode::Group)
        ++columns;
    if (columns == statement.size())
        failAdapter(QStringLiteral("CREATE INDEX without columns"));
    dropStorageClauses(statement, columns + 1);
    return {written(std::move(statement))};
}

QStringList TsqlDdlRewriter::alterTable(TsqlNodes statement)
{
    if (statement.size() < 5)
        failAdapter(QStringLiteral("Incomplete statement %1").arg(TsqlTree::write(statement)));
    size_t at = 3;
    if (at + 2 < statement.size() && statement[at].isSymbol(L1(".")))
        at += 2; // dbo.name
    const TsqlNodes table(statement.begin(), statement.begin() + at);
    const TsqlNode &action = statement[at];
    QStringList out;
    if (action.is(L1("ADD"))) {
        const std::vector<TsqlNodes> items = columnItems(statement, at + 1);
        for (TsqlNodes item : items) {
            if (isTableConstraint(item))
                failAdapter(QStringLiteral("ALTER TABLE … ADD CONSTRAINT is not supported on the embedded engine"));
            qint64 identitySeed = 0;
            rewriteColumn(item, identitySeed);
            if (identitySeed > 0)
                failAdapter(QStringLiteral("ALTER TABLE … ADD of an identity column is not supported on the embedded engine"));
            TsqlNodes one = table;
            one.push_back(TsqlNode::word(QStringLiteral("ADD")));
            one.push_back(TsqlNode::word(QStringLiteral("COLUMN")));
            item.front().spaceBefore = true;
            one.insert(one.end(), item.begin(), item.end());
            out << written(std::move(one));
        }
        return out;
    }
    if (action.is(L1("DROP")) && at + 1 < statement.size() && statement[at + 1].is(L1("COLUMN"))) {
        const std::vector<TsqlNodes> items = columnItems(statement, at + 2);
        for (TsqlNodes item : items) {
            TsqlNodes one = table;
            one.push_back(TsqlNode::word(QStringLiteral("DROP")));
            one.push_back(TsqlNode::word(QStringLiteral("COLUMN")));
            item.front().spaceBefore = true;
            one.insert(one.end(), item.begin(), item.end());
            out << written(std::move(one));
        }
        return out;
    }
    failAdapter(QStringLiteral("ALTER TABLE … %1 is not supported on the embedded engine")
             .arg(TsqlTree::write(TsqlNodes(statement.begin() + at, std::min(statement.end(), statement.begin() + at + 2)))));
}

// DROP INDEX table.index and DROP INDEX index ON table: SQLite names the index alone.
QStringList TsqlDdlRewriter::dropIndex(TsqlNodes statement)
{
    size_t at = 2;
    TsqlNodes out(statement.begin(), statement.begin() + 2);
    if (at + 1 < statement.size() && statement[at].is(L1("IF")) && statement[at + 1].is(L1("EXISTS"))) {
        out.push_back(statement[at]);
        out.push_back(statement[at + 1]);
        at += 2;
    }
    if (at >= statement.size())
        failAdapter(QStringLiteral("DROP INDEX without a name"));
    // The last name of a dotted chain is the index.
    size_t last = at;
    while (last + 2 < statement.size() && statement[last + 1].isSymbol(L1(".")))
        last += 2;
    if (last + 1 < statement.size() && statement[last + 1].isSymbol(L1(".")))
        failAdapter(QStringLiteral("DROP INDEX without an index name after the table"));
    TsqlNode name = statement[last];
    name.spaceBefore = true;
    out.push_back(name);
    return {written(std::move(out))};
}

} // namespace db
