#include "bills/BillClientTab.h"
#include "bills/BillGiftsTab.h"
#include "bills/BillHostessTab.h"
#include "bills/BillPatrolTab.h"
#include "bills/BillRatingTab.h"
#include "bills/BillViewerTab.h"
#include "bills/BillWithdrawalTab.h"

std::vector<BillViewerTab *> CreateBillDetailTabs(QWidget *parent)
{
    return {
        new BillGiftsTab(parent),   new BillHostessTab(parent), new BillWithdrawalTab(parent),
        new BillPatrolTab(parent),  new BillRatingTab(parent),  new BillClientTab(parent),
    };
}
