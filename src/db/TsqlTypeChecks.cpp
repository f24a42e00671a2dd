#include "db/TsqlTypeChecks.h"

#include "db/DbError.h"

#include <limits>

namespace db {

namespace {

using L1 = QLatin1StringView;
using CheckedType = TsqlValueType;

// The name SQL Server's messages give a type; null for text and types not known.
const char *checkedTypeName(CheckedType type)
{
    switch (type.kind) {
    case CheckedType::Bit:
        return "bit";
    case CheckedType::Int:
        return "int";
    case CheckedType::Money:
        return "money";
    case CheckedType::Numeric:
        return "numeric";
    case CheckedType::Float:
        return "float";
    case CheckedType::Date:
        return "date";
    case CheckedType::DateTime:
        return "datetime";
    default:
        return nullptr;
    }
}

// name(nodes) as one call, the blank before it kept.
TsqlNodes wrappedInCall(const QString &name, TsqlNodes nodes)
{
    const bool space = !nodes.empty() && nodes.front().spaceBefore;
    if (!nodes.empty())
        nodes.front().spaceBefore = false;
    TsqlNodes wrapped;
    wrapped.push_back(TsqlNode::word(name, space));
    wrapped.push_back(TsqlNode::group(std::move(nodes)));
    return wrapped;
}

// Bytes SQL Server stores for a value of a fixed-size type (DATALENGTH); 0 for text and
// types not known, whose values count their own bytes.
int fixedDataLength(CheckedType type)
{
    switch (type.kind) {
    case CheckedType::Bit:
        return 1;
    case CheckedType::Int:
        return 4;
    case CheckedType::Money:
    case CheckedType::Float:
    case CheckedType::DateTime:
        return 8;
    case CheckedType::Date:
        return 3;
    case CheckedType::Numeric: {
        const int precision = type.precision > 0 ? type.precision : 18;
        return precision <= 9 ? 5 : precision <= 19 ? 9 : precision <= 28 ? 13 : 17;
    }
    default:
        return 0;
    }
}

[[noreturn]] void refuseIntegerOverflow()
{
    failAdapter(QStringLiteral("Arithmetic overflow error converting expression to data type int."));
}

std::optional<qint64> integerLiteral(const TsqlNode &node)
{
    if (node.kind != TsqlNode::Number)
        return std::nullopt;
    bool ok = false;
    const qint64 value = node.text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

void TsqlTypeChecks::checkCall(TsqlNodes &call, TsqlValueType &type, std::span<const TsqlValueType> argumentTypes)
{
    if (call.size() != 2 || call[1].kind != TsqlNode::Group)
        return;
    const TsqlNode &name = call[0];
    auto argumentType = [&](size_t k) { return k < argumentTypes.size() ? argumentTypes[k] : CheckedType(); };
    if (name.is(L1("TSQL_SUBSTRING"))) {
        if (const char *refused = checkedTypeName(argumentType(0)))
            failAdapter(QStringLiteral("Argument data type %1 is invalid for argument 1 of substring function.")
                            .arg(QLatin1StringView(refused)));
    } else if (name.is(L1("TSQL_TEXT"))) {
        if (const char *refused = checkedTypeName(argumentType(0)))
            failAdapter(QStringLiteral("Explicit conversion from data type %1 to text is not allowed.").arg(QLatin1StringView(refused)));
        type = {CheckedType::Text};
    } else if (name.is(L1("TSQL_DATALENGTH"))) {
        TsqlNodes &arguments = call[1].children;
        // a binary constant (X'…') counts its own bytes
        const bool binary = !arguments.empty() && arguments.front().kind == TsqlNode::Number && arguments.front().text.startsWith(u'X');
        if (const int size = fixedDataLength(argumentType(0)); size > 0 && !binary && !arguments.empty() && arguments.back().is(L1("NULL")))
            arguments.back() = TsqlNode::number(size, true);
        type = {CheckedType::Int};
    } else if (name.is(L1("SUM")) && type.kind == CheckedType::Int) {
        // SQL Server sums an int column into an int: a total beyond its range overflows.
        call = wrappedInCall(QStringLiteral("tsql_int_result"), std::move(call));
    }
}

void TsqlTypeChecks::checkAggregateOperand(const QString &function, const TsqlValueType &operand)
{
    const char *refused = operand.kind == CheckedType::Bit ? "bit" : operand.kind == CheckedType::Text ? "varchar" : nullptr;
    if (refused)
        failAdapter(QStringLiteral("Operand data type %1 is invalid for %2 operator.")
                        .arg(QLatin1StringView(refused), function.toLower()));
}

void TsqlTypeChecks::checkIntegerResult(TsqlNodes &expression, QChar op)
{
    // Two literals: SQL Server folds them, and so is the overflow found at once.
    if (expression.size() == 3 && expression[1].kind == TsqlNode::Symbol) {
        const auto left = integerLiteral(expression[0]);
        const auto right = integerLiteral(expression[2]);
        if (left && right) {
            const qint64 result = op == u'+' ? *left + *right : op == u'-' ? *left - *right : *left * *right;
            if (result < std::numeric_limits<qint32>::min() || result > std::numeric_limits<qint32>::max())
                refuseIntegerOverflow();
            return;
        }
    }
    expression = wrappedInCall(QStringLiteral("tsql_int_result"), std::move(expression));
}

bool TsqlTypeChecks::isBitwise(const TsqlNode &op)
{
    if (op.kind != TsqlNode::Symbol || op.text.size() != 1)
        return false;
    const char16_t c = op.text.front().unicode();
    return c == '&' || c == '|' || c == '^';
}

TsqlNodes TsqlTypeChecks::bitwise(TsqlNodes left, const TsqlNode &op, TsqlNodes right)
{
    const bool space = !left.empty() && left.front().spaceBefore;
    auto whole = [](TsqlNodes nodes, bool spaceBefore) {
        if (!nodes.empty())
            nodes.front().spaceBefore = false;
        return TsqlNode::group(std::move(nodes), spaceBefore);
    };
    TsqlNodes result;
    if (op.text == u"^") { // SQLite has no exclusive or
        result.push_back(TsqlNode::word(QStringLiteral("tsql_xor"), space));
        TsqlNodes arguments;
        arguments.push_back(whole(std::move(left), false));
        arguments.push_back(TsqlNode::symbol(QStringLiteral(",")));
        arguments.push_back(whole(std::move(right), true));
        result.push_back(TsqlNode::group(std::move(arguments)));
        return result;
    }
    // ((left) op (right)): one operand for what follows, which SQLite would bind first
    TsqlNodes operation;
    operation.push_back(whole(std::move(left), false));
    operation.push_back(TsqlNode::symbol(op.text, true));
    operation.push_back(whole(std::move(right), true));
    result.push_back(TsqlNode::group(std::move(operation), space));
    return result;
}

} // namespace db
