#pragma once

#include "controls/QueryWindow.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace db {
class Connection;
}

// What sets one special list window apart from the other: its captions, its list statement and
// columns, how a row is deleted, and the picker that feeds the add step.
struct SpecialListKind
{
    QString designCaption;                       // the caption of a type without its own
    std::function<QString(int type)> captionOf;  // empty: the design caption
    std::function<QString(int type)> listSql;
    QList<controls::GridColumn> columns;
    QString keyField;  // the row's identity column
    QString deleteSql; // followed by the key of the current row
    // Shows the picker modally and answers the numbers ticked in it (none after a cancel).
    std::function<QStringList(QWidget *owner)> pickNumbers;
    // Adds the numbers to list `type`, whole or not at all, skipping those already on it.
    std::function<int(db::Connection &connection, int type, const QStringList &numbers)> add;
};

// A special item list of the analyses: the rows of one list, "&添加(&M)" adding what a picker
// ticks, "&删除(N)" removing the current row at once, "返回(&C)" closing. The list type is given
// by Load after creation.
class SpecialListWindow : public controls::QueryWindow
{
    Q_OBJECT

public:
    int listType() const { return *m_type; }

    // "&添加(&M)" and "&删除(N)" as the buttons run them.
    void addRows();
    void deleteCurrentRow();

protected:
    SpecialListWindow(SpecialListKind kind, QWidget *parent);
    // Remembers the type for the add step, sets the caption and reads the list (its errors end
    // the step with the standard message).
    void Load(int type);

private:
    SpecialListWindow(std::shared_ptr<int> type, SpecialListKind kind, QWidget *parent);
    static controls::QueryWindowDescription describe(const std::shared_ptr<int> &type, const SpecialListKind &kind);

    std::shared_ptr<int> m_type;
    SpecialListKind m_kind;
};
