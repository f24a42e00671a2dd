#pragma once

#include <QString>

class ReportComponent;
class TSysset;

// The layout of one kind of bill: the template file looked for beside the program and the
// stored design used when that file is not there.
struct BillTemplate
{
    QString fileName;
    QString layoutNo;
};

// Prints or previews the bill of one room visit (a reprint) through the shared module's report
// component, then one member receipt for each member-card payment line of the bill or the
// settlement. It lives with the bills, not in the shared module, because it reads the bill
// tables and the bill print numbers, which the core library must not depend on.
class BillPrinter
{
public:
    explicit BillPrinter(TSysset &sysset);

    // `english` 0 is the Chinese bill, 1 the English one; `roomMoneyMode` is the bill's
    // MT_RoomMoneyMode; `billDate` is the bill's business date as "yyyy-MM-dd". A direct print
    // advances the bill's print number once it printed; a preview leaves it. A print or preview
    // the report component cannot make ends the reprint after its one message, with no member
    // receipts. Errors of the database raise db::DbError.
    void PrintBill(const QString &MasterID, bool Summary, const QString &SettleID, bool Preview, qint16 English,
                   bool Whole, qint16 RoomMoneyMode, const QString &BillOrderNo, const QString &BillDate);

    // The title a bill prints ("rmReportName").
    static QString billTitle(qint16 english, bool whole, const QString &settleId);
    // The layout of a summary or detailed bill; modes 2 and 3 are the volume-sale bills.
    static BillTemplate billTemplate(bool summary, qint16 roomMoneyMode, qint16 english);

    // The stored design of the member receipt.
    static constexpr const char *MemberReceiptLayoutNo = "06102";

private:
    enum class Output { Previewed, Printed, Failed };
    // Previews or prints what is loaded; Failed when the report component could not (it has
    // told the user why).
    Output output(bool preview);
    void printMemberReceipts(const QString &masterId, const QString &settleId, bool preview, bool whole);
    void setCommonVariables();

    TSysset &m_sysset;
    ReportComponent &m_report;
};
