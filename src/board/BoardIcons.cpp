#include "board/BoardIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

QImage GlyphTile(const QString &glyph, const QColor &color, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box(0.5, 0.5, size - 1.0, size - 1.0);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, color.lighter(135));
    fill.setColorAt(1, color);
    painter.setPen(QPen(color.darker(140), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, size / 5.0, size / 5.0);
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("SimHei")});
    font.setPixelSize(qMax(8, size * 2 / 3));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, glyph);
    return image;
}

QImage DefaultBoardPicture(BoardPicture picture)
{
    switch (picture) {
    case BoardPicture::PleaseSettleCash:
        return GlyphTile(QStringLiteral("￥"), QColor(0x2E, 0x9E, 0x3E), kBoardPictureSize);
    case BoardPicture::Service:
        return GlyphTile(QStringLiteral("服"), QColor(0xF0, 0x8C, 0x1A), kBoardPictureSize);
    case BoardPicture::PleaseSettleCard:
        return GlyphTile(QStringLiteral("卡"), QColor(0x1F, 0x6F, 0xC8), kBoardPictureSize);
    case BoardPicture::Vip:
        return GlyphTile(QStringLiteral("V"), QColor(0xC8, 0x96, 0x12), kBoardPictureSize);
    case BoardPicture::TestRoom:
        return GlyphTile(QStringLiteral("试"), QColor(0x70, 0x78, 0x84), kBoardPictureSize);
    case BoardPicture::Birthday:
        return GlyphTile(QStringLiteral("寿"), QColor(0xE0, 0x4C, 0x8A), kBoardPictureSize);
    case BoardPicture::PreSettle:
        return GlyphTile(QStringLiteral("买"), QColor(0x7B, 0x4F, 0xB8), kBoardPictureSize);
    case BoardPicture::Locked:
        return GlyphTile(QStringLiteral("锁"), QColor(0x44, 0x44, 0x44), kBoardPictureSize);
    case BoardPicture::Banquet:
        return GlyphTile(QStringLiteral("宴"), QColor(0xC8, 0x28, 0x28), kBoardPictureSize);
    }
    return QImage();
}
