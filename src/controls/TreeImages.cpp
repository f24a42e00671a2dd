#include "controls/TreeImages.h"

#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTreeWidgetItem>

namespace controls {

namespace {

const QColor kOutline(0x7a, 0x5c, 0x14);
const QColor kFolder(0xf2, 0xc9, 0x4c);
const QColor kFolderBack(0xd9, 0xa8, 0x2a);
const QColor kPaper(0xff, 0xff, 0xff);
const QColor kPaperLine(0x8a, 0x9b, 0xb8);

// Every picture is drawn on a 16 x 16 design grid and scaled to the size asked for.
using Drawing = void (*)(QPainter &painter);

void drawClosedFolder(QPainter &p)
{
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(kFolderBack);
    p.drawPath([] {
        QPainterPath tab;
        tab.moveTo(1.5, 4);
        tab.lineTo(1.5, 2.5);
        tab.lineTo(6, 2.5);
        tab.lineTo(7.5, 4);
        tab.closeSubpath();
        return tab;
    }());
    p.setBrush(kFolder);
    p.drawRect(QRectF(1.5, 4, 13, 9.5));
}

void drawSheet(QPainter &p)
{
    QPainterPath page;
    page.moveTo(3.5, 1.5);
    page.lineTo(10, 1.5);
    page.lineTo(12.5, 4);
    page.lineTo(12.5, 14.5);
    page.lineTo(3.5, 14.5);
    page.closeSubpath();
    p.setPen(QPen(kPaperLine.darker(140), 0.8));
    p.setBrush(kPaper);
    p.drawPath(page);
    p.setPen(QPen(kPaperLine, 1));
    for (qreal y : {6.0, 8.5, 11.0})
        p.drawLine(QPointF(5, y), QPointF(11, y));
}

void drawOpenFolder(QPainter &p)
{
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(kFolderBack);
    p.drawRect(QRectF(1.5, 3, 11, 10.5));
    QPainterPath front;
    front.moveTo(1.5, 13.5);
    front.lineTo(4, 7);
    front.lineTo(15, 7);
    front.lineTo(12.5, 13.5);
    front.closeSubpath();
    p.setBrush(kFolder.lighter(112));
    p.drawPath(front);
    // A tick: this node is the one chosen.
    p.setPen(QPen(QColor(0x1e, 0x8c, 0x3a), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QList<QPointF>{{6.5, 10}, {8.3, 11.8}, {11.5, 8.2}});
}

void drawCabinet(QPainter &p)
{
    p.setPen(QPen(QColor(0x4a, 0x55, 0x68), 0.8));
    p.setBrush(QColor(0xb8, 0xc4, 0xd6));
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    p.setBrush(QColor(0xe4, 0xea, 0xf2));
    for (qreal top : {2.5, 6.5, 10.5})
        p.drawRect(QRectF(3.5, top, 9, 3));
    p.setBrush(QColor(0x4a, 0x55, 0x68));
    for (qreal top : {3.6, 7.6, 11.6})
        p.drawRect(QRectF(7, top, 2, 0.9));
}

void drawPerson(QPainter &p)
{
    p.setPen(QPen(QColor(0x3b, 0x4a, 0x63), 0.8));
    p.setBrush(QColor(0xf0, 0xc8, 0xa0));
    p.drawEllipse(QRectF(5, 1.5, 6, 6));
    p.setBrush(QColor(0x4f, 0x7c, 0xc4));
    QPainterPath body;
    body.moveTo(2.5, 14.5);
    body.cubicTo(2.5, 9.5, 5, 8.5, 8, 8.5);
    body.cubicTo(11, 8.5, 13.5, 9.5, 13.5, 14.5);
    body.closeSubpath();
    p.drawPath(body);
}

QPixmap render(Drawing drawing, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    drawing(painter);
    return pixmap;
}

const QList<QIcon> &imageList()
{
    static const QList<QIcon> list = [] {
        QList<QIcon> icons;
        for (Drawing drawing : {&drawClosedFolder, &drawSheet, &drawOpenFolder, &drawCabinet, &drawPerson}) {
            QIcon icon;
            for (int size : {16, 24, 32})
                icon.addPixmap(render(drawing, size));
            icons << icon;
        }
        return icons;
    }();
    return list;
}

} // namespace

QIcon treeImage(int index)
{
    const QList<QIcon> &list = imageList();
    return index >= 0 && index < list.size() ? list[index] : QIcon();
}

void setTreeNodeImage(QTreeWidgetItem *node, int image, int selectedImage)
{
    QIcon icon = treeImage(image);
    if (selectedImage >= 0 && selectedImage != image) {
        const QIcon selected = treeImage(selectedImage);
        for (const QSize &size : selected.availableSizes())
            icon.addPixmap(selected.pixmap(size), QIcon::Selected);
    }
    node->setIcon(0, icon);
}

} // namespace controls
