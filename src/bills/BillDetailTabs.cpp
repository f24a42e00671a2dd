#include "bills/BillViewerTab.h"

// The viewer's tabs after "消费查询" are built with the tab classes; until they are, the viewer
// shows "消费查询" alone.
std::vector<BillViewerTab *> CreateBillDetailTabs(QWidget *)
{
    return {};
}
