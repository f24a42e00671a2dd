#include "controls/GridFooterValues.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"

#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

using controls::GridColumn;

// A dataset whose amounts come as numbers, numeric text, other text and NULL, as the engines
// hand them over; the sum counts the numbers and the numeric text only.
class GridFooterValuesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        lines.defineFields({{QStringLiteral("Name"), db::FieldType::String, 20},
                            {QStringLiteral("Amount"), db::FieldType::Float, 0},
                            {QStringLiteral("Text"), db::FieldType::String, 20}});
        lines.createDataSet();
        const QVariantList amounts{12.5, QVariant(), 3.25, -0.75};
        const QVariantList texts{QStringLiteral("10.5"), QStringLiteral("abc"), QVariant(), QStringLiteral("2")};
        for (int row = 0; row < amounts.size(); ++row) {
            lines.append();
            lines.fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("line %1").arg(row));
            lines.fieldByName(QStringLiteral("Amount")).setValue(amounts[row]);
            lines.fieldByName(QStringLiteral("Text")).setValue(texts[row]);
            lines.post();
        }
    }

    static QList<GridColumn> columns()
    {
        return {GridColumn(QStringLiteral("Name")).withCount(QStringLiteral("0")),
                GridColumn(QStringLiteral("Amount")).withSum(QStringLiteral("0.00")),
                GridColumn(QStringLiteral("Text")).withSum(QStringLiteral("0.00")),
                GridColumn(QStringLiteral("Missing")).withSum(QStringLiteral("0.00"))};
    }

    db::Dataset lines;
};

TEST_F(GridFooterValuesTest, SumsCountNumbersAndNumericTextOfTheShownRows)
{
    db::DatasetModel model(&lines);
    model.setColumns({db::DatasetColumn(QStringLiteral("Name")), db::DatasetColumn(QStringLiteral("Amount")),
                      db::DatasetColumn(QStringLiteral("Text")), db::DatasetColumn(QStringLiteral("Missing"))});
    controls::GridFooterValues footer(&model);
    footer.setColumns(columns());
    EXPECT_EQ(footer.text(0), QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(footer.value(1), 15.0);
    EXPECT_DOUBLE_EQ(footer.value(2), 12.5);
    EXPECT_EQ(footer.text(3), QStringLiteral("0.00"));

    lines.setFilter([](const db::Dataset &row) { return row.fieldByName(QStringLiteral("Amount")).asFloat() > 0; });
    EXPECT_EQ(footer.text(0), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(footer.value(1), 15.75);
    EXPECT_DOUBLE_EQ(footer.value(2), 10.5);
}

// A model of another kind gives its values through the value role: the same sums.
TEST_F(GridFooterValuesTest, OtherModelsAreSummedThroughTheirValueRole)
{
    QStandardItemModel model(0, 3);
    for (int row = 0; row < lines.recordCount(); ++row) {
        QList<QStandardItem *> items;
        for (int column = 0; column < 3; ++column) {
            auto *item = new QStandardItem;
            item->setData(lines.valueAt(row, column), db::DatasetModel::ValueRole);
            items << item;
        }
        model.appendRow(items);
    }
    controls::GridFooterValues footer(&model);
    footer.setColumns(columns());
    EXPECT_EQ(footer.text(0), QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(footer.value(1), 15.0);
    EXPECT_DOUBLE_EQ(footer.value(2), 12.5);
    EXPECT_DOUBLE_EQ(footer.value(3), 0);
}

} // namespace
