#include "billqueries/frmPrintImmediaPayBill.h"

#include "core/BusyCursor.h"
#include "core/MessageBox.h"
#include "core/ReportDesign.h"
#include "core/TSysset.h"
#include "platform/report/ReportPreview.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPrintImmediaPayBill::TfrmPrintImmediaPayBill(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintImmediaPayBill"));
    setWindowTitle(QStringLiteral("即付款账单打印"));
    resize(640, 720);
    btnReprint = new QPushButton(QStringLiteral("&P.重打"), this);
    btnReturn = new QPushButton(QStringLiteral("&E.返回"), this);
    m_previewArea = new QVBoxLayout;
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnReprint);
    buttons->addWidget(btnReturn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_previewArea, 1);
    layout->addLayout(buttons);
    connect(btnReprint, &QPushButton::clicked, this, [this] { btnReprintClick(); });
    connect(btnReturn, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmPrintImmediaPayBill::loadLayout()
{
    ReportComponent &report = *Sysset->rmMyReport;
    const QString templatePath = QDir(Sysset->AppPath).filePath(templateFileName());
    if (QFileInfo::exists(templatePath)) {
        report.clear();
        return LoadReportDesignFile(report, templatePath);
    }
    // A design whose check value fails loads empty, without a message: nothing to print then.
    return LoadStoredReportDesign(report, Sysset->acOkSys, QLatin1String(LayoutNo)) && !report.isEmpty();
}

void TfrmPrintImmediaPayBill::PrintBill(const QString &RoomNo, const QString &MasterID, const QString &DateText,
                                        int ImmediaPayID)
{
    if (!Sysset || !Sysset->rmMyReport)
        return;
    BusyCursor busy;

    ReportComponent &report = *Sysset->rmMyReport;
    ReportVariables &variables = report.variables();
    variables.clear();
    variables.set(QStringLiteral("rmUserName"), ReportVenueName(Sysset->ClientInfo));
    variables.set(QStringLiteral("rmReportName"), QStringLiteral("即付款帐单"));
    variables.set(QStringLiteral("rmCurClerkName"), Sysset->OperatorName);
    variables.set(QStringLiteral("rmMasterID"), MasterID);
    variables.set(QStringLiteral("rmSysDate"), DateText);
    variables.set(QStringLiteral("rmImmediaPayID"), QString::number(ImmediaPayID));
    variables.set(QStringLiteral("rmRoomNo"), RoomNo);
    variables.set(QStringLiteral("rmIfHis"), DateText != Sysset->GetBusinessDate() ? QStringLiteral("1") : QStringLiteral("0"));

    if (!loadLayout())
        return;
    report.print();
    delete RMPreview1;
    RMPreview1 = qobject_cast<ReportPreview *>(report.createPreviewWidget(this));
    if (RMPreview1) {
        RMPreview1->setZoom(1.5); // a bill roll is narrow: shown larger than printed
        m_previewArea->addWidget(RMPreview1);
    }
}

bool TfrmPrintImmediaPayBill::btnReprintClick()
{
    return RMPreview1 && RMPreview1->print();
}
