#pragma once

#include <QDialog>
#include <memory>

class FieldBoxes;

class BillLinesPage;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace db {
class Dataset;
}

// "会员历史消费查看": one bill of a member, opened from the ledger of the member card view.
// Through the window registry its argument is the bill id (MT_ID) and the option
// BillViewerOptions::IsHistory (bool) reads His_Master/His_Folio instead of Master/Folio.
class TfrmViewVipHisFolio : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmViewVipHisFolio(QWidget *parent = nullptr);
    ~TfrmViewVipHisFolio() override;

    // Reads the bill; when it is found fills "主单信息" and loads its lines ("明细帐务" preset).
    // A bill that is not found leaves the window empty.
    void ShowFolio(const QString &masterId, bool isHistory);

    // The read-only box of a header field by its name (e.g. "MT_ReserveClerk").
    QLineEdit *headerBox(const QString &field) const;
    // "超出房费:" or "未到房费:", and its amount (red when below 0).
    QLabel *lblDifference = nullptr;
    QLineEdit *edtDifference = nullptr;
    QCheckBox *chkReserve = nullptr; // "有预订:"
    QCheckBox *chkVip = nullptr;     // "VIP会员:"
    BillLinesPage *pgLines = nullptr;

private:
    void fillHeader(const db::Dataset &bill);

    QGroupBox *m_header = nullptr;
    std::unique_ptr<FieldBoxes> m_boxes;
};
