#include "db/TsqlBuiltinFunctions.h"

#include "db/DbError.h"

#include <QHash>
#include <string_view>
#include <unordered_set>

namespace db {

namespace {

constexpr int AnyCount = -1;

struct BuiltinFunction
{
    const char *name; // lower case, as SQL Server's messages name it
    int minArguments;
    int maxArguments; // AnyCount: no upper bound
};

// The functions the embedded engine answers as SQL Server does (renamed or rewritten by the
// adapter where SQLite's own differ).
const BuiltinFunction Answered[] = {
    {"abs", 1, 1},          {"avg", 1, 1},         {"cast", 1, 1},        {"char", 1, 1},
    {"charindex", 2, 3},    {"coalesce", 2, AnyCount}, {"convert", 2, 3}, {"count", 1, 1},
    {"datalength", 1, 1},   {"dateadd", 3, 3},     {"datediff", 3, 3},    {"datename", 2, 2},
    {"datepart", 2, 2},     {"day", 1, 1},         {"dense_rank", 0, 0},  {"getdate", 0, 0},
    {"isnull", 2, 2},       {"left", 2, 2},        {"len", 1, 1},         {"lower", 1, 1},
    {"ltrim", 1, 1},        {"max", 1, 1},         {"min", 1, 1},         {"month", 1, 1},
    {"ntile", 1, 1},        {"nullif", 2, 2},      {"object_id", 1, 2},   {"rank", 0, 0},
    {"replace", 3, 3},      {"replicate", 2, 2},   {"right", 2, 2},       {"round", 2, 3},
    {"row_number", 0, 0},   {"rtrim", 1, 1},       {"scope_identity", 0, 0}, {"space", 1, 1},
    {"substring", 3, 3},    {"sum", 1, 1},         {"trim", 1, 1},        {"unicode", 1, 1},
    {"upper", 1, 1},        {"year", 1, 1},
    // the string functions of the T-SQL reference, FORMAT aside (it formats by .NET's cultures)
    {"ascii", 1, 1},        {"nchar", 1, 1},       {"patindex", 2, 2},    {"concat", 2, 254},
    {"concat_ws", 3, 254},  {"difference", 2, 2},  {"soundex", 1, 1},     {"reverse", 1, 1},
    {"stuff", 4, 4},        {"translate", 3, 3},   {"quotename", 1, 2},   {"string_escape", 2, 2},
    {"str", 1, 3},          {"string_agg", 2, 2},  {"iif", 3, 3},         {"choose", 2, AnyCount},
};

// Functions SQL Server has that the embedded engine does not answer as SQL Server does (SQLite
// lacks them, or its function of that name gives other results or types).
const char *const Unanswered[] = {
    "acos", "app_name", "asin", "atan", "atn2", "binary_checksum", "ceiling", "checksum",
    "checksum_agg", "col_length", "col_name", "columnproperty", "compress",
    "contains", "cos", "cot", "count_big", "cume_dist", "current_user", "databasepropertyex", "date_bucket",
    "datediff_big", "datefromparts", "datetime2fromparts", "datetimefromparts", "datetimeoffsetfromparts",
    "datetrunc", "db_id", "db_name", "decompress", "degrees", "eomonth", "error_line",
    "error_message", "error_number", "error_procedure", "error_severity", "error_state", "exp", "first_value",
    "floor", "format", "formatmessage", "freetext", "getutcdate", "greatest", "grouping", "grouping_id",
    "hashbytes", "host_id", "host_name", "ident_current", "ident_incr", "ident_seed", "index_col",
    "is_member", "is_srvrolemember", "isdate", "isjson", "isnumeric", "json_modify", "json_query", "json_value",
    "lag", "last_value", "lead", "least", "log", "log10", "newid", "newsequentialid", "object_name",
    "object_schema_name", "objectproperty", "openjson", "openquery", "openrowset", "openxml", "parse",
    "percent_rank", "percentile_cont", "percentile_disc", "pi", "power", "radians",
    "rand", "rowcount_big", "schema_id", "schema_name", "serverproperty", "session_user", "sign",
    "sin", "smalldatetimefromparts", "sqrt", "square", "stdev", "stdevp",
    "string_split", "suser_name", "suser_sname", "switchoffset", "sysdatetime",
    "sysdatetimeoffset", "system_user", "sysutcdatetime", "tan", "timefromparts", "todatetimeoffset",
    "try_cast", "try_convert", "try_parse", "type_id", "type_name", "user_id", "user_name", "var",
    "varp", "xact_state",
};

// Type names that take a size in parentheses.
const char *const TypeNames[] = {
    "binary", "char", "character", "date", "datetime", "datetime2", "datetimeoffset", "dec", "decimal", "float",
    "int", "integer", "money", "nchar", "ntext", "numeric", "nvarchar", "real", "smalldatetime", "sysname", "text",
    "time", "varbinary", "varchar",
};

// T-SQL's reserved keywords, less those that are functions (COALESCE, CONVERT, LEFT, RIGHT,
// NULLIF …), and the words of T-SQL's grammar that stand before a parenthesis of their own.
const char *const Keywords[] = {
    "add", "all", "alter", "and", "any", "apply", "as", "asc", "authorization", "backup", "begin", "between",
    "break", "browse", "bulk", "by", "cascade", "case", "check", "checkpoint", "close", "clustered", "collate",
    "column", "commit", "compute", "constraint", "containstable", "continue", "create", "cross", "current",
    "cursor", "database", "dbcc", "deallocate", "declare", "default", "delete", "deny", "desc", "disk",
    "distinct", "distributed", "double", "drop", "dump", "else", "end", "errlvl", "escape", "except", "exec",
    "execute", "exists", "exit", "external", "fetch", "file", "fillfactor", "for", "foreign", "freetexttable",
    "from", "full", "function", "goto", "grant", "group", "having", "holdlock", "identity", "identity_insert",
    "identitycol", "if", "in", "include", "index", "inner", "insert", "intersect", "into", "is", "join", "key",
    "kill", "like", "lineno", "load", "merge", "national", "nocheck", "nonclustered", "not", "null", "of", "off",
    "offsets", "on", "open", "opendatasource", "option", "or", "order", "outer", "over", "percent", "pivot",
    "plan", "precision", "primary", "print", "proc", "procedure", "public", "raiserror", "read", "readtext",
    "reconfigure", "references", "replication", "restore", "restrict", "return", "revert", "revoke", "rollback",
    "rowcount", "rowguidcol", "rule", "save", "schema", "securityaudit", "select", "set", "setuser", "shutdown",
    "some", "statistics", "table", "tablesample", "textsize", "then", "to", "top", "tran", "transaction",
    "trigger", "truncate", "tsequal", "union", "unique", "unpivot", "update", "updatetext", "use", "using",
    "values", "varying", "view", "waitfor", "when", "where", "while", "with", "within", "writetext",
};

// A set of lower-case ASCII words that a name is looked up in without regard to case and
// without allocating: the name is lowered into a buffer of its own first.
class WordSet
{
public:
    template <size_t N>
    explicit WordSet(const char *const (&words)[N])
    {
        m_words.reserve(N);
        for (const char *word : words)
            m_words.insert(std::string_view(word));
    }

