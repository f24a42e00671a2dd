#pragma once

#include "platform/report/ReportLayout.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QVariant>

// One object placed on a prepared page, with its final text. Positions are millimetres from
// the page's top-left corner.
struct PreparedItem
{
    ReportObject::Kind kind = ReportObject::Text;
    QRectF rect;
    QString text;
    QVariant value;  // the raw value when the text is a single field or sum, for the exports
    QString format;  // that value's display format
    QFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    int borders = 0;
    double penWidth = 0.2;
    QImage image;
};

struct PreparedPage
{
    QSizeF size; // millimetres
    QList<PreparedItem> items;
};

// A report run through its layout: the pages as they are shown, printed and exported.
struct PreparedReport
{
    QString name;
    QList<PreparedPage> pages;
};
