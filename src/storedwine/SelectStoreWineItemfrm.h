#pragma once

#include "controls/TouchDialog.h"

#include <QString>

class QPushButton;

namespace controls {
class ResultGrid;
}
namespace db {
class Dataset;
}

// "选择存酒项目": picks one storable drink from the categories that hold storable drinks. Both
// lists are read quietly when it opens (the drinks only when the categories were read); every
// storable drink shows until the category row moves, then the drinks of that category. The
// caller shows it and, on mrOk, reads FD_No and FD_Name of the drink list's current row.
class TfrmSelectStoreWineItem : public TouchDialog
{
    Q_OBJECT

public:
    explicit TfrmSelectStoreWineItem(QWidget *parent = nullptr);

    static QString categoriesSql();
    static QString drinksSql();

    // "选择(&S)" and a double click on a drink: mrOk.
    void btnSelectClick();

    // Of the drink list's current row; empty when it has none.
    QString FoodNo() const;
    QString FoodName() const;

    db::Dataset *qryType = nullptr;
    db::Dataset *qryFood = nullptr;
    controls::ResultGrid *grdType = nullptr; // "存酒类别"
    controls::ResultGrid *grdFood = nullptr; // "存酒项目"
    QPushButton *btnSelect = nullptr;        // "选择(&S)"
    QPushButton *btnCancel = nullptr;        // "返回(&C)"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCategory();
    QString currentText(const QString &field) const;
};
