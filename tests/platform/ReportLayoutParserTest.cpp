#include "platform/report/ReportLayoutParser.h"

#include <gtest/gtest.h>

namespace {

QByteArray layoutWith(const QByteArray &body, const QByteArray &page = "<page size=\"A4\"/>")
{
    return "<?ReportMachine version=\"1\"?>\n<report name=\"t\">\n" + page + "\n" + body + "\n</report>\n";
}

} // namespace

TEST(ReportLayoutParserTest, ReadsPageBandsGroupsObjectsAndQueries)
{
    const QByteArray xml = layoutWith(R"(
  <query name="Lines">Select * From Folio Where MT_ID=:rmMasterID</query>
  <reportTitle height="20">
    <text left="0" top="2" width="190" height="8" font="SimSun" size="14" bold="1" align="center" valign="top"
          border="left bottom" pen="0.3" color="#ff0000">[rmUserName]</text>
  </reportTitle>
  <masterData dataset="Lines" height="6">
    <group condition='[Lines."FT_Name"]'>
      <groupHeader height="7"><text left="0" top="0" width="50" height="7">[Lines."FT_Name"]</text></groupHeader>
      <groupFooter height="7"><line left="0" top="0" width="190" height="0"/></groupFooter>
    </group>
    <text left="0" top="0" width="40" height="6" wrap="1">[Lines."FD_Name"]</text>
    <frame left="0" top="0" width="190" height="6"/>
  </masterData>
  <pageFooter height="8"><text left="0" top="0" width="190" height="8" align="right">[PAGE#]/[TOTALPAGES]</text></pageFooter>
  <summary height="10"/>)",
                                      R"(<page width="80" height="200" orientation="portrait" left="2" top="3" right="4" bottom="5"/>)");
    ReportLayoutParser parser;
    ReportLayout layout;
    ASSERT_TRUE(parser.parse(xml, layout)) << parser.errorText().toStdString();

    EXPECT_EQ(layout.name, QStringLiteral("t"));
    EXPECT_EQ(layout.page.fullRect(QPageLayout::Millimeter).size(), QSizeF(80, 200));
    EXPECT_EQ(layout.page.margins(QPageLayout::Millimeter), QMarginsF(2, 3, 4, 5));
    ASSERT_EQ(layout.queries.size(), 1);
    EXPECT_EQ(layout.queries[0].sql, QStringLiteral("Select * From Folio Where MT_ID=:rmMasterID"));

    ASSERT_EQ(layout.reportTitle.objects.size(), 1);
    const ReportObject &title = layout.reportTitle.objects[0];
    EXPECT_EQ(title.rect, QRectF(0, 2, 190, 8));
    EXPECT_EQ(title.font.family(), QStringLiteral("SimSun"));
    EXPECT_DOUBLE_EQ(title.font.pointSizeF(), 14);
    EXPECT_TRUE(title.font.bold());
    EXPECT_EQ(title.alignment, Qt::AlignHCenter | Qt::AlignTop);
    EXPECT_EQ(title.borders, ReportBorderLeft | ReportBorderBottom);
    EXPECT_DOUBLE_EQ(title.penWidth, 0.3);
    EXPECT_EQ(title.color, QColor(Qt::red));

    ASSERT_EQ(layout.dataBands.size(), 1);
    const ReportDataBand &data = layout.dataBands[0];
    EXPECT_EQ(data.dataset, QStringLiteral("Lines"));
    EXPECT_DOUBLE_EQ(data.row.height, 6);
    ASSERT_EQ(data.row.objects.size(), 2);
    EXPECT_TRUE(data.row.objects[0].wordWrap);
    EXPECT_EQ(data.row.objects[1].kind, ReportObject::Frame);
    ASSERT_EQ(data.groups.size(), 1);
    EXPECT_TRUE(data.groups[0].header.present);
    EXPECT_EQ(data.groups[0].footer.objects[0].kind, ReportObject::Line);
    EXPECT_TRUE(layout.pageFooter.present);
    EXPECT_TRUE(layout.summary.present);
    EXPECT_FALSE(layout.pageHeader.present);
}

TEST(ReportLayoutParserTest, EmptyStreamIsAnEmptyLayout)
{
    ReportLayoutParser parser;
    ReportLayout layout;
    EXPECT_TRUE(parser.parse(QByteArray(), layout));
    EXPECT_TRUE(layout.isEmpty());
}

TEST(ReportLayoutParserTest, LayoutsThatCannotBeReadAreRefusedWithTheirLine)
{
    const struct
    {
        const char *name;
        QByteArray data;
        const char *reason;
    } cases[] = {
        {"binary data", QByteArray("\x78\x9c\x01\x02garbage", 12), "报表格式无法读取"},
        {"not closed", "<?ReportMachine version=\"1\"?>\n<report>\n<summary height=\"5\">", "报表格式无法读取(第3行)"},
        {"wrong root", "<?ReportMachine version=\"1\"?>\n<layout/>", "<layout>"},
        {"unknown band", layoutWith("<detail height=\"5\"/>"), "<detail>"},
        {"unknown object", layoutWith("<summary height=\"5\"><circle/></summary>"), "<circle>"},
        {"missing height", layoutWith("<summary/>"), "height"},
        {"bad number", layoutWith("<summary height=\"abc\"/>"), "abc"},
        {"negative size", layoutWith("<summary height=\"5\"><text left=\"0\" top=\"0\" width=\"-4\" height=\"5\"/></summary>"), "width"},
        {"data band without query", layoutWith("<masterData height=\"5\"/>"), "dataset"},
        {"group without condition", layoutWith("<masterData dataset=\"A\" height=\"5\"><group/></masterData>"), "condition"},
        {"two summaries", layoutWith("<summary height=\"5\"/><summary height=\"5\"/>"), "只能有一个"},
        {"bad expression", layoutWith("<summary height=\"5\"><text width=\"5\" height=\"5\">[SUM(A)]</text></summary>"), "[SUM(A)]"},
        {"bad alignment", layoutWith("<summary height=\"5\"><text width=\"5\" height=\"5\" align=\"middle\"/></summary>"), "middle"},
        {"bad border", layoutWith("<summary height=\"5\"><text width=\"5\" height=\"5\" border=\"round\"/></summary>"), "round"},
        {"unknown paper", layoutWith("", "<page size=\"A9\"/>"), "A9"},
        {"margins wider than the paper", layoutWith("", "<page size=\"A4\" left=\"150\" right=\"100\"/>"), "页边距"},
        {"band taller than the page", layoutWith("<summary height=\"300\"/>"), "可打印高度"},
        {"picture that is no image", layoutWith("<summary height=\"5\"><picture width=\"5\" height=\"5\">AAAA</picture></summary>"), "图片"},
    };
    for (const auto &c : cases) {
        ReportLayoutParser parser;
        ReportLayout layout;
        EXPECT_FALSE(parser.parse(c.data, layout)) << c.name;
        EXPECT_TRUE(parser.errorText().contains(QString::fromUtf8(c.reason)))
            << c.name << ": " << parser.errorText().toStdString();
        EXPECT_TRUE(layout.isEmpty()) << c.name;
    }
}
