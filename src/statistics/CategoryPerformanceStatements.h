#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The statements of the reservation performance by department category: the bills left
// ('O') on closed days of a range whose reserving clerk has a personnel file in a department of
// RS_BuMen, summed per category of that department (BM_FenLei, one empty-text category for
// none) and per person within a category, each with its share of the whole and of its category.
// Shares are percentages to two decimals; a share whose base is 0 or less is empty (NULL) rather
// than a figure of a made-up base, and no share can overflow its type.
namespace CategoryPerformanceStatements {

struct Range
{
    QDate begin;
    QDate end;
    // The summed amount: the bill's performance unless a caller sums another expression.
    QString amount = QStringLiteral("M.MT_TiChengJinE");
};

// A category as the category list gives it: its text and its amount (C).
struct Category
{
    QString text;
    double amount = 0;
};

// The total T of the range: one value, 0 without bills.
QString total(const Range &range);

// "N_部门分类_N", "N_业绩额_Y", "N_总业绩额百分比_N" per category, the largest amount first.
QString categories(const Range &range, double total);

// Per category (in the order given, numbered from 1 as buMenOrder) and reserving clerk:
// "N_部门分类_N", "N_订房人_N", buMenOrder, "N_业绩额_Y", "N_总业绩额百分比_N",
// "N_部门业绩额百分比_N", in category order, then the largest amount first. Without categories
// the statement gives the same columns and no row.
QString persons(const Range &range, double total, const QList<Category> &categories);

// `amount` written into a statement: a decimal text with "." whatever the locale.
QString decimalText(double amount);

} // namespace CategoryPerformanceStatements
