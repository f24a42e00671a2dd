#include "ReportTestSupport.h"

#include "core/ReportDesign.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/SqlQuote.h"
#include "support/DatabaseFixture.h"
#include "support/MessageRecorder.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Parameters listed by the layout's own query, narrowed by a report variable.
const QByteArray kParameterLayout = R"(<?ReportMachine version="1"?>
<report name="Parameters">
  <page size="A5" left="10" top="10" right="10" bottom="10"/>
  <query name="Params">Select SP_Name, SP_Value From Ok_SysPara Where SP_Value &lt;&gt; :rmSkip Order By SP_Name</query>
  <reportTitle height="8"><text left="0" top="0" width="120" height="8">[rmReportName]</text></reportTitle>
  <masterData dataset="Params" height="6">
    <text left="0" top="0" width="60" height="6">[Params."SP_Name"]</text>
    <text left="60" top="0" width="60" height="6">[Params."sp_value"]</text>
  </masterData>
  <summary height="6"><text left="0" top="0" width="120" height="6">[COUNT(Params)] rows</text></summary>
</report>
)";

class ReportDatabaseTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        exec(QStringLiteral("insert into Ok_SysPara (SP_Name, SP_Value) values (N'系统日期', N'2026-03-09')"));
        exec(QStringLiteral("insert into Ok_SysPara (SP_Name, SP_Value) values (N'版本号', N'O''Brien')"));
        exec(QStringLiteral("insert into Ok_SysPara (SP_Name, SP_Value) values (N'服务费计提成', N'1')"));
        engine.setConnection(&connection);
        engine.variables().set(QStringLiteral("rmReportName"), QStringLiteral("系统参数"));
        engine.variables().set(QStringLiteral("rmSkip"), QStringLiteral("O'Brien"));
    }

    // Stores a design the way the venue database holds it (a blob written by the engine's own SQL).
    void storeDesign(const QString &number, const QByteArray &design)
    {
        connection.executeNative(QStringLiteral("insert into Sys_ReportDesign (RD_No, RD_Name, RD_DesignData) values ('%1', 'x', X'%2')")
                                     .arg(number, QString::fromLatin1(design.toHex())));
    }

    QByteArray designOf(const QString &number)
    {
        const db::ResultSet rows = connection.query(QStringLiteral("Select * from Sys_ReportDesign Where RD_No=%1").arg(db::sqlQuote(number)));
        for (int column = 0; column < rows.columnCount(); ++column) {
            if (rows.fields[column].name.compare(QStringLiteral("RD_DesignData"), Qt::CaseInsensitive) == 0 && rows.rowCount() == 1)
                return rows.at(0, column).toByteArray();
        }
        return QByteArray();
    }

    ReportEngine engine;
    MessageRecorder messages;
};

} // namespace

TEST_F(ReportDatabaseTest, StoredWrappedDesignRunsItsOwnQueryWithQuotedVariables)
{
    storeDesign(QStringLiteral("00012"), WrapReportBlob(kParameterLayout));
    ASSERT_TRUE(LoadReportDesign(engine, designOf(QStringLiteral("00012"))));

    PreparedReport report;
    ASSERT_TRUE(engine.prepare(report)) << engine.errorText().toStdString();
    ASSERT_EQ(report.pages.size(), 1);
    EXPECT_EQ(pageTexts(report).front(),
              (QStringList{QStringLiteral("系统参数"), QStringLiteral("服务费计提成"), QStringLiteral("1"),
                           QStringLiteral("系统日期"), QStringLiteral("2026-03-09"), QStringLiteral("2 rows")}));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ReportDatabaseTest, QueryHandedInTakesThePlaceOfTheLayoutsOwn)
{
    ASSERT_TRUE(engine.loadFromStream(kParameterLayout));
    db::Dataset dataset(&connection);
    dataset.open(QStringLiteral("Select SP_Name, SP_Value From Ok_SysPara Order By SP_Name Desc"));
    db::DatasetModel model(&dataset);
    model.setCaption(QStringLiteral("SP_Name"), QStringLiteral("名称")); // fields are still found by name
    engine.addDataSource(QStringLiteral("Params"), &model);

    PreparedReport report;
    ASSERT_TRUE(engine.prepare(report)) << engine.errorText().toStdString();
    // Descending in the server collation's pinyin order: xi, fu, ban.
    EXPECT_EQ(pageTexts(report).front(),
              (QStringList{QStringLiteral("系统参数"), QStringLiteral("系统日期"), QStringLiteral("2026-03-09"),
                           QStringLiteral("服务费计提成"), QStringLiteral("1"), QStringLiteral("版本号"),
                           QStringLiteral("O'Brien"), QStringLiteral("3 rows")}));
}

