#pragma once

#include "db/DatasetModel.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <Qt>

#include <functional>

namespace controls {

// What the footer row shows under a column.
enum class FooterKind {
    None,  // an empty footer cell
    Sum,   // the sum of the column's values over the shown rows
    Count, // the number of shown rows
    Text,  // a fixed text
};

// The text colour of a grid's rows, chosen from one field of each row (an invalid colour: the
// grid's normal colour), e.g. the rows of returned goods in red.
struct RowTextColour
{
    QString field; // empty: no rule
    std::function<QColor(const QVariant &value)> colourOf;
};

// A word of a status column and its colour: a cell whose text is `value` shows `word` centred
// in a rounded frame, both drawn in `colour` (see StatusTagDelegate).
struct StatusTag
{
    StatusTag(const QString &word, const QColor &colour) : value(word), word(word), colour(colour) {}
    StatusTag(const QString &value, const QString &word, const QColor &colour) : value(value), word(word), colour(colour) {}

    QString value; // the cell's text as the model shows it
    QString word;  // the text drawn in the frame
    QColor colour;
};

// One column of a result grid as a window declares it: the field, its caption, display format,
// alignment and width, whether a click on its title sorts, and its footer cell.
struct GridColumn
{
    GridColumn() = default;
    GridColumn(const QString &field, const QString &caption = {}, const QString &format = {})
        : field(field), caption(caption), format(format)
    {
    }

    QString field;
    QString caption;              // the field name when empty
    QString format;               // numbers "0.00", "#,##0.00", "00000"; dates a Qt date format
    Qt::Alignment alignment = {}; // numbers right, the rest left when unset
    int width = 0;                // pixels; 0 leaves the grid's default width
    bool titleButton = true;      // a click on the title sorts by the column
    bool checkBox = false;        // a 0/1 value shown as a check box (flag fields always are)
    QList<StatusTag> statusTags;  // not empty: the cells are drawn as status tags

    FooterKind footerKind = FooterKind::None;
    QString footerFormat; // format of a sum or count; empty shows the plain number
    QString footerText;   // the text of a FooterKind::Text cell

    GridColumn &withWidth(int pixels)
    {
        width = pixels;
        return *this;
    }
    GridColumn &withAlignment(Qt::Alignment align)
    {
        alignment = align;
        return *this;
    }
    GridColumn &asCheckBox()
    {
        checkBox = true;
        return *this;
    }
    // The cells drawn as coloured status tags; a value without a tag is drawn as plain text.
    GridColumn &asStatusTags(const QList<StatusTag> &tags)
    {
        statusTags = tags;
        return *this;
    }
    GridColumn &withoutTitleSort()
    {
        titleButton = false;
        return *this;
    }
    GridColumn &withSum(const QString &format = {})
    {
        footerKind = FooterKind::Sum;
        footerFormat = format;
        return *this;
    }
    GridColumn &withCount(const QString &format = {})
    {
        footerKind = FooterKind::Count;
        footerFormat = format;
        return *this;
    }
    GridColumn &withFooterText(const QString &text)
    {
        footerKind = FooterKind::Text;
        footerText = text;
        return *this;
    }

    // The column as the dataset model shows it.
    db::DatasetColumn modelColumn() const
    {
        db::DatasetColumn column(field, caption, format);
        column.alignment = alignment;
        column.checkBox = checkBox;
        return column;
    }
};

} // namespace controls
