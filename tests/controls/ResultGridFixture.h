#pragma once

#include "controls/GridColumn.h"
#include "controls/ResultGrid.h"
#include "db/Dataset.h"
#include "support/DatabaseFixture.h"

#include <QStringList>
#include <memory>

// A result grid over a few stock-document lines, with the column kinds the query windows
// declare: a footer text, a count, sums with and without decimals, a date, a column without
// title button, a blob and a column that shows no field of the query.
class ResultGridFixture : public DatabaseFixture
{
protected:
    enum Column { No, Name, Quantity, Amount, Date, Note, Photo, Direction };

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        connection.executeNative(QStringLiteral(
            "CREATE TABLE StockLines (DJ_No int, HP_Name text COLLATE NOCASE, ShuLiang REAL, JinE REAL,"
            " DJ_DanJuRiQi date, DJ_BeiZhu text, Photo blob)"));
        connection.executeNative(QStringLiteral(
            "INSERT INTO StockLines VALUES (1, '青岛啤酒', 5, 45.5, '2024-03-02', '补货', NULL),"
            " (2, '百威啤酒', 12, 120.25, '2024-03-01', NULL, NULL),"
            " (3, '芝华士', 9, 1080, '2024-02-28', '退还', X'00FF'),"
            " (10, 'Absolut', NULL, 0.5, '2024-03-05', NULL, NULL)"));
        query = std::make_unique<db::Dataset>(&connection);
        query->setSql(QStringLiteral("Select DJ_No, HP_Name, ShuLiang, JinE, DJ_DanJuRiQi, DJ_BeiZhu, Photo From StockLines"));
        query->open();
        grid = std::make_unique<controls::ResultGrid>();
        grid->setDataset(query.get());
        grid->setColumns({
            controls::GridColumn(QStringLiteral("DJ_No"), QStringLiteral("No")).withFooterText(QStringLiteral("合计")),
            controls::GridColumn(QStringLiteral("HP_Name"), QStringLiteral("品名")).withCount().withWidth(120),
            controls::GridColumn(QStringLiteral("ShuLiang"), QStringLiteral("数量"), QStringLiteral("0.00")).withSum(QStringLiteral("0.00")),
            controls::GridColumn(QStringLiteral("JinE"), QStringLiteral("金额"), QStringLiteral("0.00")).withSum(QStringLiteral("0")),
            controls::GridColumn(QStringLiteral("DJ_DanJuRiQi"), QStringLiteral("单据日期"), QStringLiteral("yyyy-MM-dd")),
            controls::GridColumn(QStringLiteral("DJ_BeiZhu"), QStringLiteral("单据备注")).withoutTitleSort(),
            controls::GridColumn(QStringLiteral("Photo"), QStringLiteral("图片")),
            controls::GridColumn(QStringLiteral("FangXiang"), QStringLiteral("方向")),
        });
        grid->resize(900, 300);
    }

    // The texts of one column, top to bottom.
    QStringList columnTexts(int column) const
    {
        QStringList texts;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            texts << grid->model()->displayText(row, column);
        return texts;
    }

    std::unique_ptr<db::Dataset> query;
    std::unique_ptr<controls::ResultGrid> grid;
};
