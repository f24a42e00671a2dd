#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDBBtnEdit;
class TMaskDate;

namespace controls {
class ResultGrid;
}
namespace db {
class Dataset;
}

namespace stock {

// The three families of stock documents that have a view, and what their views differ in.
struct DocumentViewFamily
{
    enum class Kind { StockIn, StockOut, Transfer };
    Kind kind;
    QString objectName;
    QString caption;           // "入库查看"
    QString warehouseCaption;  // "仓库:" / "调出仓库:"
    QStringList directions;    // the entries of "方向:", in order
    int firstEntryDirection;   // the DJ_FangXiang that shows the first entry
    QString designNo;          // the report design printed by "&P.打印"
    bool headerEditable;       // the transfer view: every box but "方向:" takes input (never used)
    bool amountFromPrice;      // the transfer view: 金额 = quantity × price, formats left out

    static DocumentViewFamily stockIn();
    static DocumentViewFamily stockOut();
    static DocumentViewFamily transfer();
};

// A read-only view of one stock document: the header, the two stamps (reviewed; the family's
// return direction), the lines with footer sums, the status bar of maker and reviewer, and the
// printout of the family's report design. The caller creates it, calls ShowDocument and shows it
// modally; nothing is written.
class StockDocumentView : public QDialog
{
    Q_OBJECT

public:
    // Loads and shows the document whose DJ_ID is `documentId`. Raises db::DbError when it cannot
    // be read and when there is no such document (a number that is no whole number is none), so
    // that the caller shows the message and frees the view unshown.
    void ShowDocument(const QString &documentId);

    // "&P.打印": the family's stored design previewed with the document's variables; nothing,
    // without a word, when the design is missing or empty.
    void btnPrintClick();

    const DocumentViewFamily &family() const { return m_family; }
    QString documentId() const { return m_documentId; }
    bool reviewStampShown() const;
    bool returnStampShown() const;
    // The status bar's four texts: maker, making time, reviewer, review time.
    QStringList statusTexts() const;
    // The codes behind the choice boxes' entries.
    QString chosenWarehouseCode() const;
    QString chosenDepartmentCode() const;
    QString chosenOutletCode() const;

    QLabel *lblDJNo = nullptr;
    TMaskDate *edtDate = nullptr;
    QComboBox *cbCangKu = nullptr;
    TDBBtnEdit *edtLeiXing = nullptr;       // stock-in and stock-out types
    TDBBtnEdit *edtGongYingShang = nullptr; // stock-in
    QComboBox *cbFangXiang = nullptr;
    QLineEdit *edtDanJuHao = nullptr;
    QComboBox *cbSongHuoRen = nullptr;  // stock-in
    QComboBox *cbJingShouRen = nullptr;
    QLineEdit *edtBeiZhu = nullptr;
    QComboBox *cbBuMen = nullptr;           // stock-out: "领用部门:"
    TDBBtnEdit *edtLingYongRen = nullptr;   // stock-out: "领用人:"
    QComboBox *cbChuPinDian = nullptr;      // transfer: "调入吧台:"
    QLabel *imgShenHe = nullptr;            // the review stamp
    QLabel *imgTuiHuo = nullptr;            // the return stamp
    db::Dataset *qryLines = nullptr;
    controls::ResultGrid *grdLines = nullptr;
    QPushButton *btnPrint = nullptr; // "&P.打印"
    QPushButton *btnClose = nullptr; // "返回(&C)"

protected:
    StockDocumentView(const DocumentViewFamily &family, QWidget *parent);

private:
    void buildHeader();
    void buildLines();
    void buildFooter();
    void fillLists();
    void fillStatus(const db::Dataset &header);
    QString linesSql() const;

    DocumentViewFamily m_family;
    QString m_documentId;
    QStringList m_warehouseCodes;
    QStringList m_departmentCodes;
    QStringList m_outletCodes;
    QList<QLabel *> m_statusPanels;
};

} // namespace stock

// "入库查看": a stock-in document (design 11001).
class TfrmViewRuKuDan : public stock::StockDocumentView
{
    Q_OBJECT
public:
    explicit TfrmViewRuKuDan(QWidget *parent = nullptr);
};

// "出库单查看": a stock-out document (design 11002).
class TfrmViewChuKuDan : public stock::StockDocumentView
{
    Q_OBJECT
public:
    explicit TfrmViewChuKuDan(QWidget *parent = nullptr);
};

// "调拨单查看": a transfer document (design 11003).
class TfrmViewDiaoBoDan : public stock::StockDocumentView
{
    Q_OBJECT
public:
    explicit TfrmViewDiaoBoDan(QWidget *parent = nullptr);
};
