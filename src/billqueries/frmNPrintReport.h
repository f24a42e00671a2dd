#pragma once

#include "core/ReportComponent.h"

#include <QDialog>
#include <QString>

#include <functional>

class QPushButton;
namespace controls {
class GridEmptyText;
class ResultGrid;
} // namespace controls
namespace db {
class Dataset;
}

// "报表打印": the report designs attached to one module (Sys_ModuleReports; "06" the daily
// reports, "90" the monthly ones), previewed or printed with the standard report variables.
class TfrmNPrintReport : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmNPrintReport(QWidget *parent = nullptr);

    // Lists the designs of module `ModuleNo` in the order the database returns them. Database
    // errors raise db::DbError.
    void LoadModuleReports(const QString &ModuleNo);
    // "&V.预览" and "&P.打印" act on the current row; nothing for a row without a design. False
    // when nothing was shown or printed.
    bool btnPreviewClick();
    bool btnPrintClick();

    // The buttons the preview window offers.
    static ReportComponent::PreviewButtons previewButtons();

    db::Dataset *qryReports = nullptr;
    controls::ResultGrid *grdReports = nullptr;
    controls::GridEmptyText *grdReportsEmpty = nullptr; // "无数据"
    QPushButton *btnPrint = nullptr;   // "&P.打印"
    QPushButton *btnPreview = nullptr; // "&V.预览"
    QPushButton *btnExit = nullptr;    // "&C.返回"

private:
    // Loads the current row's design with the variables set; false when the row has none.
    bool prepareCurrentReport(bool preview);
    void guarded(const std::function<void()> &action);
};
