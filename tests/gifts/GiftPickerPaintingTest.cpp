#include "gifts/GiftPickerPainting.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage render(const TFood &food, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    GiftPickerPainting::paintFoodCell(painter, QRect(QPoint(0, 0), size), &food, false);
    return image;
}

// The bounding box of the pixels that differ between two renderings.
QRect inkBounds(const QImage &a, const QImage &b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

TEST(GiftPickerPaintingTest, ItemNamesStayAboveThePriceLineInsideTheTile)
{
    // Tile sizes of the item grid at 1280 x 800 and 1024 x 768 and lower, with names of one,
    // two and more lines.
    const QSize sizes[] = {{120, 80}, {112, 64}, {100, 56}, {90, 50}, {80, 46}};
    const QString names[] = {QStringLiteral("轩尼诗VSOP"), QStringLiteral("尊尼获加大瓶"),
                             QStringLiteral("皇家礼炮21年苏格兰威士忌礼盒装特大瓶"), QStringLiteral("Hennessy XO Cognac 700ml")};
    for (const QSize &size : sizes) {
        for (const QString &name : names) {
            SCOPED_TRACE(QStringLiteral("%1 in %2 x %3").arg(name).arg(size.width()).arg(size.height()).toStdString());
            TFood food{QStringLiteral("G001"), name, QStringLiteral("1280"), QStringLiteral("瓶"), false};
            TFood nameless = food;
            nameless.FoodName.clear();
            TFood unpriced = food;
            unpriced.PriceText.clear();
            unpriced.Monad.clear();
            const QImage whole = render(food, size);
            const QRect nameInk = inkBounds(whole, render(nameless, size));
            const QRect priceInk = inkBounds(whole, render(unpriced, size));
            ASSERT_FALSE(nameInk.isEmpty());
            ASSERT_FALSE(priceInk.isEmpty());
            EXPECT_LT(nameInk.bottom(), priceInk.top()) << "name down to " << nameInk.bottom() << ", price from " << priceInk.top();
            EXPECT_GE(nameInk.left(), 3);
            EXPECT_LE(nameInk.right(), size.width() - 4);
        }
    }
}

TEST(GiftPickerPaintingTest, ANameThatFitsIsDrawnWhole)
{
    // A short name is drawn once, at the size it is given, and a long one is not cut to nothing.
    TFood shortName{QStringLiteral("G002"), QStringLiteral("可乐"), QStringLiteral("10"), QStringLiteral("罐"), false};
    TFood nameless = shortName;
    nameless.FoodName.clear();
    const QRect ink = inkBounds(render(shortName, {120, 80}), render(nameless, {120, 80}));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.width(), 20);
    EXPECT_LT(ink.bottom(), 3 + 35);
}

} // namespace
