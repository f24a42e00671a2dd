/*
 * Builds the data that tests of the special item and goods lists start from, and reads those lists
 * back for their checks. SetUp leaves both special tables empty, so each test decides what is
 * listed. The readers query the tables directly, so a test can compare what is stored with what a
 * window shows.
 */
#pragma once

#include "support/GiftPickersFixture.h"

#include "db/Schema.h"
#include "statistics/SpecialItemLists.h"

// The venue database in the demo venue's server language, its business date 2017-03-13 (a
// Monday), the special item tables made as the analyses make them, items of two types and a
// few goods in a category tree.
class SpecialListsFixture : public GiftPickersFixture
{
protected:
    // The base set-up must come first, then the category before the item types that refer to it,
    // and the types before their items.
    void SetUp() override
    {
        GiftPickersFixture::SetUp();
        exec(QStringLiteral("Insert Into Ok_SysPara (SP_Name, SP_Value) Values (N'系统日期', '2017-03-13')"));
        exec(specials::createSpecialFoodTableSql());
        exec(specials::createSpecialGoodsTableSql());
        addCategory(1, QStringLiteral("酒水"));
        addFoodType(QStringLiteral("01"), QStringLiteral("洋酒"), 1);
        addFoodType(QStringLiteral("02"), QStringLiteral("道具"), 1);
        addFood({QStringLiteral("X01"), QStringLiteral("芝华士"), QStringLiteral("01"), 680});
        addFood({QStringLiteral("X02"), QStringLiteral("轩尼诗"), QStringLiteral("01"), 1280});
        addFood({QStringLiteral("P01"), QStringLiteral("礼花"), QStringLiteral("02"), 88});
        // Category 0101 hangs under 01, with good 1 in the child and good 3 in the parent itself.
        // Picking the branch 01 should therefore give goods 1 and 3, but not good 2, which sits in
        // 02.
        exec(QStringLiteral("Insert Into CK_HuoPinLeiBie (HPLB_ID, HPLB_Name, HPLB_ShangJiBianMa, HPLB_BianMaDengJi) Values "
                            "('01', N'酒水', '', 1), ('0101', N'啤酒', '01', 2), ('02', N'礼品', '', 1)"));
        exec(QStringLiteral("Insert Into CK_HuoPin (HP_No, HP_Name, HPLB_ID, HP_PinPai, HP_DanWei, HP_GuiGe) Values "
                            "(1, N'百威', '0101', N'百威', N'箱', '24x330ml'), (2, N'公仔', '02', N'无', N'个', N'大'),"
                            " (3, N'红酒', '01', N'长城', N'瓶', '750ml')"));
    }

    QString connectionString() const override
    {
        return db::Schema::connectionStringFor(databaseFile(), QStringLiteral("简体中文"));
    }

    // The numbers on a list, sorted.
    QStringList foodsOnList(int type)
    {
        return column(QStringLiteral("Select SF_FoodNo From SpecialFood Where SF_FoodType=%1 Order By SF_FoodNo").arg(type));
    }
    QStringList goodsOnList(int type)
    {
        return column(QStringLiteral("Select SHP_HuoPinNo From SpecialHuoPin Where SHP_HuoPinType=%1 Order By SHP_HuoPinNo").arg(type));
    }
    // Returns the first column of every row as text, in the order of the query; no rows give an
    // empty list.
    QStringList column(const QString &sql)
    {
        QStringList out;
        const db::ResultSet rs = connection.query(sql);
        for (int row = 0; row < rs.rowCount(); ++row)
            out << rs.at(row, 0).toString();
        return out;
    }
};
