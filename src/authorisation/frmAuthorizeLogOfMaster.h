#pragma once

#include "controls/TouchDialog.h"

#include <QString>

class QPushButton;

namespace controls {
class GridEmptyText;
class ResultGrid;
}
namespace db {
class Dataset;
}

// "经理授权查询": the manager authorisations recorded for one bill in AuthorizeLog, read-only.
// The caller calls LoadBillAuthorizeLog with the bill id and shows it.
class TfrmAuthorizeLogOfMaster : public TouchDialog
{
    Q_OBJECT

public:
    explicit TfrmAuthorizeLogOfMaster(QWidget *parent = nullptr);

    // Opens the bill's approvals in the order they were recorded; a log that fails to open stays
    // empty.
    void LoadBillAuthorizeLog(const QString &MasterID);

    db::Dataset *qryAuthorizeLog = nullptr;
    controls::ResultGrid *grdAuthorizeLog = nullptr;
    controls::GridEmptyText *emptyText = nullptr; // "授权记录"
    QPushButton *btnClose = nullptr;              // "&X.返回"
};
