#pragma once

#include "support/BillsFixture.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <utility>

class QTreeWidget;

// The managers of the department and staff tree's example: 01 营销部 with the sub-departments
// 0101 一组 (丁, S1) and 0102 二组, and the givers 甲 (G1) and 乙 (G2) of 01 itself; 02 后勤
// with 庚 (H1). Rooms: V01 KTV, B01 bar, L01 volume KTV. Tests add bills with insert().
class ManagerGiftFixture : public BillsFixture
{
protected:
    void SetUp() override;

    using Values = std::initializer_list<std::pair<const char *, QVariant>>;
    void insert(const QString &table, Values values);
    // A manager gift line of a bill: `price` x `quantity` given by `giver` (staff number and name).
    void addGift(const QString &table, const QString &billId, const QString &item, double price, double quantity,
                 const QString &giverNo, const QString &giverName, const QString &inputTime = QStringLiteral("2026-12-12 21:00:00"));
};

// The rows a grid shows, one "a|b|c" line a row over `columns` (all when empty).
QStringList shownRows(const QAbstractItemModel *model, const QList<int> &columns = {});
// The first node with exactly this caption.
class QTreeWidgetItem *treeNode(const QTreeWidget &tree, const QString &caption);
