#include "ManagerGiftFixture.h"

#include "db/SqlQuote.h"

#include <QTreeWidget>

void ManagerGiftFixture::SetUp()
{
    BillsFixture::SetUp();
    for (const auto &[code, name, level] : {std::tuple{"01", "营销部", 1}, std::tuple{"0101", "一组", 2},
                                            std::tuple{"0102", "二组", 2}, std::tuple{"02", "后勤", 1}})
        insert(QStringLiteral("RS_BuMen"), {{"BM_No", code}, {"BM_Name", QString::fromUtf8(name)}, {"BM_DengJi", level}});
    for (const auto &[id, name, department, zhiWu, canFree] :
         {std::tuple{"G1", "甲", "01", "经理", 1}, std::tuple{"G2", "乙", "01", "经理", 1}, std::tuple{"S1", "丁", "0101", "", 0},
          std::tuple{"H1", "庚", "02", "主管", 0}}) {
        insert(QStringLiteral("RS_DangAn"), {{"DA_ID", id}, {"DA_XingMing", QString::fromUtf8(name)}, {"DA_BuMenBianHao", department},
                                             {"DA_ZhiWu", QString::fromUtf8(zhiWu)}, {"DA_RenShiZhuangTai", 0}});
        insert(QStringLiteral("Clerk"), {{"C_No", id}, {"C_Name", QString::fromUtf8(name)}, {"C_CanFree", canFree}});
    }
    insert(QStringLiteral("OK_Room"), {{"R_No", "V01"}, {"R_RoomType", 0}, {"R_CountSales", 1}});
    insert(QStringLiteral("OK_Room"), {{"R_No", "B01"}, {"R_RoomType", 1}, {"R_CountSales", 1}});
    insert(QStringLiteral("OK_Room"), {{"R_No", "L01"}, {"R_RoomType", 2}, {"R_CountSales", 1}});
}

void ManagerGiftFixture::insert(const QString &table, Values values)
{
    QStringList columns, literals;
    for (const auto &[column, value] : values) {
        columns << QString::fromLatin1(column);
        literals << db::sqlLiteral(value);
    }
    exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(u','), literals.join(u',')));
}

void ManagerGiftFixture::addGift(const QString &table, const QString &billId, const QString &item, double price, double quantity,
                                 const QString &giverNo, const QString &giverName, const QString &inputTime)
{
    insert(table, {{"MT_ID", billId}, {"F_FoodName", item}, {"F_Flag", "F"}, {"F_Price", price}, {"F_Quantity", quantity},
                   {"F_Monad", "份"}, {"F_AutoFreed", 0}, {"F_FreeType", 0}, {"F_FreeClerkNo", giverNo},
                   {"F_FreeClerkName", giverName}, {"F_InputTime", inputTime}, {"F_InputLocate", "吧台"}});
}

QStringList shownRows(const QAbstractItemModel *model, const QList<int> &columns)
{
    QStringList rows;
    if (!model)
        return rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column) {
            if (columns.isEmpty() || columns.contains(column))
                cells << model->index(row, column).data().toString();
        }
        rows << cells.join(u'|');
    }
    return rows;
}

QTreeWidgetItem *treeNode(const QTreeWidget &tree, const QString &caption)
{
    const QList<QTreeWidgetItem *> found = tree.findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}
