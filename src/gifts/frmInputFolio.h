#pragma once

#include "gifts/FolioRec.h"
#include "gifts/GiftChosenLines.h"
#include "gifts/GiftPickerCells.h"
#include "gifts/GiftSaveInput.h"
#include "controls/TouchDialog.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

class PinyinKeyboard;
class QLabel;
class QLineEdit;
class QPushButton;
class TouchCellGrid;

namespace controls {
class GridEmptyText;
class ResultGrid;
} // namespace controls
namespace db {
class Dataset;
}

// "酒水消费": the touch-screen item picker on which a manager chooses what to give away on a
// room's open bill, as a manager gift or a stored-wine gift. Item types and items are large
// cells in two paged grids; letter keys filter the items by pinyin initials; the chosen lines
// (with quantities, serving requests and package components) gather at the bottom, and
// "确认赠送" hands them to the gift save. Nothing is written before "确认赠送" but the running
// number of each package group.
//
// The caller sets the inputs, calls InitFoodPicker and, when it answers true, shows the window
// modally; the window closes with mrOk after "返回" or a save that landed, and the caller then
// reloads the bill.
class TfrmInputFolio : public TouchDialog
{
    Q_OBJECT

public:
    explicit TfrmInputFolio(QWidget *parent = nullptr);
    ~TfrmInputFolio() override;

    // Inputs.
    GiftMode Mode = GiftMode::Manager;
    QString FreeClerkNo; // the authorised gift manager
    QString FreeClerkName;
    bool LimitFreeLevel = false; // only the items of the manager's gift level are offered
    QString MasterID;
    QString RoomNo;
    QString PriceID;     // the bill's MT_PriceID: the price is column "FD_Price" + PriceID
    QString PrintLocate; // the room's R_PrintLocate, appended to each line's print type
    float DisRate = 1.0f; // the bill's MT_DisRate
    QString ReserveClerkNo;
    QString ReserveClerkName;

    // Loads the type and item grids for the mode and fills the status panels. A bill whose
    // price list is not 1-8 gets a message and answers false: the window is not to be shown.
    bool InitFoodPicker(const QString &roomNo);

    // State.
    int RoomType = 0;
    int FoodPage = 1;
    int FoodPageCount = 0;
    qint16 TypePage = 1;
    qint16 TypePageCount = 0;
    GiftChosenLines ChosenLines;
    QList<TFolioRec> PackChildLines; // the components of the package being added
    int Quantity = 0;
    QString AddsName1;
    QString AddsName2;

    // Grid paging.
    void FillTypePage(int page);
    void FillFoodPage(int page);
    const std::optional<TFood> &foodCell(int cell) const { return m_foodCells.at(size_t(cell)); }
    const std::optional<TFoodType> &typeCell(int cell) const { return m_typeCells.at(size_t(cell)); }

    // Handlers.
    void letterClick(QChar letter);
    void btnBackSpaceClick();  // "&C清除"
    void typeCellClick(int cell);
    void foodCellClick(int cell); // the same as "点选" on that cell
    void btnSelectClick();        // "点选": adds the item of the current cell
    void btnDeleteClick();        // "删除"
    void btnFreeFolioClick();     // "确认赠送"
    void btnReturnClick();        // "返回"

    // Refills cdsInputedFolio from the chosen lines.
    void RefreshChosenGrid();
    // Raises the rates to the items' limits and shows the money of the chosen item lines.
    void UpdateMoneyPanel();
    // The whole money pnlMoney shows.
    int panelMoney() const;

    // The text of status panel `index` (0-5).
    QString statusText(int index) const;

    db::Dataset *qryFoodType = nullptr;
    db::Dataset *qryFood = nullptr;     // the item grid, with the letter or type filter
    db::Dataset *qryFoodList = nullptr; // the same statement, to look a picked item up
    db::Dataset *cdsInputedFolio = nullptr;

    QList<QLabel *> sbTop; // the six status panels
    TouchCellGrid *grdFoodType = nullptr;
    QPushButton *btnFoodTypePageUp = nullptr;
    QPushButton *btnFoodTypePageDown = nullptr;
    PinyinKeyboard *letterKeys = nullptr; // btnA ... btnZ
    QLineEdit *edtInputCode = nullptr;
    QPushButton *btnBackSpace = nullptr;
    TouchCellGrid *grdFood = nullptr;
    QPushButton *btnSelect = nullptr;
    QPushButton *btnPageUp = nullptr;
    QPushButton *btnPageDown = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnFreeFolio = nullptr;
    QPushButton *btnReturn = nullptr;
    QLabel *pnlMoney = nullptr;
    controls::ResultGrid *grdInputedFolio = nullptr;
    controls::GridEmptyText *emptyText = nullptr; // "无已选酒水"

private:
    void buildWindow();
    QWidget *createTypeGroup();
    QWidget *createFoodArea();
    QWidget *createChosenGrid();
    void defineChosenFields();

    // The filter of the item grid changed: back to its first page.
    void foodFilterChanged();
    // Steps of adding an item; each answers whether the addition goes on.
    bool checkPickable(const QString &foodNo);
    bool askQuantity();
    bool askServingRequests();
    bool askFlowerPerformer();
    // Adds the picked item (qryFoodList's current row) and, for a package, its components.
    bool AddFood();
    TFolioRec lineOfPickedItem(const QString &groupId) const;
    // The status panels of the mode.
    void showStatus();

    std::vector<std::optional<TFoodType>> m_typeCells;
    std::vector<std::optional<TFood>> m_foodCells;
    QString m_priceColumn;
};
