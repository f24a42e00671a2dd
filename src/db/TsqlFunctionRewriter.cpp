#include "db/TsqlFunctionRewriter.h"

#include "db/DbError.h"
#include "db/TsqlDateTime.h"

namespace db {

namespace {

using L1 = QLatin1StringView;

// T-SQL functions that only change their name.
struct Rename
{
    L1 tsql;
    L1 sqlite;
};

const Rename Renames[] = {
    {L1("ISNULL"), L1("ifnull")},
    {L1("GETDATE"), L1("tsql_getdate")},
    {L1("LEFT"), L1("tsql_left")},
    {L1("RIGHT"), L1("tsql_right")},
    {L1("LEN"), L1("tsql_len")},
    {L1("CHARINDEX"), L1("tsql_charindex")},
    {L1("REPLACE"), L1("tsql_replace")},
    {L1("SUBSTRING"), L1("tsql_substring")},
    {L1("YEAR"), L1("tsql_year")},
    {L1("MONTH"), L1("tsql_month")},
    {L1("DAY"), L1("tsql_day")},
    {L1("SPACE"), L1("tsql_space")},
    {L1("REPLICATE"), L1("tsql_replicate")},
    {L1("SCOPE_IDENTITY"), L1("tsql_identity")},
    {L1("ASCII"), L1("tsql_ascii")},
    {L1("CHAR"), L1("tsql_char_code")},
    {L1("NCHAR"), L1("tsql_nchar")},
    {L1("UNICODE"), L1("tsql_unicode")},
    {L1("LOWER"), L1("tsql_lower")},
    {L1("UPPER"), L1("tsql_upper")},
    {L1("CONCAT"), L1("tsql_concat")},
    {L1("CONCAT_WS"), L1("tsql_concat_ws")},
    {L1("REVERSE"), L1("tsql_reverse")},
    {L1("STUFF"), L1("tsql_stuff")},
    {L1("TRANSLATE"), L1("tsql_translate")},
    {L1("QUOTENAME"), L1("tsql_quotename")},
    {L1("STRING_ESCAPE"), L1("tsql_string_escape")},
    {L1("STR"), L1("tsql_str")},
    {L1("PATINDEX"), L1("tsql_patindex")},
    {L1("SOUNDEX"), L1("tsql_soundex")},
    {L1("DIFFERENCE"), L1("tsql_difference")},
};

// T-SQL functions with a date-part word as their first argument.
const Rename DatePartFunctions[] = {
    {L1("DATEADD"), L1("tsql_dateadd")},
    {L1("DATEDIFF"), L1("tsql_datediff")},
    {L1("DATEPART"), L1("tsql_datepart")},
    {L1("DATENAME"), L1("tsql_datename")},
};

// SQL Server's system types the embedded engine has no conversion to.
const L1 UnansweredTypes[] = {
    L1("binary"), L1("varbinary"), L1("image"), L1("xml"), L1("uniqueidentifier"), L1("sql_variant"),
    L1("timestamp"), L1("rowversion"), L1("datetimeoffset"), L1("hierarchyid"), L1("geography"), L1("geometry"),
};

// A conversion to a type CONVERT or CAST cannot make here: SQL Server's own refusal of a name
// that is no type (Msg 243), or a refusal by name of a type the embedded engine lacks.
[[noreturn]] void refuseConversionType(L1 verb, const TsqlNodes &typeNodes)
{
    const QString written = TsqlTree::write(typeNodes).trimmed();
    if (!typeNodes.empty() && typeNodes[0].isName()) {
        bool known = false;
        for (L1 type : UnansweredTypes)
            known = known || typeNodes[0].text.compare(type, Qt::CaseInsensitive) == 0;
        if (!known && !TsqlType::parse(singleNode(typeNodes[0])))
            failAdapter(QStringLiteral("Type %1 is not a defined system type.").arg(typeNodes[0].text));
    }
    failAdapter(QStringLiteral("%1 to %2 is not supported on the embedded engine").arg(verb, written));
}

TsqlNode word(L1 text, bool spaceBefore = false)
{
    return TsqlNode::word(QString(text), spaceBefore);
}

// The digits of a whole-number node.
std::optional<qint64> wholeNumber(const TsqlNodes &nodes)
{
    if (nodes.size() != 1 || nodes[0].kind != TsqlNode::Number)
        return std::nullopt;
    bool ok = false;
    const qint64 value = nodes[0].text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Decimals a value shows when turned into text: those of a numeric or money conversion
// just inside, or of a decimal literal; -1 when not known.
int textScaleOf(const TsqlNodes &value)
{
    if (value.size() == 1 && value[0].kind == TsqlNode::Number) {
        const QString &text = value[0].text;
        const qsizetype dot = text.indexOf(u'.');
        if (dot >= 0 && !text.contains(u'e', Qt::CaseInsensitive))
            return int(text.size() - dot - 1);
        return -1;
    }
    if (value.size() != 2 || value[1].kind != TsqlNode::Group)
        return -1;
    std::optional<TsqlType> inner;
    if (value[0].is(L1("CONVERT"))) {
        const auto args = TsqlTree::splitAtCommas(value[1].children);
        if (!args.empty())
            inner = TsqlType::parse(args[0]);
    } else if (value[0].is(L1("CAST"))) {
        const TsqlNodes &content = value[1].children;
        for (size_t i = content.size(); i-- > 0;) {
            if (content[i].is(L1("AS"))) {
                inner = TsqlType::parse(TsqlNodes(content.begin() + i + 1, content.end()));
                break;
            }
        }
    }
    return inner ? inner->textScale : -1;
}

// The call of the registered conversion function for `type`.
void writeConversion(TsqlNode &name, TsqlNode &arguments, const TsqlType &type, TsqlNodes value, TsqlNodes style)
{
    if (style.empty())
        style = singleNode(word(L1("NULL")));
    std::vector<TsqlNodes> args;
    switch (type.kind) {
    case TsqlType::Text:
    case TsqlType::Char: {
        if (type.largeObject) { // text and ntext take text alone, as it is
            name.text = QStringLiteral("tsql_text");
            args = {std::move(value)};
            break;
        }
        const int scale = textScaleOf(value);
        name.text = type.kind == TsqlType::Text ? (type.national ? QStringLiteral("tsql_nvarchar") : QStringLiteral("tsql_varchar"))
                                                : (type.national ? QStringLiteral("tsql_nchar") : QStringLiteral("tsql_char"));
        args = {std::move(value), std::move(style), singleNode(TsqlNode::number(type.length)), singleNode(TsqlNode::number(scale))};
        break;
    }
    case TsqlType::Int:
        name.text = QStringLiteral("tsql_int");
        args = {std::move(value)};
        if (type.big) {
            // bigint: the same conversion, but no int the type pass would hold to int's range
            TsqlNodes converted;
            converted.push_back(TsqlNode::word(name.text, false));
            converted.push_back(TsqlNode::group(TsqlTree::joinWithCommas(std::move(args))));
            converted.push_back(TsqlNode::word(QStringLiteral("AS")));
            converted.push_back(TsqlNode::word(QStringLiteral("INTEGER")));
            name.text = QStringLiteral("CAST");
            arguments.children = std::move(converted);
            return;
        }
        break;
    case TsqlType::Numeric:
        if (type.money) {
            name.text = QStringLiteral("tsql_money");
            args = {std::move(value)};
        } else {
            name.text = QStringLiteral("tsql_numeric");
            args = {std::move(value), singleNode(TsqlNode::number(type.scale)), singleNode(TsqlNode::number(type.precision))};
        }
        break;
    case TsqlType::Float:
        name.text = QStringLiteral("tsql_float");
        args = {std::move(value)};
        break;
    case TsqlType::Bit:
        name.text = QStringLiteral("tsql_bit");
        args = {std::move(value)};
        break;
    case TsqlType::DateTime:
    case TsqlType::Date:
    case TsqlType::Time:
        name.text = type.kind == TsqlType::DateTime ? QStringLiteral("tsql_datetime")
            : type.kind == TsqlType::Date           ? QStringLiteral("tsql_date")
                                                    : QStringLiteral("tsql_time");
        args = {std::move(value), std::move(style)};
        break;
    }
    for (size_t i = 1; i < args.size(); ++i)
        args[i].front().spaceBefore = true;
    arguments.children = TsqlTree::joinWithCommas(std::move(args));
}

void rewriteConvert(TsqlNode &name, TsqlNode &arguments)
{
    std::vector<TsqlNodes> args = TsqlTree::splitAtCommas(arguments.children);
    if (args.size() < 2 || args.size() > 3)
        failAdapter(QStringLiteral("CONVERT takes a type, a value and an optional style"));
    const auto type = TsqlType::parse(args[0]);
    if (!type)
        refuseConversionType(L1("CONVERT"), args[0]);
    TsqlNodes style;
    if (args.size() == 3) {
        style = std::move(args[2]);
        if (const auto number = wholeNumber(style); number && (*number == 130 || *number == 131))
            failAdapter(QStringLiteral("CONVERT style %1 (Hijri dates) is not supported on the embedded engine").arg(*number));
        if (const auto number = wholeNumber(style); number && *number != 0 && !TsqlDateTime{}.format(int(*number)))
            failAdapter(TsqlDateTime::invalidStyleMessage(int(*number), type->kind == TsqlType::Text || type->kind == TsqlType::Char));
    }
    writeConversion(name, arguments, *type, std::move(args[1]), std::move(style));
}

void rewriteCast(TsqlNode &name, TsqlNode &arguments)
{
    TsqlNodes &content = arguments.children;
    for (size_t i = content.size(); i-- > 0;) {
        if (!content[i].is(L1("AS")))
            continue;
        const TsqlNodes typeNodes(content.begin() + i + 1, content.end());
        const auto type = TsqlType::parse(typeNodes);
        if (!type)
            refuseConversionType(L1("CAST"), typeNodes);
        TsqlNodes value(content.begin(), content.begin() + i);
        writeConversion(name, arguments, *type, std::move(value), {});
        return;
    }
    failAdapter(QStringLiteral("CAST without AS <type>"));
}

void rewriteDatePartFunction(TsqlNode &name, TsqlNode &arguments, L1 tsqlName, L1 sqliteName)
{
    std::vector<TsqlNodes> args = TsqlTree::splitAtCommas(arguments.children);
    // SQL Server's Msg 1023 for what is no word, Msg 155 for a word that names no part
    const QString function = QString(tsqlName).toLower();
    if (args.empty() || args[0].size() != 1 || !args[0][0].isName())
        failAdapter(QStringLiteral("Invalid parameter 1 specified for %1.").arg(function));
    const auto part = TsqlDateMath::partFromWord(args[0][0].text);
    if (!part)
        failAdapter(QStringLiteral("'%1' is not a recognized %2 option.").arg(args[0][0].text, function));
    args[0] = singleNode(TsqlNode::string(QString(TsqlDateMath::partName(*part))));
    name.text = sqliteName;
    arguments.children = TsqlTree::joinWithCommas(std::move(args));
}

// object_id('[dbo].[Name]'[, 'U']) becomes a sub-query on the sysobjects view.
TsqlNode objectIdQuery(const TsqlNode &arguments)
{
    const std::vector<TsqlNodes> args = TsqlTree::splitAtCommas(arguments.children);
    if (args.empty() || args.size() > 2 || args[0].size() != 1 || args[0][0].kind != TsqlNode::String)
        failAdapter(QStringLiteral("object_id needs the object's name as a literal"));
    QString objectName = args[0][0].text.section(u'.', -1).trimmed();
    if (objectName.startsWith(u'[') && objectName.endsWith(u']'))
        objectName = objectName.mid(1, objectName.size() - 2);
    QString sql = QStringLiteral("SELECT id FROM sysobjects WHERE name = ");
    TsqlTree::write(singleNode(TsqlNode::string(objectName)), sql);
    if (args.size() == 2) {
        if (args[1].size() != 1 || args[1][0].kind != TsqlNode::String)
            failAdapter(QStringLiteral("object_id needs the object type as a literal"));
        sql += QStringLiteral(" AND xtype = ");
        TsqlTree::write(singleNode(TsqlNode::string(args[1][0].text.trimmed())), sql);
    }
    return TsqlNode::group(TsqlTree::parse(sql));
}

// Replaces the call at level[index] (name and argument group) by `nodes`, in place: the
// expression rewriter goes on over them as over the rest of the level.
void replaceCall(TsqlNodes &level, size_t index, TsqlNodes nodes)
{
    if (!nodes.empty())
        nodes.front().spaceBefore = level[index].spaceBefore;
    level.erase(level.begin() + index, level.begin() + index + 2);
    level.insert(level.begin() + index, std::make_move_iterator(nodes.begin()), std::make_move_iterator(nodes.end()));
}

void appendSpaced(TsqlNodes &to, TsqlNodes nodes)
{
    if (!nodes.empty())
        nodes.front().spaceBefore = true;
    to.insert(to.end(), std::make_move_iterator(nodes.begin()), std::make_move_iterator(nodes.end()));
}

// IIF(condition, a, b) is CASE WHEN condition THEN a ELSE b END, as its reference page
// defines it; CHOOSE(i, a, b, …) is CASE i WHEN 1 THEN a WHEN 2 THEN b … END with i converted
// to int (NULL past the last value); NULLIF(a, b) is CASE WHEN a = b THEN NULL ELSE a END.
// Their comparisons and result types are then those of CASE: by the collation, and by the
// types' precedence.
TsqlNodes caseOfCall(const TsqlNode &name, const TsqlNode &arguments)
{
    std::vector<TsqlNodes> args = TsqlTree::splitAtCommas(arguments.children);
    TsqlNodes out;
    out.push_back(word(L1("CASE")));
    if (name.is(L1("IIF"))) {
        out.push_back(word(L1("WHEN"), true));
        appendSpaced(out, std::move(args[0]));
        out.push_back(word(L1("THEN"), true));
        appendSpaced(out, std::move(args[1]));
        out.push_back(word(L1("ELSE"), true));
        appendSpaced(out, std::move(args[2]));
    } else if (name.is(L1("NULLIF"))) {
        out.push_back(word(L1("WHEN"), true));
        appendSpaced(out, args[0]);
        out.push_back(TsqlNode::symbol(QStringLiteral("="), true));
        appendSpaced(out, std::move(args[1]));
        out.push_back(word(L1("THEN"), true));
        out.push_back(word(L1("NULL"), true));
        out.push_back(word(L1("ELSE"), true));
        appendSpaced(out, std::move(args[0]));
    } else { // CHOOSE
        TsqlNodes index;
        index.push_back(word(L1("CONVERT"), true));
        TsqlNodes converted;
        converted.push_back(word(L1("int"), false));
        converted.push_back(TsqlNode::symbol(QStringLiteral(",")));
        appendSpaced(converted, std::move(args[0]));
        index.push_back(TsqlNode::group(std::move(converted)));
        appendSpaced(out, std::move(index));
        for (size_t k = 1; k < args.size(); ++k) {
            out.push_back(word(L1("WHEN"), true));
            out.push_back(TsqlNode::number(qint64(k), true));
            out.push_back(word(L1("THEN"), true));
            appendSpaced(out, std::move(args[k]));
        }
    }
    out.push_back(word(L1("END"), true));
    return out;
}

// TRIM([LEADING | TRAILING | BOTH] characters FROM x) is SQLite's ltrim, rtrim or trim(x,
// characters).
void rewriteTrimFrom(TsqlNode &name, TsqlNode &arguments)
{
    TsqlNodes &content = arguments.children;
    for (size_t i = 0; i < content.size(); ++i) {
        if (!content[i].is(L1("FROM")))
            continue;
        size_t first = 0;
        if (!content.empty() && content[0].isAnyOf({L1("LEADING"), L1("TRAILING"), L1("BOTH")})) {
            name.text = content[0].is(L1("LEADING")) ? QStringLiteral("ltrim")
                : content[0].is(L1("TRAILING"))      ? QStringLiteral("rtrim")
                                                     : QStringLiteral("trim");
            first = 1;
        }
        TsqlNodes characters(content.begin() + first, content.begin() + i);
        TsqlNodes text(content.begin() + i + 1, content.end());
        if (characters.empty() || text.empty())
            failAdapter(QStringLiteral("Incorrect syntax near 'FROM'."));
        text.front().spaceBefore = false;
        std::vector<TsqlNodes> args;
        args.push_back(std::move(text));
        args.push_back(std::move(characters));
        args[1].front().spaceBefore = true;
        content = TsqlTree::joinWithCommas(std::move(args));
        return;
    }
}

} // namespace

std::optional<TsqlType> TsqlType::parse(const TsqlNodes &nodes)
{
    if (nodes.empty() || nodes.size() > 2 || !nodes[0].isName() || (nodes.size() == 2 && nodes[1].kind != TsqlNode::Group))
        return std::nullopt;
    const QString &name = nodes[0].text;
    std::vector<TsqlNodes> sizes;
    if (nodes.size() == 2)
        sizes = TsqlTree::splitAtCommas(nodes[1].children);
    auto is = [&](L1 word) { return name.compare(word, Qt::CaseInsensitive) == 0; };
    TsqlType type;
    if (is(L1("varchar")) || is(L1("nvarchar")) || is(L1("char")) || is(L1("nchar")) || is(L1("text"))
        || is(L1("ntext")) || is(L1("sysname"))) {
        type.kind = (is(L1("char")) || is(L1("nchar"))) ? Char : Text;
        type.national = is(L1("nvarchar")) || is(L1("nchar"));
        if (is(L1("text")) || is(L1("ntext"))) {
            type.length = -1;
            type.largeObject = true;
        }
        if (sizes.size() == 1) {
            if (sizes[0].size() == 1 && sizes[0][0].is(L1("MAX")))
                type.length = -1;
            else if (const auto n = wholeNumber(sizes[0]))
                type.length = *n;
            else
                return std::nullopt;
        } else if (!sizes.empty()) {
            return std::nullopt;
        }
        return type;
    }
    if (!sizes.empty() && !(is(L1("numeric")) || is(L1("decimal")) || is(L1("dec")) || is(L1("float"))
                            || is(L1("datetime2")) || is(L1("time"))))
        return std::nullopt;
    if (is(L1("int")) || is(L1("integer")) || is(L1("bigint")) || is(L1("smallint")) || is(L1("tinyint"))) {
        type.kind = Int;
        type.big = is(L1("bigint"));
    } else if (is(L1("numeric")) || is(L1("decimal")) || is(L1("dec"))) {
        type.kind = Numeric;
        if (!sizes.empty()) {
            const auto precision = wholeNumber(sizes[0]);
            if (!precision || *precision < 1 || *precision > 38)
                return std::nullopt;
            type.precision = int(*precision);
        }
        if (sizes.size() == 2) {
            const auto scale = wholeNumber(sizes[1]);
            if (!scale || *scale > type.precision)
                return std::nullopt;
            type.scale = int(*scale);
        }
        type.textScale = type.scale;
    } else if (is(L1("money")) || is(L1("smallmoney"))) {
        type.kind = Numeric;
        type.scale = 4;
        type.textScale = 2;
        type.money = true;
    } else if (is(L1("float")) || is(L1("real"))) {
        type.kind = Float;
    } else if (is(L1("bit"))) {
        type.kind = Bit;
    } else if (is(L1("datetime")) || is(L1("smalldatetime")) || is(L1("datetime2"))) {
        type.kind = DateTime;
    } else if (is(L1("date"))) {
        type.kind = Date;
    } else if (is(L1("time"))) {
        type.kind = Time;
    } else {
        return std::nullopt;
    }
    return type;
}

void TsqlFunctionRewriter::rewriteCall(TsqlNodes &level, size_t index)
{
    TsqlNode &name = level[index];
    TsqlNode &arguments = level[index + 1];
    if (name.kind != TsqlNode::Word)
        return;
    for (const Rename &rename : Renames) {
        if (name.is(rename.tsql)) {
            name.text = rename.sqlite;
            return;
        }
    }
    for (const Rename &function : DatePartFunctions) {
        if (name.is(function.tsql))
            return rewriteDatePartFunction(name, arguments, function.tsql, function.sqlite);
    }
    if (name.isAnyOf({L1("IIF"), L1("CHOOSE"), L1("NULLIF")}))
        return replaceCall(level, index, caseOfCall(name, arguments));
    if (name.is(L1("TRIM")))
        return rewriteTrimFrom(name, arguments);
    if (name.is(L1("STRING_AGG"))) {
        // SQLite's group_concat skips NULLs and gives NULL without a value, as STRING_AGG does;
        // it has no order within the group.
        if (index + 2 < level.size() && level[index + 2].is(L1("WITHIN")))
            failAdapter(QStringLiteral("STRING_AGG … WITHIN GROUP is not supported on the embedded engine"));
        name.text = QStringLiteral("group_concat");
        return;
    }
    if (name.is(L1("CONVERT")))
        return rewriteConvert(name, arguments);
    if (name.is(L1("CAST")))
        return rewriteCast(name, arguments);
    if (name.is(L1("ROUND"))) {
        name.text = QStringLiteral("tsql_round");
        return;
    }
    if (name.is(L1("DATALENGTH"))) {
        // The byte count of a value whose type is fixed comes with the call (the type pass
        // knows it); without one the value's own bytes count.
        // An N'…' literal is nvarchar: two bytes a UTF-16 unit.
        const TsqlNodes &value = arguments.children;
        TsqlNode size = value.size() == 1 && value[0].kind == TsqlNode::String && value[0].national
            ? TsqlNode::number(2 * value[0].text.size(), true)
            : TsqlNode::word(QStringLiteral("NULL"));
        name.text = QStringLiteral("tsql_datalength");
        arguments.children.push_back(TsqlNode::symbol(QStringLiteral(",")));
        arguments.children.push_back(std::move(size));
        return;
    }
    if (name.is(L1("OBJECT_ID"))) {
        TsqlNode query = objectIdQuery(arguments);
        query.spaceBefore = name.spaceBefore;
        level[index] = std::move(query);
        level.erase(level.begin() + index + 1);
        return;
    }
}

} // namespace db
