#include "staff/FeeRefund.h"

#include "core/MessageBox.h"
#include "core/ReportComponent.h"
#include "core/ReportDesign.h"
#include "core/SerialNumbers.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"
#include "db/WriteTransaction.h"

#include <QDate>
#include <QStringList>

#include <cmath>

namespace {

// Money columns hold four decimals; the amounts are summed in those units, so that the sum is exact.
constexpr qint64 kMoneyUnits = 10000;

qint64 moneyUnits(double amount)
{
    return std::llround(amount * double(kMoneyUnits));
}

// The business date as the refund books it, read once: the "系统日期" parameter, or the
// workstation's date where the database holds none. Unlike TSysset::GetBusinessDate a failed
// read raises, so that a refund is never booked on a guessed day.
QString readBusinessDate(db::Connection &connection)
{
    const db::ResultSet row = connection.query(QStringLiteral("Select SP_Value from Ok_SysPara Where SP_Name='系统日期'"));
    if (row.rowCount() == 0)
        return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    return row.at(0, 0).toString();
}

QString idList(const QList<FeeRefundLine> &lines)
{
    QStringList ids;
    for (const FeeRefundLine &line : lines)
        ids << QString::number(line.id);
    return ids.join(QLatin1Char(','));
}

// Settles the listed lines under the voucher in one transaction; false (rolled back) when
// fewer than the listed lines were still open. Raises db::DbError (rolled back).
bool settleListedLines(TSysset &sysset, const QString &staffId, const QList<FeeRefundLine> &lines, const QString &businessDate,
                       const FeeRefundVoucher &voucher)
{
    db::WriteTransaction transaction(sysset.acOkSys);
    const QDateTime refundedAt = GetServerDateTime();
    db::Command &command = sysset.acCmd;
    command.clearParameters();
    command.setCommandText(
        QStringLiteral("Update RS_FeiYongMingXi  Set RFYMX_ShouKuanFlag=1,RFYMX_ShouKuanDate=:RFYMX_ShouKuanDate,"
                       "RFYMX_ShouKuanDateTime=:RFYMX_ShouKuanDateTime, RFYMX_ShouKuanClerk=:RFYMX_ShouKuanClerk,"
                       "RFYMX_ShouKuanLocate=1,RFYMX_BillID=:RFYMX_BillID,RFYMX_BillNo=:RFYMX_BillNo  "
                       "Where (RFYMX_ShouKuanFlag=0) And (RFYMX_Quantity<0) And (RFYMX_DA_ID=%1) And (RFYMX_ID In (%2))")
            .arg(db::sqlQuote(staffId), idList(lines)));
    command.setParameter(QStringLiteral("RFYMX_ShouKuanDate"), businessDate);
    command.setParameter(QStringLiteral("RFYMX_ShouKuanDateTime"), refundedAt);
    command.setParameter(QStringLiteral("RFYMX_ShouKuanClerk"), sysset.OperatorName);
    command.setParameter(QStringLiteral("RFYMX_BillID"), voucher.billId);
    command.setParameter(QStringLiteral("RFYMX_BillNo"), voucher.billNo);
    if (command.execute() != lines.size())
        return false; // the transaction rolls back as it goes
    transaction.commit();
    return true;
}

} // namespace

QString FeeRefundAmountText(const QList<FeeRefundLine> &lines)
{
    qint64 units = 0;
    for (const FeeRefundLine &line : lines)
        units += moneyUnits(line.money);
    if (units % kMoneyUnits == 0)
        return QString::number(units / kMoneyUnits);
    QString text = QString::number(double(units) / double(kMoneyUnits), 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

FeeRefundResult RefundFeeLines(TSysset &sysset, const QString &staffId, const QList<FeeRefundLine> &lines)
{
    FeeRefundResult result;
    if (staffId.isEmpty() || lines.isEmpty())
        return result;
    if (ShowMsg(QStringLiteral("应退金额:") + FeeRefundAmountText(lines) + QStringLiteral(",是否确认退款?"), MB_YESNO) == IDNO)
        return result;

    result.outcome = FeeRefundOutcome::Stopped;
    try {
        // Drawn before the transaction: both counters commit on their own and stay used.
        result.voucher.billId = NextSerialNo(sysset.acOkSys, QStringLiteral("RFYMX_BillID"));
        const QString businessDate = readBusinessDate(sysset.acOkSys);
        if (result.voucher.billId != 0)
            result.voucher.billNo = GetIdentityID(sysset.acOkSys.connectionString(), QStringLiteral("RFYMX_BillNo_CW"), businessDate);
        if (result.voucher.billId == 0 || result.voucher.billNo == 0) {
            ShowMsg(fee_refund::kNoVoucherNumber);
            return result;
        }
        if (!settleListedLines(sysset, staffId, lines, businessDate, result.voucher)) {
            result.outcome = FeeRefundOutcome::Changed;
            ShowMsg(fee_refund::kLinesChanged); // after the rollback: no lock is held while it shows
            return result;
        }
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error);
        return result;
    }
    result.outcome = FeeRefundOutcome::Refunded;
    return result;
}

bool PrintFeeRefundVoucher(TSysset &sysset, const FeeRefundVoucher &voucher, const QString &payee, bool reprint)
{
    const int copies = sysset.FeeRefundPrintCopies;
    if (copies <= 0 || !sysset.rmMyReport)
        return false;
    ReportComponent &report = *sysset.rmMyReport;
    if (!LoadStoredReportDesign(report, sysset.acOkSys, fee_refund::kDesignNo))
        return false; // no design: nothing printed, nothing said
    ReportVariables &variables = report.variables();
    variables.set(QStringLiteral("rmUserName"), ReportVenueName(sysset.ClientInfo));
    variables.set(QStringLiteral("rmReportName"), (reprint ? fee_refund::kReprintPrefix : QString()) + fee_refund::kTitle);
    variables.set(QStringLiteral("rmCurClerkName"), sysset.OperatorName);
    variables.set(QStringLiteral("rmBillID"), QString::number(voucher.billId));
    variables.set(QStringLiteral("rmBillNo"), QString::number(voucher.billNo));
    variables.set(QStringLiteral("rmJiaoKuanRen"), payee);
    report.setConnection(&sysset.acOkSys);
    return report.print(copies);
}
