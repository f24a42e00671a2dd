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

// "出品要求": picks one serving request for an item being given. The caller sets and opens
// `qryAddInfo` (LoadAddInfo does it for a request group) and, on mrOk, reads AddsName(). One
// dialog serves both requests of an item in turn.
class TfrmSelectAddInfo : public TouchDialog
{
    Q_OBJECT

public:
    explicit TfrmSelectAddInfo(QWidget *parent = nullptr);

    // The requests of a group: the item's two-character FD_AddsNo1 or FD_AddsNo2.
    static QString addInfoSql(const QString &requestGroup);
    // Opens the requests of the group; a list that does not open stays empty.
    void LoadAddInfo(const QString &requestGroup);

    // The chosen request: FDA_Name of the current row, empty when the list has none.
    QString AddsName() const;

    // "选择" and a double click: mrOk, also on an empty list.
    void btnSelectClick();

    db::Dataset *qryAddInfo = nullptr;
    controls::ResultGrid *grdAddInfo = nullptr;
    controls::GridEmptyText *emptyText = nullptr; // "无出品要求选择"
    QPushButton *btnSelect = nullptr;   // "选择"
    QPushButton *btnCancel = nullptr;   // "取消"
};
