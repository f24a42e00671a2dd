#pragma once

#include <QList>
#include <QString>

#include <functional>

class QComboBox;
class QWidget;

// The lists the boxes of a personnel file choose from (languages, departments, duty-roster plans
// and shifts, schooling, hostess plans, the distinct places and origins already on file, posts,
// table-ticket plans, directors), shared by every window that shows or edits a file.
namespace personnel_lists {

// The box of a file column (e.g. "DA_BuMenBianHao"); null when the window has none.
using WidgetOf = std::function<QWidget *(const QString &column)>;
// One list of the chain: fills its box and answers whether its statement opened.
using ListStep = std::function<bool()>;

// The lists a file window may read when it is made, each one step of its chain.
enum class List {
    Languages,      // RS_WaiYuJiNeng
    Departments,    // RS_BuMen, dotted by level
    ShiftPlans,     // RS_PaiBanFangAn
    Shifts,         // RS_PaiBanBanCi, full names
    Education,      // RS_XueLi
    LockerPlans,    // JCG_FangAn
    DistinctValues, // the five distinct lists of RS_DangAn, each only when the one before opened
    Posts,          // RS_ZhiWu
};

// The personnel file's order ("人事档案查询").
QList<List> fileQueryOrder();
// The steps reading `lists` in that order: each is read only when the one before it opened, so a
// lost link stops at once. A window may insert steps of its own before running them.
QList<ListStep> chainOf(const QList<List> &lists, const WidgetOf &widgetOf);
// chainOf(fileQueryOrder(), widgetOf).
QList<ListStep> chainedLists(const WidgetOf &widgetOf);
// Runs `steps` in order until one fails; answers how many succeeded.
int runChain(const QList<ListStep> &steps);
// The table-ticket plans and the directors the file's lookups name (read after the whole chain;
// a failure leaves that list empty). `directorOrder` is appended to the directors' statement
// (" Order By DA_XingMingPinYin"), empty for the database's order.
void loadLookupLists(const WidgetOf &widgetOf, const QString &directorOrder = {});
// Reloads `shifts` with the shifts of the duty-roster plan chosen in `plans` (every shift when none
// is chosen), keeping the shift shown when it is still listed.
void loadShiftsOfPlan(QComboBox *plans, QComboBox *shifts);

} // namespace personnel_lists
