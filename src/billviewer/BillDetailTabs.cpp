#include "billviewer/BillClientTab.h"
#include "billviewer/BillGiftsTab.h"
#include "billviewer/BillHostessTab.h"
#include "billviewer/BillPatrolTab.h"
#include "billviewer/BillRatingTab.h"
#include "billviewer/BillViewerTab.h"
#include "billviewer/BillWithdrawalTab.h"

std::vector<BillViewerTab *> CreateBillDetailTabs(QWidget *parent)
{
    return {
        new BillGiftsTab(parent),   new BillHostessTab(parent), new BillWithdrawalTab(parent),
        new BillPatrolTab(parent),  new BillRatingTab(parent),  new BillClientTab(parent),
    };
}
