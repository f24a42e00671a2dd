#pragma once

#include "platform/report/ReportTemplate.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>

// Sides of a text object's frame.
enum ReportBorder {
    ReportBorderLeft = 0x1,
    ReportBorderTop = 0x2,
    ReportBorderRight = 0x4,
    ReportBorderBottom = 0x8,
    ReportBorderAll = 0xF,
};

// One object of a band: a text, a line, a frame or a picture. Positions are millimetres from
// the band's top-left corner, which sits on the page's left margin.
struct ReportObject
{
    enum Kind {
        Text,
        Line,
        Frame,
        Picture,
    };

    Kind kind = Text;
    QRectF rect;              // a line runs from the top-left to the bottom-right corner
    ReportTemplate content;   // the text, or the picture's source ([Query."FIELD"] or [rmXxx])
    QImage image;             // a picture held in the layout itself
    QFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    int borders = 0;          // ReportBorder flags of a text
    double penWidth = 0.2;    // millimetres
};

// A horizontal strip of the page printed as a whole.
struct ReportBand
{
    bool present = false;
    double height = 0; // millimetres
    QList<ReportObject> objects;
};

// A grouping of a data band's rows: a new group starts where `condition` changes.
struct ReportGroup
{
    ReportTemplate condition;
    ReportBand header;
    ReportBand footer;
};

// A data band printed once per row of the query named `dataset`, with its groups (outermost first).
struct ReportDataBand
{
    QString dataset;
    ReportBand row;
    QList<ReportGroup> groups;
};

// A query the layout runs itself on the report's connection; ":rmXxx" stands for a variable.
struct ReportQuery
{
    QString name;
    QString sql;
};

// A report layout: the page, its bands in printing order and its own queries.
struct ReportLayout
{
    QString name;
    QPageLayout page = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                   QPageLayout::Millimeter);
    ReportBand reportTitle;
    ReportBand pageHeader;
    QList<ReportDataBand> dataBands;
    ReportBand pageFooter;
    ReportBand summary;
    QList<ReportQuery> queries;

    bool isEmpty() const
    {
        return !reportTitle.present && !pageHeader.present && dataBands.isEmpty() && !pageFooter.present
               && !summary.present;
    }
};
