#include "billqueries/frmNPrintReport.h"

#include "controls/GridEmptyText.h"
#include "controls/ResultGrid.h"
#include "core/ReportDesign.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmNPrintReport::TfrmNPrintReport(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNPrintReport"));
    setWindowTitle(QStringLiteral("报表打印"));
    resize(420, 480);

    qryReports = new db::Dataset(Sysset ? &Sysset->acOkSys : nullptr, this);
    grdReports = new controls::ResultGrid(this);
    grdReports->setObjectName(QStringLiteral("grdReports"));
    grdReports->setColumns({controls::GridColumn(QStringLiteral("RD_Name"), QStringLiteral("报表名称")).withWidth(360).withoutTitleSort()});
    grdReports->setDataset(qryReports);
    grdReportsEmpty = new controls::GridEmptyText(grdReports, QStringLiteral("无数据"));

    btnPrint = new QPushButton(QStringLiteral("&P.打印"), this);
    btnPreview = new QPushButton(QStringLiteral("&V.预览"), this);
    btnExit = new QPushButton(QStringLiteral("&C.返回"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnPreview);
    buttons->addWidget(btnExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdReports, 1);
    layout->addLayout(buttons);

    connect(btnPrint, &QPushButton::clicked, this, [this] { guarded([this] { btnPrintClick(); }); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { guarded([this] { btnPreviewClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmNPrintReport::LoadModuleReports(const QString &ModuleNo)
{
    qryReports->close();
    if (Sysset)
        qryReports->setConnection(&Sysset->acOkSys);
    qryReports->open(QStringLiteral("Select RD.RD_No,RD.RD_Name,RD.RD_DesignData  From Sys_ReportDesign RD,Sys_ModuleReports SMR "
                                    "Where RD.RD_No=SMR.RD_No And SMR.SM_No=%1")
                         .arg(db::sqlQuote(ModuleNo)));
    grdReportsEmpty->update();
}

ReportComponent::PreviewButtons TfrmNPrintReport::previewButtons()
{
    return ReportComponent::PreviewZoom | ReportComponent::PreviewLoad | ReportComponent::PreviewSave
           | ReportComponent::PreviewPrint | ReportComponent::PreviewPageSetup | ReportComponent::PreviewExit
           | ReportComponent::PreviewSaveToXls;
}

void TfrmNPrintReport::guarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &error) {
        ShowExceptionMessage(error);
    }
}

bool TfrmNPrintReport::prepareCurrentReport(bool preview)
{
    if (!Sysset || !Sysset->rmMyReport || !qryReports->isActive() || qryReports->isEmpty())
        return false;
    const db::Field design = qryReports->fieldByName(QStringLiteral("RD_DesignData"));
    if (design.isNull())
        return false;
    ReportComponent &report = *Sysset->rmMyReport;
    report.variables().clear();
    if (preview)
        report.setPreviewButtons(previewButtons());
    report.clear();
    LoadReportDesign(report, design.value().toByteArray());
    ReportVariables &variables = report.variables();
    variables.set(QStringLiteral("rmUserName"), ReportVenueName(Sysset->ClientInfo));
    variables.set(QStringLiteral("rmReportName"), qryReports->fieldByName(QStringLiteral("RD_Name")).asString());
    variables.set(QStringLiteral("rmCurClerkName"), Sysset->OperatorName);
    variables.set(QStringLiteral("rmCurClerkNo"), Sysset->OperatorNo);
    variables.set(QStringLiteral("rmCurBanCi"), QStringLiteral("0"));
    variables.set(QStringLiteral("rmSysDate"), Sysset->GetBusinessDate());
    return true;
}

bool TfrmNPrintReport::btnPreviewClick()
{
    return prepareCurrentReport(true) && Sysset->rmMyReport->showPreview(this);
}

bool TfrmNPrintReport::btnPrintClick()
{
    return prepareCurrentReport(false) && Sysset->rmMyReport->print();
}
