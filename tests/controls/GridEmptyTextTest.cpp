#include "ResultGridFixture.h"

#include "controls/GridEmptyText.h"
#include "db/DatasetModel.h"

#include <QTableView>

namespace {
class GridEmptyTextTest : public ResultGridFixture
{
};
} // namespace

TEST_F(GridEmptyTextTest, ShowsWhileTheGridHasNoRows)
{
    controls::GridEmptyText empty(grid.get(), QStringLiteral("无消费明细"));
    EXPECT_EQ(empty.text(), QStringLiteral("无消费明细"));
    EXPECT_FALSE(empty.isShown());

    query->setFilter([](const db::Dataset &) { return false; });
    EXPECT_TRUE(empty.isShown());
    query->clearFilter();
    EXPECT_FALSE(empty.isShown());
    query->close();
    EXPECT_TRUE(empty.isShown());
    query->open(QStringLiteral("Select DJ_No, HP_Name, ShuLiang, JinE From StockLines Where DJ_No=2"));
    EXPECT_FALSE(empty.isShown());
}

TEST_F(GridEmptyTextTest, ACheckBoxColumnShowsANumberAsTicked)
{
    grid->setColumns({controls::GridColumn(QStringLiteral("DJ_No"), QStringLiteral("No")),
                      controls::GridColumn(QStringLiteral("ShuLiang"), QStringLiteral("有")).asCheckBox()});
    const QAbstractItemModel *model = grid->view()->model();
    EXPECT_EQ(model->data(model->index(0, 1), Qt::CheckStateRole), QVariant(Qt::Checked)); // 5
    EXPECT_EQ(model->data(model->index(3, 1), Qt::CheckStateRole), QVariant(Qt::Unchecked)); // NULL
    EXPECT_FALSE(model->data(model->index(0, 0), Qt::CheckStateRole).isValid());
}
