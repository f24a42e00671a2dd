/*
 * Paints a type cell or a food cell into a given rectangle and chooses the colour of a selected
 * line. Both cell painters draw the same rounded frame first and put their text on top of it.
 * Nothing is stored between calls, but the painter's pen, brush and, after a type cell, its font
 * stay changed, so a caller that needs the old ones has to save them.
 */
#include "bills/GiftPickerPainting.h"

#include <QPainter>

namespace GiftPickerPainting {

namespace {

// The venue's colour values are Windows colours: 0x00BBGGRR.
QColor fromBgr(quint32 bgr)
{
    // The lowest byte is red: 807134 is 0x0C50DE and becomes red 222, green 80, blue 12.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

constexpr quint32 kFramePen = 7470961;
constexpr quint32 kHighlightBrush = 14597308;
constexpr quint32 kCellBrush = 15138790;
constexpr quint32 kCellText = 807134;
constexpr quint32 kEmptyCell = 15987699;
constexpr quint32 kPackageRow = 9416956;
constexpr quint32 kPackageChildRow = 11126259;
constexpr quint32 kGiftRow = 10944392;
constexpr quint32 kAutoGiftRow = 16753919;

constexpr int kFrameInset = 2;
constexpr int kFrameCorner = 5;
constexpr int kTypeFontSize = 15;
constexpr int kFoodFontSize = 11;
constexpr int kTextInset = 3;
constexpr int kNameHeight = 35;
constexpr int kPriceTop = 33;

void paintFrame(QPainter &painter, const QRect &rect, bool highlighted)
{
    // The white fill shows in the margin and outside the rounded corners, and covers whatever was
    // painted there before.
    painter.fillRect(rect, Qt::white);
    painter.setPen(fromBgr(kFramePen));
    painter.setBrush(fromBgr(highlighted ? kHighlightBrush : kCellBrush));
    painter.drawRoundedRect(rect.adjusted(kFrameInset, kFrameInset, -kFrameInset, -kFrameInset), kFrameCorner, kFrameCorner);
}

QFont boldFont(const QPainter &painter, int pointSize)
{
    QFont font = painter.font();
    font.setBold(true);
    font.setPointSize(pointSize);
    return font;
}

} // namespace

void paintTypeCell(QPainter &painter, const QRect &rect, const TFoodType *type, bool highlighted)
{
    paintFrame(painter, rect, highlighted);
    // A cell without a type keeps its empty frame, whereas a cell without a food gets a flat fill
    // and no frame.
    if (!type)
        return;
    painter.setFont(boldFont(painter, kTypeFontSize));
    painter.setPen(fromBgr(kCellText));
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, type->TypeName);
}

void paintFoodCell(QPainter &painter, const QRect &rect, const TFood *food, bool highlighted)
{
    if (!food) {
        painter.fillRect(rect, fromBgr(kEmptyCell));
        return;
    }
    paintFrame(painter, rect, highlighted);
    painter.setPen(fromBgr(kCellText));
    // Kept so that the price and unit return to the painter's own font after the bold name.
    const QFont plain = painter.font();
    painter.setFont(boldFont(painter, kFoodFontSize));
    const QRect nameBox(rect.left() + kTextInset, rect.top() + kTextInset, rect.width() - 2 * kTextInset, kNameHeight);
    painter.drawText(nameBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, food->FoodName);

    painter.setFont(plain);
    const QRect band(rect.left() + kTextInset, rect.top() + kPriceTop, rect.width() - 2 * kTextInset,
                     rect.height() - kPriceTop - kTextInset);
    // The band is halved without gap or overlap, an odd pixel going to the right half: a width of
    // 101 gives 50 and 51.
    QRect left = band;
    left.setRight(band.left() + band.width() / 2 - 1);
    QRect right = band;
    right.setLeft(left.right() + 1);
    painter.drawText(left, Qt::AlignLeft | Qt::AlignVCenter, food->PriceText);
    if (food->LimitToFree) {
        const QString notForSale = QStringLiteral("非卖品");
        painter.drawText(right, Qt::AlignRight | Qt::AlignBottom, notForSale);
        // The unit stands just left of the label, so neither covers the other.
        right.setRight(right.right() - painter.fontMetrics().horizontalAdvance(notForSale) - kTextInset);
    }
    painter.drawText(right, Qt::AlignRight | Qt::AlignVCenter, food->Monad);
}

// The gift test comes last, so a gift line inside a package takes the gift colour. `ifPackChild`
// counts only together with `ifPack`, and `autoFreed` only together with `giftLine`. A line that
// is neither gets an invalid QColor, which the caller can tell by isValid().
QColor chosenLineColor(bool ifPack, bool ifPackChild, bool giftLine, bool autoFreed)
{
    QColor color;
    if (ifPack)
        color = fromBgr(ifPackChild ? kPackageChildRow : kPackageRow);
    if (giftLine)
        color = fromBgr(autoFreed ? kAutoGiftRow : kGiftRow);
    return color;
}

} // namespace GiftPickerPainting
