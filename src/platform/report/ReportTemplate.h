#pragma once

#include <QList>
#include <QString>

// One piece of a layout text: literal text, or a bracketed expression such as [rmUserName],
// [Lines."F_Price"|0.00], [SUM(Lines."F_Price")], [COUNT(Lines)] or [PAGE#].
struct ReportExpression
{
    enum Kind {
        Literal,
        Variable,
        Field,
        Sum,
        Count,
        PageNumber,
        TotalPages,
        LineNumber,
        Date,
        Time,
    };

    Kind kind = Literal;
    QString text;    // the literal text, or the variable's name
    QString dataset; // Field, Sum, Count
    QString field;   // Field, Sum
    QString format;  // display format after "|", empty for the default
};

// A layout text compiled once into its literal and expression pieces.
class ReportTemplate
{
public:
    // Compiles `text`; false with the reason in `error` for a bracketed expression that cannot
    // be read. A "[" without its "]" is literal text.
    bool compile(const QString &text, QString *error);

    const QList<ReportExpression> &parts() const { return m_parts; }
    bool isEmpty() const { return m_parts.isEmpty(); }
    // The one expression the whole text consists of, or null.
    const ReportExpression *singleExpression() const;
    bool usesTotalPages() const;

private:
    static bool parseExpression(const QString &inner, ReportExpression &out, QString *error);

    QList<ReportExpression> m_parts;
};
