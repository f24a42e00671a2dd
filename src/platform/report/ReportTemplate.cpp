#include "platform/report/ReportTemplate.h"

namespace {

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'#';
}

// Reads `Dataset."Field"` (or `Dataset.Field`) from the whole of `text`.
bool parseFieldReference(const QString &text, QString &dataset, QString &field)
{
    const int dot = text.indexOf(u'.');
    if (dot <= 0)
        return false;
    dataset = text.left(dot).trimmed();
    QString rest = text.mid(dot + 1).trimmed();
    if (rest.size() >= 2 && rest.startsWith(u'"') && rest.endsWith(u'"'))
        rest = rest.mid(1, rest.size() - 2);
    field = rest;
    if (dataset.isEmpty() || field.isEmpty())
        return false;
    for (QChar c : dataset) {
        if (!isIdentifierChar(c))
            return false;
    }
    return !field.contains(u'"');
}

// Splits "NAME(argument)" into its upper-case name and argument.
bool splitCall(const QString &text, QString &name, QString &argument)
{
    const int open = text.indexOf(u'(');
    if (open <= 0 || !text.endsWith(u')'))
        return false;
    name = text.left(open).trimmed().toUpper();
    argument = text.mid(open + 1, text.size() - open - 2).trimmed();
    return true;
}

} // namespace

bool ReportTemplate::compile(const QString &text, QString *error)
{
    m_parts.clear();
    QString literal;
    int pos = 0;
    while (pos < text.size()) {
        const int open = text.indexOf(u'[', pos);
        const int close = open < 0 ? -1 : text.indexOf(u']', open + 1);
        if (open < 0 || close < 0) {
            literal += text.mid(pos);
            break;
        }
        literal += text.mid(pos, open - pos);
        ReportExpression expression;
        if (!parseExpression(text.mid(open + 1, close - open - 1), expression, error))
            return false;
        if (!literal.isEmpty()) {
            m_parts.append({ReportExpression::Literal, literal, {}, {}, {}});
            literal.clear();
        }
        m_parts.append(expression);
        pos = close + 1;
    }
    if (!literal.isEmpty())
        m_parts.append({ReportExpression::Literal, literal, {}, {}, {}});
    return true;
}

const ReportExpression *ReportTemplate::singleExpression() const
{
    if (m_parts.size() != 1 || m_parts.front().kind == ReportExpression::Literal)
        return nullptr;
    return &m_parts.front();
}

bool ReportTemplate::usesTotalPages() const
{
    for (const ReportExpression &part : m_parts) {
        if (part.kind == ReportExpression::TotalPages)
            return true;
    }
    return false;
}

bool ReportTemplate::parseExpression(const QString &inner, ReportExpression &out, QString *error)
{
    auto fail = [&]() {
        if (error)
            *error = QStringLiteral("无法识别的表达式[%1]").arg(inner);
        return false;
    };

    QString body = inner;
    const int bar = inner.lastIndexOf(u'|');
    if (bar >= 0 && inner.indexOf(u'"', bar) < 0) {
        out.format = inner.mid(bar + 1).trimmed();
        body = inner.left(bar);
    }
    body = body.trimmed();
    if (body.isEmpty())
        return fail();

    QString name;
    QString argument;
    if (splitCall(body, name, argument)) {
        if (name == u"SUM" && parseFieldReference(argument, out.dataset, out.field)) {
            out.kind = ReportExpression::Sum;
            return true;
        }
        if (name == u"COUNT" && !argument.isEmpty()) {
            for (QChar c : argument) {
                if (!isIdentifierChar(c))
                    return fail();
            }
            out.kind = ReportExpression::Count;
            out.dataset = argument;
            return true;
        }
        return fail();
    }
    if (body.contains(u'.')) {
        if (!parseFieldReference(body, out.dataset, out.field))
            return fail();
        out.kind = ReportExpression::Field;
        return true;
    }
    for (QChar c : body) {
        if (!isIdentifierChar(c))
            return fail();
    }
    const QString upper = body.toUpper();
    if (upper == u"PAGE#")
        out.kind = ReportExpression::PageNumber;
    else if (upper == u"TOTALPAGES")
        out.kind = ReportExpression::TotalPages;
    else if (upper == u"LINE#")
        out.kind = ReportExpression::LineNumber;
    else if (upper == u"DATE")
        out.kind = ReportExpression::Date;
    else if (upper == u"TIME")
        out.kind = ReportExpression::Time;
    else
        out.kind = ReportExpression::Variable;
    out.text = body;
    return true;
}
