#pragma once

#include "controls/QueryWindow.h"

// "经理授权查询": the manager authorisations of AuthorizeLog by business-date range, manager,
// room and kind (AuthorizeLogStatements). It opens on the whole log, newest first; rows are
// coloured alternately. No footer, export or print.
class TfrmQueryAuthorizeLog : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryAuthorizeLog(QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe();
};
