#pragma once

#include "gifts/FolioRec.h"
#include "controls/TouchDialog.h"

#include <QHash>
#include <QList>
#include <QString>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace controls {
class GridEmptyText;
class ResultGrid;
}
namespace db {
class Dataset;
}

// "套餐项目选择": fills a package being given. A package is made of item groups, each allowing
// a number of items per package chosen among the group's components; the manager taps
// components and quantities until every group is complete. The gift entry sets GroupID,
// PackQuantity, PriceID and PrintLocate, calls LoadPackItems, shows the picker and, on mrOk,
// takes PackChildLines: one component line per item, in the order first chosen.
class TfrmPackFoodChild : public TouchDialog
{
    Q_OBJECT

public:
    // The record of one tree node.
    struct TMyRec
    {
        QString Code;         // PFI_ID on a group node, the component's item number on a component node
        QString Name;         // trimmed PFI_Name or the component's trimmed FD_Name
        int AllowedCount = 0; // group nodes: PFI_SumCount × the package quantity
        int ChosenCount = 0;  // group nodes: components chosen so far
    };

    // Reads every item ("Select * from Food "); a list that does not open leaves the picker
    // unable to load.
    explicit TfrmPackFoodChild(QWidget *parent = nullptr);
    ~TfrmPackFoodChild() override;

    // Set by the gift entry before loading.
    QString GroupID;     // the package's group number, carried by every component line
    int PackQuantity = 1;
    QString PriceID;     // the bill's price list: the price is column "FD_Price" + PriceID
    QString PrintLocate; // the room's print location, appended to each line's print type
    // Set by LoadPackItems: the package's item number.
    QString PackFoodNo;

    // Builds the tree of the package's groups and components and fills every group that has
    // exactly one component; answers whether every list opened.
    bool LoadPackItems(const QString &packFoodNo);

    // The chosen components, one line per item.
    QList<TFolioRec> PackChildLines;

    // A tap on a tree node: on a component of an incomplete group, asks the quantity (preset to
    // what the group still allows) and adds it to the item's line.
    void nodeClick(QTreeWidgetItem *node);
    // "&D.删除": takes the grid's current line out and gives its quantity back to its groups.
    void btnDeleteClick();
    // "&O.确定": closes with mrOk when every group is complete, else names the first that is not.
    // After a load that failed part-way it does nothing: the groups not loaded would be missing
    // from the package.
    void btnOkClick();

    // The record of a node; nullptr for none.
    const TMyRec *record(const QTreeWidgetItem *node) const;
    // The text of a group node.
    static QString groupText(const TMyRec &group);

    db::Dataset *qryFood = nullptr;
    db::Dataset *cdsSelectedPackItem = nullptr; // FD_No, F_FoodName, F_Quantity of PackChildLines
    QTreeWidget *tvPackItems = nullptr;
    controls::ResultGrid *grdSelectedPackItem = nullptr;
    controls::GridEmptyText *emptyText = nullptr; // "无套餐子项"
    QPushButton *btnDelete = nullptr;   // "&D.删除"
    QPushButton *btnOk = nullptr;       // "&O.确定"
    QPushButton *btnCancel = nullptr;   // "&C.取消"

private:
    // How much of an item's line each group gave it; a line's quantity is the sum, and deleting
    // the line gives each group its own share back.
    struct Share
    {
        QTreeWidgetItem *group;
        int quantity;
    };

    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const TMyRec &record);
    // Adds `quantity` of the component to its item's line and to the group's count.
    void addComponent(QTreeWidgetItem *group, const QString &foodNo, int quantity);
    // A new component line from qryFood's current row.
    TFolioRec componentLine(int quantity) const;
    qsizetype lineIndex(const QString &foodNo) const;
    void changeChosen(QTreeWidgetItem *group, int by);
    // The group's text and the colours of it and its components.
    void paintGroup(QTreeWidgetItem *group);
    // cdsSelectedPackItem from PackChildLines, the line of `currentFoodNo` current.
    void refillGrid(const QString &currentFoodNo);
    bool locateFood(const QString &foodNo) const;

    bool m_loadFailed = false;
    QHash<const QTreeWidgetItem *, TMyRec> m_records;
    QHash<QString, QList<Share>> m_shares; // by upper-case item number
};