TEST_F(ReportDatabaseTest, FailingOwnQueryIsReportedByName)
{
    ASSERT_TRUE(engine.loadFromStream(QByteArray(kParameterLayout).replace("Ok_SysPara", "No_Such_Table")));
    EXPECT_FALSE(engine.showPreview());
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].text.startsWith(QStringLiteral("报表查询“Params”失败")));

    messages.messages.clear();
    engine.clear();
    engine.variables().clear();
    ASSERT_TRUE(engine.loadFromStream(kParameterLayout));
    EXPECT_FALSE(engine.print(1));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].text.contains(QStringLiteral("rmSkip")));
}

TEST_F(ReportDatabaseTest, DemoSummaryBillReadsTheCurrentOrTheHistoryBill)
{
    // The demo's summary bill: the statement of demo/report-designs.sql that stores "02001".
    QFile script(QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../demo/report-designs.sql")));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QStringList statements = QString::fromUtf8(script.readAll()).split(QStringLiteral(";\n"));
    const QStringList summary = statements.filter(QStringLiteral("values ('02001'"));
    ASSERT_EQ(summary.size(), 1);
    QStringList lines = summary.front().split(u'\n');
    lines.removeIf([](const QString &line) { return line.startsWith(QStringLiteral("--")); });
    exec(lines.join(u'\n').trimmed());

    exec(QStringLiteral("insert into PayWay (PW_No, PW_Name) values ('01', N'现金')"));
    exec(QStringLiteral("insert into Master (MT_ID, R_No, MT_Date) values ('M001', 'A01', '2026-03-09')"));
    // F_ReturnedQuantity marks reversed payments: it takes nothing off an item's quantity.
    exec(QStringLiteral("insert into Folio (MT_ID, F_FoodName, F_Flag, F_Price, F_Quantity, F_ReturnedQuantity) values ('M001', N'啤酒', 'N', 20, 6, 1)"));
    exec(QStringLiteral("insert into Folio (MT_ID, F_FoodName, F_Flag, F_Price, F_Quantity) values ('M001', N'果盘', 'N', 58, 1)"));
    exec(QStringLiteral("insert into Folio (MT_ID, FD_No, F_Flag, F_Price) values ('M001', '01', 'P', 178)"));
    exec(QStringLiteral("insert into His_Master (MT_ID, R_No, MT_Date) values ('H001', 'B02', '2026-03-08')"));
    exec(QStringLiteral("insert into His_Folio (MT_ID, F_FoodName, F_Flag, F_Price, F_Quantity, F_DisRate) values ('H001', N'红酒', 'N', 380, 1, 0.9)"));

    struct Case
    {
        QString bill;
        QString history;
        QStringList expected;
    };
    const Case cases[] = {
        {QStringLiteral("M001"), QStringLiteral("0"),
         {QStringLiteral("房台: A01"), QStringLiteral("啤酒"), QStringLiteral("6"), QStringLiteral("120.00"), QStringLiteral("果盘"),
          QStringLiteral("现金"), QStringLiteral("178.00")}},
        {QStringLiteral("H001"), QStringLiteral("1"), {QStringLiteral("房台: B02"), QStringLiteral("红酒"), QStringLiteral("342.00")}},
    };
    for (const Case &c : cases) {
        engine.clear();
        QString name;
        ASSERT_TRUE(LoadStoredReportDesign(engine, connection, QStringLiteral("02001"), &name));
        EXPECT_EQ(name, QStringLiteral("汇总帐单"));
        engine.variables().set(QStringLiteral("rmMasterID"), c.bill);
        engine.variables().set(QStringLiteral("rmIfHis"), c.history);
        engine.variables().set(QStringLiteral("rmIfWhole"), QStringLiteral("1"));
        engine.variables().set(QStringLiteral("rmSettleID"), QString());
        engine.variables().set(QStringLiteral("rmBillNo"), QStringLiteral("01"));
        PreparedReport report;
        ASSERT_TRUE(engine.prepare(report)) << engine.errorText().toStdString();
        ASSERT_EQ(report.pages.size(), 1);
        const QStringList texts = pageTexts(report).front();
        for (const QString &text : c.expected)
            EXPECT_TRUE(texts.contains(text)) << c.bill.toStdString() << ": " << text.toStdString() << " in " << texts.join(u'|').toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("100.00")));
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}
