// Rendering speed of the report engine: a 50-page list with group sums saved as PDF.
#include "platform/report/ReportEngine.h"

#include <QStandardItemModel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// 51 rows of 5 mm fit between the page header and footer of an A4 page, so 2 500 rows make 50 pages.
const QByteArray kListLayout = R"(<?ReportMachine version="1"?>
<report name="酒水销售明细">
  <page size="A4" left="10" top="10" right="10" bottom="10"/>
  <reportTitle height="12">
    <text left="0" top="0" width="190" height="12" align="center" size="14" bold="1">[rmUserName] [rmReportName]</text>
  </reportTitle>
  <pageHeader height="12">
    <text left="0" top="6" width="20" height="6" border="bottom">序号</text>
    <text left="20" top="6" width="70" height="6" border="bottom">品名</text>
    <text left="90" top="6" width="30" height="6" border="bottom" align="right">数量</text>
    <text left="120" top="6" width="30" height="6" border="bottom" align="right">单价</text>
    <text left="150" top="6" width="40" height="6" border="bottom" align="right">金额</text>
  </pageHeader>
  <masterData dataset="Lines" height="5">
    <text left="0" top="0" width="20" height="5">[LINE#]</text>
    <text left="20" top="0" width="70" height="5">[Lines."FD_Name"]</text>
    <text left="90" top="0" width="30" height="5" align="right">[Lines."F_Num"]</text>
    <text left="120" top="0" width="30" height="5" align="right">[Lines."F_Price"|0.00]</text>
    <text left="150" top="0" width="40" height="5" align="right">[Lines."F_Money"|#,##0.00]</text>
  </masterData>
  <pageFooter height="10">
    <line left="0" top="1" width="190" height="0"/>
    <text left="0" top="2" width="120" height="8">本页合计 [SUM(Lines."F_Money")|#,##0.00]</text>
    <text left="120" top="2" width="70" height="8" align="right">第[PAGE#]页 共[TOTALPAGES]页</text>
  </pageFooter>
  <summary height="8"><text left="0" top="0" width="190" height="8" bold="1">总计 [SUM(Lines."F_Money")|#,##0.00]</text></summary>
</report>
)";

void BM_ReportPdf50Pages(benchmark::State &state)
{
    QStandardItemModel model(2500, 4);
    model.setHorizontalHeaderLabels({QStringLiteral("FD_Name"), QStringLiteral("F_Num"), QStringLiteral("F_Price"),
                                     QStringLiteral("F_Money")});
    for (int row = 0; row < 2500; ++row) {
        const int quantity = row % 7 + 1;
        const double price = 18 + row % 13 * 4.5;
        model.setData(model.index(row, 0), QStringLiteral("精选果盘拼盘%1号").arg(row % 97));
        model.setData(model.index(row, 1), quantity);
        model.setData(model.index(row, 2), price);
        model.setData(model.index(row, 3), quantity * price);
    }
    ReportEngine engine;
    engine.loadFromStream(kListLayout);
    engine.variables().set(QStringLiteral("rmUserName"), QStringLiteral("星光KTV"));
    engine.variables().set(QStringLiteral("rmReportName"), QStringLiteral("酒水销售明细"));
    engine.addDataSource(QStringLiteral("Lines"), &model);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("list.pdf"));

    for (auto _ : state) {
        if (!engine.exportPdf(file))
            state.SkipWithError("the report could not be saved");
    }
    state.counters["pages"] = double(engine.lastPrepared().pages.size());
}
BENCHMARK(BM_ReportPdf50Pages)->Unit(benchmark::kMillisecond);

} // namespace
