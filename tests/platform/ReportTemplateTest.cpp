#include "platform/report/ReportTemplate.h"
#include "platform/report/ReportValueFormat.h"

#include <QDate>
#include <gtest/gtest.h>

TEST(ReportTemplateTest, TextsSplitIntoLiteralsAndExpressions)
{
    ReportTemplate text;
    QString error;
    ASSERT_TRUE(text.compile(QStringLiteral("合计 [SUM(Lines.\"F_Price\")|0.00] 元, 共[COUNT(Lines)]笔 [rmUserName] [Lines.\"FD_Name\"] [PAGE#]/[TOTALPAGES] [LINE#] [a"),
                             &error))
        << error.toStdString();
    const QList<ReportExpression> &parts = text.parts();
    ASSERT_EQ(parts.size(), 15);
    EXPECT_EQ(parts[0].text, QStringLiteral("合计 "));
    EXPECT_EQ(parts[1].kind, ReportExpression::Sum);
    EXPECT_EQ(parts[1].dataset, QStringLiteral("Lines"));
    EXPECT_EQ(parts[1].field, QStringLiteral("F_Price"));
    EXPECT_EQ(parts[1].format, QStringLiteral("0.00"));
    EXPECT_EQ(parts[3].kind, ReportExpression::Count);
    EXPECT_EQ(parts[5].kind, ReportExpression::Variable);
    EXPECT_EQ(parts[5].text, QStringLiteral("rmUserName"));
    EXPECT_EQ(parts[7].kind, ReportExpression::Field);
    EXPECT_EQ(parts[7].field, QStringLiteral("FD_Name"));
    EXPECT_EQ(parts[9].kind, ReportExpression::PageNumber);
    EXPECT_EQ(parts[11].kind, ReportExpression::TotalPages);
    EXPECT_EQ(parts[13].kind, ReportExpression::LineNumber);
    EXPECT_EQ(parts[14].text, QStringLiteral(" [a")); // an unclosed bracket is text
    EXPECT_TRUE(text.usesTotalPages());
    EXPECT_EQ(text.singleExpression(), nullptr);

    ReportTemplate single;
    ASSERT_TRUE(single.compile(QStringLiteral("[Lines.\"A|B\"]"), &error));
    ASSERT_NE(single.singleExpression(), nullptr);
    EXPECT_EQ(single.singleExpression()->field, QStringLiteral("A|B"));
    EXPECT_TRUE(single.singleExpression()->format.isEmpty());
}

TEST(ReportTemplateTest, UnreadableExpressionsAreRefused)
{
    for (const char *text : {"[]", "[SUM(Lines)]", "[MAX(Lines.\"A\")]", "[Lines.]", "[a b]", "[COUNT()]"}) {
        ReportTemplate compiled;
        QString error;
        EXPECT_FALSE(compiled.compile(QString::fromUtf8(text), &error)) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
    }
}

// A whole number formats as a number whatever integer type holds it (the shared rule of
// db/NumberTypes.h); a character type held 7, not the text "\a".
TEST(ReportValueFormatTest, WholeNumbersOfEveryIntegerTypeFormatAsNumbers)
{
    const QVariant sevens[] = {QVariant::fromValue<short>(7), QVariant::fromValue<ushort>(7), QVariant::fromValue<long>(7),
                               QVariant::fromValue<ulong>(7), QVariant::fromValue<char>(7), QVariant::fromValue<signed char>(7),
                               QVariant::fromValue<uchar>(7), QVariant::fromValue<qulonglong>(7)};
    for (const QVariant &seven : sevens) {
        EXPECT_EQ(FormatReportValue(seven, QStringLiteral("0.00")), QStringLiteral("7.00")) << seven.typeName();
    }
}

TEST(ReportValueFormatTest, ValuesFormatAsTheLayoutAsks)
{
    const struct
    {
        QVariant value;
        const char *format;
        const char *expected;
    } cases[] = {
        {QVariant(), "0.00", ""},
        {1234.5, "", "1234.5"},
        {1500.0, "", "1500"},
        {1234.5, "0.00", "1234.50"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {-0.001, "0.00", "0.00"},
        {2.5, "0", "3"},
        {QStringLiteral("88.1"), "0.00", "88.10"},
        {QStringLiteral("abc"), "0.00", "abc"},
        {7, "", "7"},
        {true, "", "1"},
        {QDate(2026, 3, 9), "", "2026-03-09"},
        {QDate(2026, 3, 9), "yyyy年M月d日", "2026年3月9日"},
        {QStringLiteral("2026-03-09 21:05:00"), "hh:mm", "21:05"},
        {QStringLiteral("营业日报"), "", "营业日报"},
        {QByteArray("\x89PNG"), "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FormatReportValue(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
            << c.value.toString().toStdString() << " / " << c.format;
    }
}
