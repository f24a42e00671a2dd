#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class QVBoxLayout;
class ReportPreview;

// "即付款账单打印": prints one immediate-payment bill at once and shows it; "&P.重打" prints it
// again through the print dialog. The layout is the template "即付款帐单.rmf" beside the program,
// else the stored design "02003"; without either nothing is printed or shown.
class TfrmPrintImmediaPayBill : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPrintImmediaPayBill(QWidget *parent = nullptr);

    // `dateText` is the bill's business date "yyyy-MM-dd"; a date other than today's business
    // date marks the bill as a history bill (rmIfHis "1"). Database errors raise db::DbError.
    void PrintBill(const QString &RoomNo, const QString &MasterID, const QString &DateText, int ImmediaPayID);

    // "&P.重打": prints the shown bill again after the print dialog; false when nothing is shown,
    // the dialog was cancelled or printing failed.
    bool btnReprintClick();

    // The stored design read when there is no template file.
    static constexpr const char *LayoutNo = "02003";
    static QString templateFileName() { return QStringLiteral("即付款帐单.rmf"); }

    ReportPreview *RMPreview1 = nullptr; // null until a bill is shown
    QPushButton *btnReprint = nullptr;   // "&P.重打"
    QPushButton *btnReturn = nullptr;    // "&E.返回"

private:
    // Loads the template file or the stored design; false when there is nothing to print.
    bool loadLayout();

    QVBoxLayout *m_previewArea = nullptr;
};
