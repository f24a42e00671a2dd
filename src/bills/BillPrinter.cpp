#include "bills/BillPrinter.h"

#include "bills/BillCodes.h"
#include "bills/BillNumbers.h"
#include "core/MessageBox.h"
#include "core/ReportDesign.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The buttons a bill's preview offers: no export, navigator, load or find.
constexpr ReportComponent::PreviewButtons BillPreviewButtons =
    ReportComponent::PreviewZoom | ReportComponent::PreviewSave | ReportComponent::PreviewPrint
    | ReportComponent::PreviewPageSetup | ReportComponent::PreviewExit | ReportComponent::PreviewSaveToXls;

bool isVolumeSale(qint16 roomMoneyMode)
{
    return roomMoneyMode == 2 || roomMoneyMode == 3;
}

// A settlement group id is a whole number written into the statement as it is; anything else is
// quoted, so that a caller's text can never become part of the statement.
QString settleIdLiteral(const QString &settleId)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^\\d{1,10}$"));
    return wholeNumber.match(settleId).hasMatch() ? settleId : db::sqlQuote(settleId);
}

} // namespace

BillPrinter::BillPrinter(TSysset &sysset)
    : m_sysset(sysset)
    , m_report(*sysset.rmMyReport)
{
}

QString BillPrinter::billTitle(qint16 english, bool whole, const QString &settleId)
{
    const bool cashBill = whole || !settleId.isEmpty();
    if (english == 1)
        return cashBill ? QStringLiteral("Cash Bill") : QStringLiteral("Consume Bill");
    return cashBill ? QStringLiteral("收款账单") : QStringLiteral("结 账 单");
}

BillTemplate BillPrinter::billTemplate(bool summary, qint16 roomMoneyMode, qint16 english)
{
    // Rows: summary/detailed, then volume-sale or not, then Chinese/English.
    static const BillTemplate templates[2][2][2] = {
        {{{QStringLiteral("明细帐单.rmf"), QStringLiteral("02002")}, {QStringLiteral("明细英文帐单.rmf"), QStringLiteral("02006")}},
         {{QStringLiteral("量贩明细帐单.rmf"), QStringLiteral("02102")}, {QStringLiteral("量贩明细英文帐单.rmf"), QStringLiteral("02104")}}},
        {{{QStringLiteral("汇总帐单.rmf"), QStringLiteral("02001")}, {QStringLiteral("汇总英文帐单.rmf"), QStringLiteral("02005")}},
         {{QStringLiteral("量贩汇总帐单.rmf"), QStringLiteral("02101")}, {QStringLiteral("量贩汇总英文帐单.rmf"), QStringLiteral("02103")}}},
    };
    return templates[summary ? 1 : 0][isVolumeSale(roomMoneyMode) ? 1 : 0][english == 1 ? 1 : 0];
}

void BillPrinter::setCommonVariables()
{
    ReportVariables &variables = m_report.variables();
    variables.set(QStringLiteral("rmUserName"), ReportVenueName(m_sysset.ClientInfo));
}

void BillPrinter::PrintBill(const QString &MasterID, bool Summary, const QString &SettleID, bool Preview,
                            qint16 English, bool Whole, qint16 RoomMoneyMode, const QString &BillOrderNo,
                            const QString &BillDate)
{
    db::Connection &connection = m_sysset.acOkSys;
    const QString businessDate = m_sysset.GetBusinessDate();

    ReportVariables &variables = m_report.variables();
    variables.clear();
    setCommonVariables();
    variables.set(QStringLiteral("rmReportName"), billTitle(English, Whole, SettleID));
    variables.set(QStringLiteral("rmCurClerkName"), m_sysset.OperatorName);
    variables.set(QStringLiteral("rmMasterID"), MasterID);
    variables.set(QStringLiteral("rmSysDate"), businessDate);
    variables.set(QStringLiteral("rmSettleID"), SettleID);
    variables.set(QStringLiteral("rmBillOrderNo"), BillOrderNo);
    variables.set(QStringLiteral("rmIfWhole"), Whole ? QStringLiteral("1") : QStringLiteral("0"));
    variables.set(QStringLiteral("rmIfHis"), BillDate == businessDate ? QStringLiteral("0") : QStringLiteral("1"));
    variables.set(QStringLiteral("rmBillNo"),
                  QStringLiteral("%1").arg(GetBillNo(connection, MasterID, businessDate), 2, 10, QLatin1Char('0')));

    m_report.setPreviewButtons(BillPreviewButtons);

    const BillTemplate layout = billTemplate(Summary, RoomMoneyMode, English);
    const QString templateFile = QDir(m_sysset.AppPath).filePath(layout.fileName);
    if (QFileInfo::exists(templateFile)) {
        // A template beside the program replaces the stored design; no receipts follow it.
        m_report.clear();
        if (LoadReportDesignFile(m_report, templateFile) && output(Preview) == Output::Printed)
            ReadBillNo(connection, MasterID, businessDate);
        return;
    }

    if (!LoadStoredReportDesign(m_report, connection, layout.layoutNo)) {
        ShowMsg(QStringLiteral("没有帐单格式%1,帐单没有打印").arg(layout.layoutNo));
    } else if (!m_report.isEmpty()) {
        const Output bill = output(Preview);
        // The report component has said why (no printer, say); the receipts would only fail
        // the same way, each with the same message, so the reprint ends here.
        if (bill == Output::Failed)
            return;
        if (bill == Output::Printed)
            ReadBillNo(connection, MasterID, businessDate);
    }

    if (Whole || !SettleID.isEmpty())
        printMemberReceipts(MasterID, SettleID, Preview, Whole);
}

BillPrinter::Output BillPrinter::output(bool preview)
{
    if (preview)
        return m_report.showPreview() ? Output::Previewed : Output::Failed;
    return m_report.print() ? Output::Printed : Output::Failed;
}

void BillPrinter::printMemberReceipts(const QString &masterId, const QString &settleId, bool preview, bool whole)
{
    db::Connection &connection = m_sysset.acOkSys;
    QByteArray receiptDesign;
    if (!ReadReportDesign(connection, QLatin1String(MemberReceiptLayoutNo), nullptr, &receiptDesign))
        return;

    // Only today's Folio is read: the lines of a closed day's bill are in His_Folio and print no receipt.
    QString sql = whole ? QStringLiteral("Select F_ID From Folio  Where (MT_ID=") + db::sqlQuote(masterId) + QStringLiteral(")")
                        : QStringLiteral("Select F_ID From Folio  Where (F_SettleID=") + settleIdLiteral(settleId) + QStringLiteral(")");
    sql += QStringLiteral(" And (Not (F_VIPID Is Null Or F_VIPID=''))");
    sql += QStringLiteral(" And (F_Flag=") + db::sqlQuote(QString(LineKind::Payment)) + QStringLiteral(")");
    const db::ResultSet lines = connection.query(sql);

    ReportVariables &variables = m_report.variables();
    for (int row = 0; row < lines.rowCount(); ++row) {
        variables.clear();
        m_report.clear();
        setCommonVariables();
        variables.set(QStringLiteral("rmReportName"), QStringLiteral("会员消费账单"));
        variables.set(QStringLiteral("rmCurClerkName"), m_sysset.OperatorName);
        variables.set(QStringLiteral("rmFolioID"), lines.at(row, 0));
        if (LoadReportDesign(m_report, receiptDesign) && output(preview) == Output::Failed)
            return; // the component has said why; the next receipts would fail alike
    }
}
