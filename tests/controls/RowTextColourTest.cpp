#include "ResultGridFixture.h"

#include "db/DatasetModel.h"

#include <QColor>

namespace {

class RowTextColourTest : public ResultGridFixture
{
protected:
    // The text colour of every row of one column, top to bottom ("" for the grid's own).
    QStringList rowColours(int column) const
    {
        QStringList colours;
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QVariant colour = grid->model()->data(grid->model()->index(row, column), Qt::ForegroundRole);
            colours << (colour.isValid() ? colour.value<QColor>().name() : QString());
        }
        return colours;
    }

    static controls::RowTextColour bigQuantitiesRed()
    {
        return {QStringLiteral("ShuLiang"), [](const QVariant &value) {
                    return value.isValid() && !value.isNull() && value.toDouble() > 10 ? QColor(Qt::red) : QColor();
                }};
    }
};

TEST_F(RowTextColourTest, EveryCellOfARowTakesTheColourItsFieldChooses)
{
    grid->setRowTextColour(bigQuantitiesRed());
    const QStringList expected{{}, QStringLiteral("#ff0000"), {}, {}}; // 5, 12, 9, NULL
    EXPECT_EQ(rowColours(Name), expected);
    EXPECT_EQ(rowColours(Amount), expected);
    EXPECT_EQ(rowColours(Direction), expected) << "a column without a field of the query is coloured too";
}

TEST_F(RowTextColourTest, TheRuleFollowsTheRowsThroughASortAndANewDataset)
{
    grid->setRowTextColour(bigQuantitiesRed());
    query->setSort(QStringLiteral("ShuLiang DESC"));
    EXPECT_EQ(grid->model()->displayText(0, Quantity), QStringLiteral("12.00"));
    EXPECT_EQ(rowColours(No).value(0), QStringLiteral("#ff0000"));

    db::Dataset other(&connection);
    other.setSql(QStringLiteral("Select DJ_No, HP_Name, ShuLiang From StockLines Where ShuLiang>10"));
    other.open();
    grid->setDataset(&other);
    EXPECT_EQ(rowColours(No), QStringList{QStringLiteral("#ff0000")});
    grid->setDataset(query.get());
}

TEST_F(RowTextColourTest, NoRuleOrARuleOnAMissingFieldLeavesTheGridsColour)
{
    EXPECT_EQ(rowColours(No), QStringList(4, QString()));
    grid->setRowTextColour({QStringLiteral("NoSuchField"), [](const QVariant &) { return QColor(Qt::red); }});
    EXPECT_EQ(rowColours(No), QStringList(4, QString()));
}

} // namespace
