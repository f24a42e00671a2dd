#pragma once

#include "controls/QueryWindow.h"

// "设备检查": the room-device check reports passed on for repair, newest first, all of them when
// the window opens and within the typed dates after "&Q.查询" (an empty box sets no bound). The
// window grows from its centre when it is shown. The main window has no ribbon button for it;
// it is opened by class name.
class TfrmRepairList : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmRepairList(QWidget *parent = nullptr);
    static controls::QueryWindowDescription describe();

    // The list's three lines: the reports passed on, `conditions`, the order.
    static QString listSql(const QString &conditions);
    // The conditions of the date boxes; raises controls::QueryInputError for a date partly typed.
    static QString dateConditions(const controls::QueryFilterValues &values);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_grown = false;
};
