#include "controls/ResultGrid.h"
#include "controls/StatusTagDelegate.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "support/DatabaseFixture.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <memory>

namespace {

using controls::GridColumn;
using controls::StatusTag;
using controls::StatusTagDelegate;

const QColor kRed(255, 0, 0);
const QColor kSuspended(0, 255, 128);
const QColor kLeft(0, 128, 255);

// A staff list whose first column is the personnel status 0, 1, 2 (and 7, which has no word).
class StatusTagColumnTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        connection.executeNative(QStringLiteral("CREATE TABLE Staff (ZhuangTai int, XingMing text)"));
        connection.executeNative(QStringLiteral(
            "INSERT INTO Staff VALUES (0, '张三'), (1, '李四'), (2, '王五'), (7, '赵六')"));
        query = std::make_unique<db::Dataset>(&connection);
        query->setSql(QStringLiteral("Select ZhuangTai, XingMing From Staff"));
        query->open();
        grid = std::make_unique<controls::ResultGrid>();
        grid->setDataset(query.get());
        grid->setColumns({GridColumn(QStringLiteral("ZhuangTai"), QStringLiteral("状态")).asStatusTags(tags()),
                          GridColumn(QStringLiteral("XingMing"), QStringLiteral("艺名"))});
    }

    static QList<StatusTag> tags()
    {
        return {{QStringLiteral("0"), QStringLiteral("在职"), kRed},
                {QStringLiteral("1"), QStringLiteral("停职"), kSuspended},
                {QStringLiteral("2"), QStringLiteral("离职"), kLeft}};
    }

    // The status cell of `row` painted by the column's delegate on white.
    QImage paintCell(int row) const
    {
        QImage image(80, 22, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.font = grid->view()->font();
        option.state = QStyle::State_Enabled;
        grid->view()->itemDelegateForColumn(0)->paint(&painter, option, grid->model()->index(row, 0));
        return image;
    }

    // How many pixels of the image have exactly this colour.
    static int pixelsOf(const QImage &image, const QColor &colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<db::Dataset> query;
    std::unique_ptr<controls::ResultGrid> grid;
};

TEST_F(StatusTagColumnTest, EachStatusIsFramedAndWrittenInItsColour)
{
    ASSERT_NE(qobject_cast<StatusTagDelegate *>(grid->view()->itemDelegateForColumn(0)), nullptr);
    const QRect frame = StatusTagDelegate::frameRect(QRect(0, 0, 80, 22));
    EXPECT_EQ(frame, QRect(2, 1, 76, 20));
    const struct
    {
        int row;
        QColor colour;
    } cases[] = {{0, kRed}, {1, kSuspended}, {2, kLeft}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        const QImage image = paintCell(c.row);
        // The frame's straight edges, half way along each side.
        EXPECT_EQ(image.pixelColor(frame.left(), frame.center().y()), c.colour);
        EXPECT_EQ(image.pixelColor(frame.right(), frame.center().y()), c.colour);
        EXPECT_EQ(image.pixelColor(frame.center().x(), frame.top()), c.colour);
        EXPECT_EQ(image.pixelColor(frame.center().x(), frame.bottom()), c.colour);
        // The rounded corner leaves the cell's corner point blank.
        EXPECT_EQ(image.pixelColor(frame.topLeft()), QColor(Qt::white));
        // The word is drawn inside the frame in the same colour: more coloured pixels than the
        // frame's outline alone, and none of the other tags' colours.
        const int outline = 2 * (frame.width() + frame.height());
        EXPECT_GT(pixelsOf(image, c.colour), outline);
        for (const auto &other : cases) {
            if (other.row != c.row)
                EXPECT_EQ(pixelsOf(image, other.colour), 0);
        }
    }
}

TEST_F(StatusTagColumnTest, ValueWithoutTagIsPlainTextAndOtherColumnsKeepTheirDelegate)
{
    const QImage plain = paintCell(3);
    for (const QColor &colour : {kRed, kSuspended, kLeft})
        EXPECT_EQ(pixelsOf(plain, colour), 0);
    EXPECT_EQ(grid->model()->displayText(3, 0), QStringLiteral("7"));
    EXPECT_EQ(grid->view()->itemDelegateForColumn(1), nullptr);

    // Columns declared again without tags draw every cell plainly.
    grid->setColumns({GridColumn(QStringLiteral("ZhuangTai")), GridColumn(QStringLiteral("XingMing"))});
    EXPECT_EQ(grid->view()->itemDelegateForColumn(0), nullptr);
}

TEST_F(StatusTagColumnTest, TagsMatchTheCellTextWhenValueAndWordAreOne)
{
    const StatusTagDelegate words({{QStringLiteral("在职"), kRed}, {QStringLiteral("试用"), QColor(231, 153, 137)}});
    ASSERT_NE(words.tagOf(QStringLiteral("在职")), nullptr);
    EXPECT_EQ(words.tagOf(QStringLiteral("在职"))->colour, kRed);
    EXPECT_EQ(words.tagOf(QStringLiteral("试用 "))->word, QStringLiteral("试用")); // trailing blanks of a char column
    EXPECT_EQ(words.tagOf(QStringLiteral("离职")), nullptr);
    EXPECT_EQ(words.tagOf(QString()), nullptr);
}

} // namespace
