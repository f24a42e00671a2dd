#pragma once

#include "controls/QueryFilter.h"

#include <memory>

namespace db {
class Connection;
}

namespace pickers {

// The person a staff box stands for once picked: the staff number and the name it was shown as.
struct StaffChoice
{
    QString number;
    QString name;
};

// What a staff lookup box of a query window lists and how its "..." picks.
struct StaffLookup
{
    // The condition on `Clerk C` the listed staff meet, e.g. "(C.C_CanReserveRoom=1)".
    QString right;
    // The staff picker's own condition, e.g. " And (C.C_CanReserveRoom=1) ".
    QString pickerCondition;
    // Without a list the box still takes typing and its picker (the window cannot query yet).
    bool fillList = true;
    // The list's key: "DA_ID", or the pinyin where the box is matched by name only.
    QString keyField = QStringLiteral("DA_ID");
    // The drop-down's columns; none: pinyin and name, 80 wide, captioned "拼音" and "姓名".
    QList<TDBBtnEditColumn> columns;
    // Where the person picked (by the picker, or a row taken from the box's own list) is kept;
    // Cancel empties it. None: only the picked name reaches the box.
    std::shared_ptr<StaffChoice> choice;
};

// The staff in service (`DA_RenShiZhuangTai`=0) who meet `right`, by pinyin:
// DA_ID, DA_XingMingPinYin, Da_XingMing.
QString staffListSql(const QString &right);

// The lookup box over `staffListSql(lookup.right)` with the staff picker behind "...".
controls::LookupSource staffLookupSource(const StaffLookup &lookup);

// The staff number a box stands for: the picked person's while the box shows that name, else the
// first listed person (by pinyin) with the name in the box, else none (everyone).
QString staffNumber(db::Connection *connection, const QString &text, const StaffChoice &picked, const QString &right);

} // namespace pickers
