// The demo venue's figures agree wherever two windows show the same thing: the daily and the
// monthly business report count the same bills for a day, the settlement bill shows the bill's
// receivable, and a reprinted immediate-payment bill names the cashier who took the payment, not
// the operator who reprints it.
#include "support/RecordingReportEngine.h"

#include "bills/BillPrinter.h"
#include "billqueries/frmNPrintReport.h"
#include "billqueries/frmPrintImmediaPayBill.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "support/DemoVenueFixture.h"

#include <QDate>
#include <QTemporaryDir>

namespace {

class DemoBusinessFiguresTest : public DemoVenueFixture
{
protected:
    void SetUp() override
    {
        DemoVenueFixture::SetUp();
        if (HasFatalFailure())
            return;
        engine = installRecordingEngine(*sysset, m_dir.path());
        sysset->AppPath = m_dir.path() + QLatin1Char('/');
        sysset->OperatorName = QStringLiteral("值班经理");
    }

    QString yesterday() const { return QDate::fromString(sysset->GetBusinessDate(), Qt::ISODate).addDays(-1).toString(Qt::ISODate); }

    // The texts of the report of `module` ("06" daily, "90" monthly) as printed.
    QStringList printedReport(const char *module)
    {
        TfrmNPrintReport window;
        window.LoadModuleReports(QLatin1String(module));
        if (!window.btnPrintClick())
            return {};
        return engine->outputs.last().texts;
    }

    // The text printed after `label` (a value in the cell to its right).
    static QString after(const QStringList &texts, const QString &label)
    {
        const qsizetype at = texts.indexOf(label);
        return at >= 0 && at + 1 < texts.size() ? texts[at + 1] : QString();
    }

    QTemporaryDir m_dir;
    RecordingEngine *engine = nullptr;
};

} // namespace

TEST_F(DemoBusinessFiguresTest, TheDailyAndTheMonthlyReportCountTheSameBillsForADay)
{
    // A cancelled reservation and a cancelled opening of that day are no bills of its business.
    sysset->acOkSys.execute(QStringLiteral("insert into His_Master (MT_ID, R_No, MT_Date, MT_State, MT_ManCount) values "
                                           "('CANCEL1', 'V01', '%1', 'C', 6), ('CANCEL2', 'V02', '%1', 'X', 2)")
                                .arg(yesterday()));
    db::Dataset bills(&sysset->acOkSys);
    bills.open(QStringLiteral("Select Count(*) Bills From His_Master Where MT_Date='%1' And MT_State Not In ('C', 'X')").arg(yesterday()));
    const QString count = bills.fieldByName(QStringLiteral("Bills")).asString();
    ASSERT_NE(count, QStringLiteral("0"));

    const QStringList daily = printedReport("06");
    EXPECT_TRUE(daily.contains(QStringLiteral("账单数: ") + count)) << daily.join(u'|').toStdString();
    // The monthly report's row of that day: its date, then its bill count. A day at the turn of
    // a month is not in this month's report.
    if (QDate::fromString(yesterday(), Qt::ISODate).month() == QDate::fromString(sysset->GetBusinessDate(), Qt::ISODate).month()) {
        const QStringList monthly = printedReport("90");
        EXPECT_EQ(after(monthly, yesterday()), count) << monthly.join(u'|').toStdString();
    }
    sysset->acOkSys.execute(QStringLiteral("delete from His_Master where MT_ID In ('CANCEL1', 'CANCEL2')"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

TEST_F(DemoBusinessFiguresTest, TheSettlementBillShowsTheBillsReceivable)
{
    // The receipt audit's "&P.收款单" of R00201's settlement 101.
    BillPrinter(*sysset).PrintBill(QStringLiteral("R00201"), true, QStringLiteral("101"), true, 0, false, 0, QString(), yesterday());

    ASSERT_EQ(engine->outputs.size(), 1);
    const QStringList printed = engine->outputs[0].texts;
    EXPECT_EQ(after(printed, QStringLiteral("消费合计")), QStringLiteral("1,080.00")) << printed.join(u'|').toStdString();
    EXPECT_EQ(after(printed, QStringLiteral("应收金额")), QStringLiteral("1,080.00"));
    EXPECT_EQ(after(printed, QStringLiteral("实收金额")), QStringLiteral("880.00"));
}

TEST_F(DemoBusinessFiguresTest, AReprintedImmediatePaymentBillNamesTheCashierWhoTookIt)
{
    TfrmPrintImmediaPayBill window;
    window.PrintBill(QStringLiteral("V03"), QStringLiteral("Q00101"), yesterday(), 11);

    ASSERT_FALSE(engine->outputs.isEmpty());
    const QStringList printed = engine->outputs.last().texts;
    EXPECT_TRUE(printed.contains(QStringLiteral("收银: 公司前台"))) << printed.join(u'|').toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("补打: 值班经理"))) << printed.join(u'|').toStdString();
}