    bool contains(QStringView name) const
    {
        char lowered[32];
        if (name.size() > qsizetype(sizeof lowered))
            return false;
        for (qsizetype i = 0; i < name.size(); ++i) {
            const char16_t c = name[i].unicode();
            if (c >= 0x80)
                return false; // every word of the set is ASCII
            lowered[i] = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
        }
        return m_words.count(std::string_view(lowered, size_t(name.size()))) > 0;
    }

private:
    std::unordered_set<std::string_view> m_words;
};

const QHash<QString, BuiltinFunction> &answered()
{
    static const QHash<QString, BuiltinFunction> functions = [] {
        QHash<QString, BuiltinFunction> byName;
        for (const BuiltinFunction &function : Answered)
            byName.insert(QString::fromLatin1(function.name), function);
        return byName;
    }();
    return functions;
}

const WordSet &unanswered()
{
    static const WordSet names(Unanswered);
    return names;
}

} // namespace

void TsqlBuiltinFunctions::checkCall(const QString &name, qsizetype argumentCount)
{
    const QString key = name.toLower();
    const auto found = answered().constFind(key);
    if (found == answered().constEnd()) {
        if (unanswered().contains(key))
            failAdapter(QStringLiteral("The function %1 is not supported on the embedded engine").arg(name));
        failAdapter(QStringLiteral("'%1' is not a recognized built-in function name.").arg(name));
    }
    if (argumentCount < found->minArguments || (found->maxArguments != AnyCount && argumentCount > found->maxArguments))
        failAdapter(argumentCountMessage(name));
}

QString TsqlBuiltinFunctions::argumentCountMessage(const QString &name)
{
    const QString key = name.toLower();
    const auto found = answered().constFind(key);
    if (found == answered().constEnd())
        return QString();
    if (found->maxArguments == AnyCount)
        return QStringLiteral("The %1 function requires at least %2 arguments.").arg(key).arg(found->minArguments);
    if (found->minArguments == found->maxArguments)
        return QStringLiteral("The %1 function requires %2 argument(s).").arg(key).arg(found->minArguments);
    return QStringLiteral("The %1 function requires %2 to %3 arguments.").arg(key).arg(found->minArguments).arg(found->maxArguments);
}

bool TsqlBuiltinFunctions::isTypeName(QStringView name)
{
    static const WordSet names(TypeNames);
    return names.contains(name);
}

bool TsqlBuiltinFunctions::isReservedKeyword(QStringView name)
{
    static const WordSet names(Keywords);
    return names.contains(name);
}

} // namespace db
