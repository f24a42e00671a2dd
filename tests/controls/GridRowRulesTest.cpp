#include "ResultGridFixture.h"

#include "XlsxSheetReader.h"

#include "controls/ResultGridActions.h"
#include "controls/SaveFileName.h"
#include "db/DatasetModel.h"

#include <QColor>
#include <QTemporaryDir>

namespace {

class GridRowRulesTest : public ResultGridFixture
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

TEST_F(GridRowRulesTest, EveryCellOfARowTakesTheColourItsFieldChooses)
{
    grid->setRowTextColour(bigQuantitiesRed());
    const QStringList expected{{}, QStringLiteral("#ff0000"), {}, {}}; // 5, 12, 9, NULL
    EXPECT_EQ(rowColours(Name), expected);
    EXPECT_EQ(rowColours(Amount), expected);
    EXPECT_EQ(rowColours(Direction), expected) << "a column without a field of the query is coloured too";
}

TEST_F(GridRowRulesTest, TheRuleFollowsTheRowsThroughASortAndANewDataset)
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

TEST_F(GridRowRulesTest, NoRuleOrARuleOnAMissingFieldLeavesTheGridsColour)
{
    EXPECT_EQ(rowColours(No), QStringList(4, QString()));
    grid->setRowTextColour({QStringLiteral("NoSuchField"), [](const QVariant &) { return QColor(Qt::red); }});
    EXPECT_EQ(rowColours(No), QStringList(4, QString()));
}

// A column whose rule turns its number into a word: the grid, the copy and the Excel file show the
// word, the footer still sums the numbers of the other columns.
TEST_F(GridRowRulesTest, AColumnsDisplayTextRuleReplacesItsFormattedValueEverywhere)
{
    QList<controls::GridColumn> columns = grid->columns();
    columns[Quantity] = controls::GridColumn(QStringLiteral("ShuLiang"), QStringLiteral("数量"), QStringLiteral("0.00"))
                            .withDisplayText([](const QVariant &v) {
                                return v.isNull() ? QStringLiteral("无") : v.toDouble() > 10 ? QStringLiteral("多") : QStringLiteral("少");
                            });
    grid->setColumns(columns);
    EXPECT_EQ(columnTexts(Quantity), (QStringList{"少", "多", "少", "无"}));
    EXPECT_EQ(grid->model()->data(grid->model()->index(1, Quantity), Qt::DisplayRole).toString(), QStringLiteral("多"));
    EXPECT_EQ(grid->model()->data(grid->model()->index(1, Quantity), db::DatasetModel::ValueRole).toDouble(), 12.0)
        << "the stored value stays what it was";

    QTemporaryDir out;
    controls::SaveFileNameScope dialog([&out](QWidget *, const QString &) { return out.filePath(QStringLiteral("rules")); });
    GridEhExportToXls(grid.get());
    const QHash<QString, Cell> cells = readSheet(out.filePath(QStringLiteral("rules.xlsx")));
    EXPECT_EQ(cells.value("C2").type, QStringLiteral("s"));
    EXPECT_EQ(cells.value("C2").value, QStringLiteral("少"));
    EXPECT_EQ(cells.value("C3").value, QStringLiteral("多"));
}

} // namespace
