#include "statistics/ManagerGiftFilters.h"

#include "pickers/DepartmentTree.h"

namespace ManagerGiftFilters {

controls::QueryFilter roomKindRadio(bool withVolume)
{
    QList<controls::FilterChoice> kinds{{QStringLiteral("全场"), QString()},
                                        {QStringLiteral("KTV"), QStringLiteral("0")},
                                        {QStringLiteral("酒吧"), QStringLiteral("1")}};
    if (withVolume)
        kinds << controls::FilterChoice{QStringLiteral("量贩"), QStringLiteral("2")};
    return controls::QueryFilter::radio(RoomKind, QString(), kinds);
}

controls::QuerySideTree departmentStaffTree(const QString &giversSql, const QString &staffColumn)
{
    controls::QuerySideTree side;
    side.name = Staff;
    side.caption = QStringLiteral("选择部门或人员");
    side.build = [giversSql](QWidget *parent, db::Connection *connection) {
        auto *tree = new DepartmentTree(parent);
        tree->fillDepartmentsAndStaff(connection, giversSql);
        return tree;
    };
    side.valueOf = [staffColumn](const QTreeWidget &tree) {
        controls::FilterValue value;
        if (const TMyRec *record = static_cast<const DepartmentTree &>(tree).selectedRecord())
            value.condition = DepartmentTree::condition(*record, staffColumn);
        return value;
    };
    return side;
}

} // namespace ManagerGiftFilters
