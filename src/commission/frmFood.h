#pragma once

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;
class QTreeWidgetItem;
class ItemGroupTree;
class TMaskDate;

namespace controls {
class GridEmptyText;
class ResultGrid;
class SettingsList;
} // namespace controls
namespace db {
class Connection;
class Dataset;
} // namespace db

// "菜品设置": the sale items by group and type, and per item the commission settings the bills
// compute with (waiters' and reservation clerks' amounts, cash draws with their special-time
// rules, costs and the stored-wine gift price). Items are neither created nor deleted here.
// "&保存(&S)" writes the current item's settings (disabled without one) and stays on it, under
// the same tree filter.
class TfrmFood : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmFood(QWidget *parent = nullptr);

    static QString foodListSql();

    // A click on a tree node: the list shows its items and the group box names it.
    void tvFoodTypeClick(QTreeWidgetItem *node);
    // "&保存(&S)": answers whether the item was written.
    bool btnSaveClick();
    // "&O.导出".
    void btnExportClick();
    // The FD_No of the current item; empty without one.
    QString currentFoodNo() const;

    QGroupBox *gbFoodType = nullptr; // "菜品类别"
    ItemGroupTree *tvFoodType = nullptr;
    db::Dataset *qryFoodList = nullptr;
    controls::ResultGrid *grdFoodList = nullptr;
    QTabWidget *pages = nullptr; // "提成方案", "基本信息设置"
    QPushButton *btnSave = nullptr;   // "&保存(&S)"
    QPushButton *btnExport = nullptr; // "&O.导出"
    QPushButton *btnClose = nullptr;  // "返回(&C)"

    // Page "提成方案".
    QCheckBox *chkLuoDanTiCheng = nullptr; // "服务员提成"
    QHash<QString, QDoubleSpinBox *> amounts; // the whole-number and decimal edits by Food column
    QCheckBox *chkCanReward = nullptr;        // "业务提成:"
    QCheckBox *chkXianChouGuoDiXiao = nullptr; // "现抽需过低消"

    // Group "特殊时间提成".
    controls::SettingsList *lstTeShu = nullptr;
    QList<QCheckBox *> chkDays; // "周一" … "周日"
    QCheckBox *chkSpecialDay = nullptr; // "特殊日期"
    TMaskDate *edtBeginDate = nullptr;  // "特殊开始日期:"
    TMaskDate *edtEndDate = nullptr;    // "特殊结束日期:"
    QTimeEdit *edtBeginTime = nullptr;  // "开始时段:"
    QTimeEdit *edtEndTime = nullptr;    // "结束时段:"
    QHash<QString, QDoubleSpinBox *> ruleAmounts; // by FoodTeShuTiChengSet column

    // Page "基本信息设置" (read-only but "赠送存酒价:").
    QHash<QString, QWidget *> basics; // by Food column (or HP_Name, FD_AddsName1/2)
    QRadioButton *rbDanXiang = nullptr; // "单项对应"
    QRadioButton *rbDuoXiang = nullptr; // "多项配方"
    db::Dataset *qryFormula = nullptr;
    controls::ResultGrid *grdFormula = nullptr;

private:
    QWidget *buildCommissionPage();
    QWidget *buildRulesGroup();
    QWidget *buildBasicsPage();
    QDoubleSpinBox *amountEdit(QWidget *parent, const QString &column, int decimals, QHash<QString, QDoubleSpinBox *> &into);
    void itemChanged();
    void loadItem();
    void loadBasics();
    void reopenItems(const QString &foodNo);

    db::Connection *m_connection = nullptr;
    controls::GridEmptyText *m_emptyText = nullptr;
    bool m_reopening = false;
    QTreeWidgetItem *m_chosenNode = nullptr; // the tree node whose items the list shows
};
