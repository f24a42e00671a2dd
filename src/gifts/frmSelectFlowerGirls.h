#pragma once

#include "controls/TouchDialog.h"

#include <QString>

class PinyinKeyboard;
class QLabel;
class QPushButton;

namespace controls {
class GridEmptyText;
class ResultGrid;
}
namespace db {
class Dataset;
}

// "选择送花演员": for a flower item, the performer the flowers go to and the manager who earns
// the commission. The caller runs LoadLists (or sets and opens the two queries itself), shows
// the dialog and, on mrOk, reads the current rows of `qryFlowerGirls` (FG_No, FG_Name) and
// `qryDeductClerk` (DA_ID, DA_XingMing). The staff list narrows by the first letter of the
// name's pinyin on touch letter keys.
class TfrmSelectFlowerGirls : public TouchDialog
{
    Q_OBJECT

public:
    explicit TfrmSelectFlowerGirls(QWidget *parent = nullptr);

    static QString flowerGirlsSql();
    static QString deductClerkSql();
    // Opens the performers in use and the staff; a list that does not open stays empty.
    void LoadLists();

    // A letter key: while the staff list is open, shows only the staff whose name pinyin starts
    // with the letter (replacing the previous letter).
    void letterClick(QChar letter);
    // "全部": the whole staff list again.
    void btnAllClick();

    db::Dataset *qryFlowerGirls = nullptr;
    db::Dataset *qryDeductClerk = nullptr;
    controls::ResultGrid *grdFlowerGirls = nullptr;
    controls::ResultGrid *grdDeductClerk = nullptr;
    controls::GridEmptyText *flowerGirlsEmptyText = nullptr;  // "无订房人"
    controls::GridEmptyText *deductClerkEmptyText = nullptr;  // "无订房人"
    QLabel *pnlFlowerGirlName = nullptr;
    QLabel *pnlDeductClerkName = nullptr;
    PinyinKeyboard *letterKeys = nullptr; // "A" to "Z" without "V"
    QPushButton *btnAll = nullptr;        // "全部"
    QPushButton *btnOk = nullptr;         // "&O.选择"
    QPushButton *btnCancel = nullptr;     // "&C.取消"

private:
    // The name of the current row into its panel (empty when there is none).
    void showCurrentName(db::Dataset *query, const QString &field, QLabel *panel);
};
