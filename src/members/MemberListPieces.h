#pragma once

#include "controls/QueryFilter.h"
#include "controls/QueryWindowDescription.h"
#include "controls/QueryFilterValues.h"

#include <QString>

namespace controls {
class QueryWindow;
}

// What the member query and the lost-member query share: the card-type list, the sale-clerk box
// with the own-members right, the list's columns and the hand-over to the member card view.
namespace members {

// The right that limits an operator to the members he sold (QO_Right_69).
inline constexpr int OwnMembersRight = 69;
inline constexpr int MemberInfoRight = 70;
inline constexpr int MemberSmsRight = 71;

// "会员卡类别:": "全部类别", then every card type's VCT_Name with its trimmed VCT_No as code.
controls::QueryFilter cardTypeFilter(const QString &name);

// "销售员工:": free text of at most 30 characters with the staff picker behind "..." (every
// in-service staff member; OK takes C_Name, Cancel empties the box). An operator with the
// own-members right gets the box disabled, showing his real name.
controls::QueryFilter saleClerkFilter(const QString &name);

// The sale-clerk condition on `nameColumn` / `numberColumn`: with the own-members right the
// operator's file id (none: QueryInputError "限制了只能看自己销售的会员,…"), else a prefix of the
// typed name; empty when the box is empty.
QString saleClerkCondition(const controls::QueryFilterValues &values, const QString &name, const QString &nameColumn,
                           const QString &numberColumn);

// Raises QueryInputError for an operator with the own-members right but no file id.
void checkOwnMembersRight();

// A quoted "yyyy-MM-dd" literal.
QString dateLiteral(const QDate &date);

// Makes Delete empty a date box of the window's filter bar (its date then reads null).
void deleteClearsDate(controls::QueryWindow &window, const QString &filter);

// A row action of an operator right; its button is disabled without the right.
controls::QueryAction actionByRight(const QString &caption, int right, std::function<void(controls::QueryWindow &)> run);

// Opens the member card view of the current row's card ("&V.会员资料").
void showVipInfo(controls::QueryWindow &window);

// Which member list the columns are for.
enum class MemberList {
    AllMembers,  // the member query: with the birthday, the principal and the limited-purchase balances
    LostMembers, // the lost-member query
};
// The grid columns of a member list: the card and its holder, the ledger's amounts and counts
// (summed), the points, then the card's dates, sale and note.
controls::QueryColumns memberListColumns(MemberList list);

} // namespace members
