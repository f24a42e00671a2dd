#include "db/TsqlSchema.h"

namespace db {

namespace {
void asNumeric(const TsqlValueType &type, int &precision, int &scale);
} // namespace

TsqlValueType TsqlValueType::higher(TsqlValueType a, TsqlValueType b)
{
    if (a.kind == Unknown || b.kind == Unknown)
        return {};
    if (a.kind == Null)
        return b;
    if (b.kind == Null)
        return a;
    if ((a.kind == Numeric || b.kind == Numeric) && a.kind != Float && b.kind != Float && a.isNumber() && b.isNumber()) {
        // numeric meeting numeric, money or int keeps the larger scale and integral digits
        int p1, s1, p2, s2;
        asNumeric(a, p1, s1);
        asNumeric(b, p2, s2);
        const int scale = std::max(s1, s2);
        return {Numeric, scale, std::min(38, scale + std::max(p1 - s1, p2 - s2))};
    }
    if (a.kind == Text && b.kind == Text) // the longer text, unknown when either is
        return {Text, 0, 0, a.length < 0 || b.length < 0 ? -1 : std::max(a.length, b.length)};
    return a.kind >= b.kind ? a : b;
}

namespace {

// Precision and scale of a value meeting a numeric: int is numeric(10, 0) (an int constant
// numeric(its digits, 0)), money numeric(19, 4).
void asNumeric(const TsqlValueType &type, int &precision, int &scale)
{
    switch (type.kind) {
    case TsqlValueType::Numeric:
        precision = type.precision > 0 ? type.precision : 18;
        scale = type.scale;
        return;
    case TsqlValueType::Money:
        precision = 19;
        scale = 4;
        return;
    case TsqlValueType::Bit:
        precision = 1;
        scale = 0;
        return;
    default:
        precision = type.kind == TsqlValueType::Int && type.precision > 0 ? type.precision : 10;
        scale = 0;
        return;
    }
}

} // namespace

TsqlValueType TsqlValueType::arithmetic(TsqlValueType a, TsqlValueType b, char op)
{
    TsqlValueType result = higher(a, b);
    if (result.kind == Int)
        result.precision = 0; // a constant's digits stay with the constant
    if (result.kind != Numeric || !a.isNumber() || !b.isNumber())
        return result;
    int p1, s1, p2, s2;
    asNumeric(a, p1, s1);
    asNumeric(b, p2, s2);
    int p, s;
    switch (op) {
    case '*':
        s = s1 + s2;
        p = p1 + p2 + 1;
        break;
    case '/':
        s = std::max(6, s1 + p2 + 1);
        p = p1 - s1 + s2 + s;
        break;
    default: // + - %
        s = std::max(s1, s2);
        p = s + std::max(p1 - s1, p2 - s2) + 1;
        break;
    }
    if (p > 38) { // the integral digits are kept, the decimals give way down to 6
        s = std::max(std::min(s, 6), s - (p - 38));
        p = 38;
    }
    result.precision = p;
    result.scale = s;
    return result;
}

TsqlValueType TsqlValueType::fromDeclared(QStringView declared)
{
    const QString t = declared.trimmed().toString().toLower();
    auto startsWith = [&](const char *word) { return t.startsWith(QLatin1StringView(word)); };
    if (t.isEmpty())
        return {};
    if (t == u"bit" || t == u"boolean")
        return {Bit};
    if (t.contains(u"int"))
        return {Int};
    if (startsWith("money") || startsWith("smallmoney"))
        return {Money};
    if (startsWith("numeric") || startsWith("decimal")) {
        const qsizetype open = t.indexOf(u'(');
        const qsizetype comma = t.indexOf(u',');
        const int scale = comma > 0 ? t.mid(comma + 1).remove(u')').trimmed().toInt() : 0;
        const int precision = open > 0 ? t.mid(open + 1, (comma > 0 ? comma : t.indexOf(u')')) - open - 1).trimmed().toInt() : 18;
        return {Numeric, scale, precision};
    }
    if (startsWith("float") || startsWith("real") || startsWith("double"))
        return {Float};
    if (t == u"date")
        return {Date};
    if (startsWith("datetime") || startsWith("smalldatetime"))
        return {DateTime};
    if (t.contains(u"char") || t.contains(u"text") || t.contains(u"clob") || t == u"sysname") {
        TsqlValueType text{Text};
        const qsizetype open = t.indexOf(u'(');
        if (t.contains(u"char") && open > 0) {
            bool ok = false;
            const int length = t.mid(open + 1, t.indexOf(u')') - open - 1).trimmed().toInt(&ok);
            if (ok && length > 0)
                text.length = length;
        }
        return text;
    }
    return {};
}

void TsqlSchema::addColumn(const QString &table, const QString &column, const QString &declaredType)
{
    const TsqlValueType type = TsqlValueType::fromDeclared(declaredType);
    const QString name = column.toLower();
    m_tables[table.toLower()].insert(name, type);
    auto known = m_byColumn.find(name);
    if (known == m_byColumn.end())
        m_byColumn.insert(name, type);
    else if (known->kind != type.kind || known->scale != type.scale)
        *known = TsqlValueType();
    else if (known->length != type.length)
        known->length = -1; // alike but for the length: the length is not known
}

bool TsqlSchema::hasTable(QStringView table) const
{
    return m_tables.contains(table.toString().toLower());
}

TsqlValueType TsqlSchema::columnType(QStringView table, QStringView column) const
{
    const auto found = m_tables.constFind(table.toString().toLower());
    if (found == m_tables.constEnd())
        return {};
    return found->value(column.toString().toLower());
}

bool TsqlSchema::hasColumn(QStringView table, QStringView column) const
{
    const auto found = m_tables.constFind(table.toString().toLower());
    return found != m_tables.constEnd() && found->contains(column.toString().toLower());
}

bool TsqlSchema::hasColumnAnywhere(QStringView column) const
{
    return m_byColumn.contains(column.toString().toLower());
}

TsqlValueType TsqlSchema::uniqueColumnType(QStringView column) const
{
    return m_byColumn.value(column.toString().toLower());
}

} // namespace db
