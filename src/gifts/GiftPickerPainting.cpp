#include "gifts/GiftPickerPainting.h"

#include "bills/BillLineColors.h"

#include <QFontInfo>
#include <QPainter>
#include <QTextLayout>

namespace GiftPickerPainting {

namespace {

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
constexpr int kSmallestFoodFontSize = 8;
constexpr int kTextInset = 3;
constexpr int kNameHeight = 35;
constexpr int kPriceTop = 33;

void paintFrame(QPainter &painter, const QRect &rect, bool highlighted)
{
    painter.fillRect(rect, Qt::white);
    painter.setPen(ColorFromBgr(kFramePen));
    painter.setBrush(ColorFromBgr(highlighted ? kHighlightBrush : kCellBrush));
    painter.drawRoundedRect(rect.adjusted(kFrameInset, kFrameInset, -kFrameInset, -kFrameInset), kFrameCorner, kFrameCorner);
}

QFont boldFont(const QPainter &painter, int pointSize)
{
    QFont font = painter.font();
    font.setBold(true);
    font.setPointSize(pointSize);
    return font;
}

// The item name, bold, word-wrapped in the box. Lines are set one em apart (the CJK fonts' own
// line spacing would push a second line into the price), and a name that does not fit is drawn
// smaller; one that still does not fit at the smallest size keeps the lines the box holds, the
// last of them cut with "…", so that no line runs out of the box.
void paintName(QPainter &painter, const QRect &box, const QString &name)
{
    if (box.height() <= 0 || box.width() <= 0)
        return;
    for (int pointSize = kFoodFontSize; pointSize >= kSmallestFoodFontSize; --pointSize) {
        const QFont font = boldFont(painter, pointSize);
        const int lineHeight = QFontInfo(font).pixelSize() + 1;
        QTextLayout layout(name, font, painter.device());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(box.width());
            line.setPosition(QPointF(0, lines * lineHeight));
            ++lines;
        }
        layout.endLayout();
        const int room = qMax(1, box.height() / lineHeight);
        if (lines > room && pointSize > kSmallestFoodFontSize)
            continue;
        painter.save();
        painter.setClipRect(box);
        painter.setFont(font);
        for (int i = 0; i < qMin(lines, room); ++i) {
            const QTextLine line = layout.lineAt(i);
            if (i == room - 1 && lines > room) {
                const QString rest = name.mid(line.textStart());
                const QRect last(box.left(), box.top() + i * lineHeight, box.width(), lineHeight);
                painter.drawText(last, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                                 QFontMetrics(font, painter.device()).elidedText(rest, Qt::ElideRight, box.width()));
            } else {
                line.draw(&painter, box.topLeft());
            }
        }
        painter.restore();
        return;
    }
}

} // namespace

void paintTypeCell(QPainter &painter, const QRect &rect, const TFoodType *type, bool highlighted)
{
    paintFrame(painter, rect, highlighted);
    if (!type)
        return;
    painter.setFont(boldFont(painter, kTypeFontSize));
    painter.setPen(ColorFromBgr(kCellText));
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, type->TypeName);
}

void paintFoodCell(QPainter &painter, const QRect &rect, const TFood *food, bool highlighted)
{
    if (!food) {
        painter.fillRect(rect, ColorFromBgr(kEmptyCell));
        return;
    }
    paintFrame(painter, rect, highlighted);
    painter.setPen(ColorFromBgr(kCellText));
    const QFont plain = painter.font();
    // The name's box ends above the price line's text, also in a cell too low for the whole box.
    const int priceTextTop = rect.bottom() - kTextInset - QFontMetrics(plain, painter.device()).height() + 1;
    const int nameTop = rect.top() + kTextInset;
    const QRect nameBox(rect.left() + kTextInset, nameTop, rect.width() - 2 * kTextInset,
                        qMin(kNameHeight, priceTextTop - nameTop));
    paintName(painter, nameBox, food->FoodName);

    painter.setFont(plain);
    const QRect band(rect.left() + kTextInset, rect.top() + kPriceTop, rect.width() - 2 * kTextInset,
                     rect.height() - kPriceTop - kTextInset);
    QRect left = band;
    left.setRight(band.left() + band.width() / 2 - 1);
    QRect right = band;
    right.setLeft(left.right() + 1);
    painter.drawText(left, Qt::AlignLeft | Qt::AlignBottom, food->PriceText);
    // A gift-only item's label takes the unit's place; the unit moves beside the price.
    if (food->LimitToFree)
        painter.drawText(right, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("非卖品"));
    painter.drawText(food->LimitToFree ? left : right, Qt::AlignRight | Qt::AlignBottom, food->Monad);
}

QColor chosenLineColor(bool ifPack, bool ifPackChild, bool giftLine, bool autoFreed)
{
    QColor color;
    if (ifPack)
        color = ColorFromBgr(ifPackChild ? kPackageChildRow : kPackageRow);
    if (giftLine)
        color = ColorFromBgr(autoFreed ? kAutoGiftRow : kGiftRow);
    return color;
}

} // namespace GiftPickerPainting
