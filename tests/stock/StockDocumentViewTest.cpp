// The stock document views: header, stamps, status panels, lines and the printout.
#include "support/MessageRecorder.h"
#include "support/RecordingReportEngine.h"
#include "support/StaffFixture.h"

#include "stock/StockDocumentView.h"
#include "stock/StockWindows.h"
#include "controls/DBBtnEdit.h"
#include "controls/GridFooterValues.h"
#include "controls/MaskDate.h"
#include "controls/ResultGrid.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/DbError.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Warehouses 01 总仓 and 02 酒水仓, outlets B1 一楼吧台 and B2 二楼吧台 (and a kitchen without
// stock), two stock-in and two stock-out types, a supplier, the departments 营业部 > 吧台组,
// one member of staff; goods 1 百威 and 2 芝华士.
class StockDocumentViewTest : public StaffFixture
{
protected:
    void SetUp() override
    {
        StaffFixture::SetUp();
        // The printout test expects this business date back as rmSysDate.
        exec("Insert Into Ok_SysPara (SP_Name, SP_Value) Values (N'系统日期', '2026-12-02')");
        exec("Insert Into CK_CangKu (CK_No, CK_Name) Values ('01', N'总仓'), ('02', N'酒水仓')");
        exec("Insert Into PrintFoodSet (PFS_No, PFS_Name, PFS_WithStore) Values ('B1', N'一楼吧台', 1), "
             "('B2', N'二楼吧台', 1), ('K1', N'厨房', 0)");
        // document() gives each document type 2, so the views should show the second name of these
        // lists.
        exec("Insert Into CK_RuKuDanLeiXing (RKDLX_ID, RKDLX_Name) Values (1, N'采购入库'), (2, N'赠品入库')");
        exec("Insert Into CK_ChuKuDanLeiXing (CKDLX_ID, CKDLX_Name) Values (1, N'部门领用'), (2, N'吧台领用')");
        // document() writes supplier 7 into each document, whatever its family.
        exec("Insert Into CK_GongYingShang (GYS_ID, GYS_Name, GYS_ZhuJiMa) Values (7, N'青岛啤酒公司', 'QD')");
        // The departments come before the member of staff who belongs to 0101, the department that
        // document() also writes.
        addDepartment("01", "营业部", 1);
        addDepartment("0101", "吧台组", 2);
        addStaff({"0005", "李四", "0101", "LS"});
        exec("Insert Into CK_HuoPin (HP_No, HP_Name, HP_GuiGe, HP_DanWei) Values (1, N'百威', '330ml', N'瓶'), "
             "(2, N'芝华士', '700ml', N'瓶')");
    }

    // Only what the tests vary; document() fills in the other columns with fixed values. Tests
    // initialise it by position, so a new field belongs at the end.
    struct Document
    {
        int id;
        int category;
        int direction;
        int reviewed = 1;
        QString warehouse = QStringLiteral("01");
        QString outlet;
        // Goes into the statement as it stands, so a code brings its own quotes: "'0005'", while
        // Null stays bare.
        QString person = QStringLiteral("Null"); // DJ_LingYongRenDangAnID as SQL
    };
    // Reviewer and review time are written even when reviewed is 0, which lets a test see that the
    // view goes by the flag and not by whether these columns are filled.
    void document(const Document &d)
    {
        // The id also goes into the number, the paper number and the remark: id 1 gives RK1, P-1
        // and 备注1. The creation time has seconds so that the tests can see the view cut them off.
        exec(QStringLiteral("Insert Into CK_DanJu (DJ_ID, DJ_No, DJ_DanJuHao, DJ_DanJuRiQi, DJ_DanJuLeiBie, DJ_DanJuLeiXing, "
                            "DJ_FangXiang, DJ_JieZhuanBiaoZhi, DJ_CangKuNo, DJ_ChuPinDianNo, DJ_GongYingShangID, "
                            "DJ_LingYongBuMenBianHao, DJ_LingYongRenDangAnID, DJ_JingShouRen, DJ_SongHuoRen, DJ_BeiZhu, "
                            "DJ_ZhiDanRen, DJ_ZhiDanShiJian, DJ_ShenHeBiaoZhi, DJ_ShenHeRen, DJ_ShenHeShiJian) Values "
                            "(%1, 'RK%1', 'P-%1', '2026-11-20', %2, 2, %3, 0, '%4', '%5', 7, '0101', %6, N'王五', N'送货员', "
                            "N'备注%1', N'张三', '2026-11-20 09:05:33', %7, N'赵六', '2026-11-21 18:30:00')")
                 .arg(d.id)
                 .arg(d.category)
                 .arg(d.direction)
                 .arg(d.warehouse, d.outlet, d.person)
                 .arg(d.reviewed));
    }
    // Price and amount are separate arguments, so a test can store an amount that differs from
    // quantity × price and see which one a view shows.
    void line(int document, int goods, const QString &quantity, const QString &price, const QString &amount)
    {
        exec(QStringLiteral("Insert Into CK_DanJuMingXi (DJ_ID, HP_No, DJMX_ShuLiang, DJMX_DanJia, DJMX_JinE, DJMX_BeiZhu) "
                            "Values (%1, %2, %3, %4, %5, N'行')")
                 .arg(document)
                 .arg(goods)
                 .arg(quantity, price, amount));
    }
    static QString cell(const stock::StockDocumentView &view, int row, const QString &field)
    {
        // Reads the dataset behind the grid, so the result is the field's value without the grid's
        // number format.
        const db::Dataset &lines = *view.qryLines;
        return lines.valueAt(row, lines.fieldIndex(field)).toString();
    }
};

TEST_F(StockDocumentViewTest, TheDirectionEntryAndTheReturnStampFollowEachFamilysRule)
{
    struct Case
    {
        const char *family;
        int category;
        int direction;
        const char *entry;
        bool returnStamp;
    };
    // The sign alone doesn't tell a return: -1 is one for stock-in and transfer, but for stock-out
    // -1 is the ordinary issue and +1 the return.
    const Case cases[] = {
        {"in", 1, 1, "收货", false}, {"in", 1, -1, "退货", true},  {"out", 2, -1, "领出", false},
        {"out", 2, 1, "退还", true}, {"move", 3, 1, "拨出", false}, {"move", 3, -1, "退拨", true},
    };
    int id = 100;
    for (const Case &c : cases) {
        // The increment comes first, so the cases use ids 101 to 106, each with a document and a
        // view of its own.
        document({++id, c.category, c.direction});
        std::unique_ptr<stock::StockDocumentView> view;
        if (QString(c.family) == "in")
            view = std::make_unique<TfrmViewRuKuDan>();
        else if (QString(c.family) == "out")
            view = std::make_unique<TfrmViewChuKuDan>();
        else
            view = std::make_unique<TfrmViewDiaoBoDan>();
        view->ShowDocument(QString::number(id));
        EXPECT_EQ(view->cbFangXiang->currentText(), c.entry) << c.family << c.direction;
        EXPECT_EQ(view->returnStampShown(), c.returnStamp) << c.family << c.direction;
    }
}

TEST_F(StockDocumentViewTest, TheStockInViewShowsTheHeaderByNameInDisabledBoxes)
{
    document({1, 1, 1});
    line(1, 1, "24", "4.5", "108");
    // Stored as 360.5 although 2 × 180 is 360, so the checks below tell a stored amount from a
    // calculated one.
    line(1, 2, "2", "180", "360.5");
    TfrmViewRuKuDan view;
    EXPECT_EQ(view.windowTitle(), "入库查看");
    view.ShowDocument("1");
    EXPECT_EQ(view.lblDJNo->text(), "RK1");
    EXPECT_EQ(view.edtDate->text(), "2026-11-20");
    EXPECT_EQ(view.cbCangKu->currentText(), "总仓");
    EXPECT_EQ(view.chosenWarehouseCode(), "01");
    // The document stores type 2; the box has to show the name that belongs to it.
    EXPECT_EQ(view.edtLeiXing->text(), "赠品入库");
    EXPECT_EQ(view.edtGongYingShang->text(), "青岛啤酒公司");
    EXPECT_EQ(view.edtDanJuHao->text(), "P-1");
    EXPECT_EQ(view.cbSongHuoRen->currentText(), "送货员");
    EXPECT_EQ(view.cbJingShouRen->currentText(), "王五");
    EXPECT_EQ(view.edtBeiZhu->text(), "备注1");
    // The casts give the list one element type; the boxes are of different classes, and the loop
    // could not deduce a type from them.
    for (QWidget *box : {static_cast<QWidget *>(view.edtDate), static_cast<QWidget *>(view.cbCangKu),
                         static_cast<QWidget *>(view.edtLeiXing), static_cast<QWidget *>(view.cbFangXiang),
                         static_cast<QWidget *>(view.edtBeiZhu)})
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    // Lines as stored, with the goods' names, and the footer sums.
    ASSERT_EQ(view.qryLines->recordCount(), 2);
    EXPECT_EQ(cell(view, 0, "HP_Name"), "百威");
    EXPECT_EQ(cell(view, 1, "HP_GuiGe"), "700ml");
    // Column 4 is the price, shown with four decimals; column 5 is the amount, shown with two.
    EXPECT_EQ(view.grdLines->model()->index(0, 4).data().toString(), "4.5000");
    EXPECT_EQ(view.grdLines->model()->index(1, 5).data().toString(), "360.50");
    // The sums of the two lines: 24 + 2 = 26 in quantity and 108 + 360.5 = 468.5 in amount.
    EXPECT_EQ(view.grdLines->footerValues()->text(3), "26.00");
    EXPECT_EQ(view.grdLines->footerValues()->text(5), "468.50");
}

TEST_F(StockDocumentViewTest, AReviewedDocumentShowsItsStampAndReviewerAndAnOtherOnlyTheLabels)
{
    document({1, 1, 1, 1});
    document({2, 1, 1, 0});
    TfrmViewRuKuDan view;
    // One view shows both documents in turn, so the second call must also take away the stamp and
    // reviewer left by the first.
    view.ShowDocument("1");
    EXPECT_TRUE(view.reviewStampShown());
    EXPECT_EQ(view.statusTexts(),
              (QStringList{"制单人:张三", "制单时间:2026-11-20 09:05", "审核人:赵六", "审核时间:2026-11-21 18:30"}));
    view.ShowDocument("2");
    EXPECT_FALSE(view.reviewStampShown());
    // Document 2 has 赵六 and a review time in its row; the labels stay bare because it is not
    // reviewed.
    EXPECT_EQ(view.statusTexts(), (QStringList{"制单人:张三", "制单时间:2026-11-20 09:05", "审核人:", "审核时间:"}));
}

TEST_F(StockDocumentViewTest, TheStockOutViewShowsTheDepartmentAndThePersonOnlyWhenThereIsOne)
{
    document({1, 2, -1, 1, "02", "", "'0005'"});
    document({2, 2, -1, 1, "02", "", "Null"});
    TfrmViewChuKuDan view;
    EXPECT_EQ(view.windowTitle(), "出库单查看");
    // A blank entry and the two departments. The blank is a single space, and the second-level
    // department is set off by two dots.
    ASSERT_EQ(view.cbBuMen->count(), 3);
    EXPECT_EQ(view.cbBuMen->itemText(0), " ");
    EXPECT_EQ(view.cbBuMen->itemText(2), "..吧台组");
    view.ShowDocument("1");
    EXPECT_EQ(view.cbCangKu->currentText(), "酒水仓");
    EXPECT_EQ(view.edtLeiXing->text(), "吧台领用");
    EXPECT_EQ(view.chosenDepartmentCode(), "0101");
    EXPECT_EQ(view.edtLingYongRen->text(), "李四");
    view.ShowDocument("2");
    // Document 1 left 李四 in this box, so a document without a person has to empty it.
    EXPECT_TRUE(view.edtLingYongRen->text().isEmpty());
}

TEST_F(StockDocumentViewTest, TheTransferViewWorksTheAmountOutFromQuantityAndPrice)
{
    document({1, 3, 1, 1, "01", "B2"});
    // The stored 99 is deliberately wrong: 3 × 12.50 is 37.50, and both the field and the footer
    // must show that.
    line(1, 1, "3", "12.50", "99");
    TfrmViewDiaoBoDan view;
    EXPECT_EQ(view.windowTitle(), "调拨单查看");
    view.ShowDocument("1");
    EXPECT_EQ(view.cbChuPinDian->currentText(), "二楼吧台");
    EXPECT_EQ(view.chosenOutletCode(), "B2");
    // 3 × 12.50, whatever the stored amount says.
    EXPECT_DOUBLE_EQ(view.qryLines->fieldByName("DJMX_JinE").asFloat(), 37.5);
    EXPECT_EQ(view.grdLines->footerValues()->text(5), "37.50");
    // Only "方向:" is closed to input here.
    EXPECT_FALSE(view.cbFangXiang->isEnabled());
    // The stock-in view disables its warehouse and remark boxes, so the two families must not
    // share one rule for this.
    EXPECT_TRUE(view.cbCangKu->isEnabled());
    EXPECT_TRUE(view.edtBeiZhu->isEnabled());
}

TEST_F(StockDocumentViewTest, ADocumentThatIsGoneGivesAMessageAndNoView)
{
    // showModal finds the window by its class name, so the stock windows have to be registered
    // first.
    RegisterStockWindows();
    MessageRecorder messages;
    // This test stores no document, so a number, a text that is no number and an empty id all have
    // nothing to show.
    for (const char *id : {"404", "1 Or 1=1", ""}) {
        TfrmViewRuKuDan view;
        // Called directly, the view passes the error on to its caller; opened through the
        // registry, the same failure becomes the result -1.
        EXPECT_THROW(view.ShowDocument(id), db::DbError) << id;
        EXPECT_EQ(WindowRegistry::showModal({"TfrmViewRuKuDan", {}, true, id}, nullptr), -1) << id;
    }
    // Six failed openings leave three messages, one for each id.
    EXPECT_EQ(messages.texts().size(), 3);
}

TEST_F(StockDocumentViewTest, PrintingPreviewsTheFamilysDesignWithTheDocumentIdAndNothingWithoutOne)
{
    RecordingEngine *engine = installRecordingEngine(*sysset, m_dir.path());
    document({12, 1, 1});
    line(12, 1, "24", "4.5", "108");
    TfrmViewRuKuDan view;
    view.ShowDocument("12");
    view.btnPrint->click();
    EXPECT_TRUE(engine->outputs.isEmpty());
    // A design row without data must count as no design: the click still produces no output.
    exec("Insert Into Sys_ReportDesign (RD_No, RD_Name, RD_DesignData) Values ('11001', N'入库单', Null)");
    view.btnPrint->click();
    EXPECT_TRUE(engine->outputs.isEmpty());
    // The demo script brings its own 11001, so the empty row has to go before it is loaded.
    exec("Delete From Sys_ReportDesign");

    // The demo's three designs.
    QFile designs(QStringLiteral(DEMO_DIR "/report-designs.sql"));
    ASSERT_TRUE(designs.open(QIODevice::ReadOnly));
    // The first part stays on the statement's opening line, where the design number stands. The
    // lazy second part then runs over line breaks to the first line that begins with '); so that
    // each match is one whole statement.
    static const QRegularExpression insert(QStringLiteral("insert into Sys_ReportDesign [^\\n]*'1100[123]'.*?\\n'\\);"),
                                           QRegularExpression::DotMatchesEverythingOption);
    int layouts = 0;
    const QString script = QString::fromUtf8(designs.readAll());
    for (auto match = insert.globalMatch(script); match.hasNext(); ++layouts)
        exec(match.next().captured(0));
    // Makes sure the pattern found all three designs; otherwise a change in the script would look
    // like a printing failure.
    ASSERT_EQ(layouts, 3);
    // Set before the click, because the printout takes the operator's name from the session.
    sysset->OperatorName = QStringLiteral("操作员甲");
    view.btnPrint->click();
    // The earlier two clicks added nothing, so this is the output of the third.
    ASSERT_EQ(engine->outputs.size(), 1);
    const ReportVariables &variables = engine->variables();
    EXPECT_EQ(variables.value("rmDanJuID").toString(), "12");
    EXPECT_EQ(variables.value("rmReportName").toString(), "入库单");
    EXPECT_EQ(variables.value("rmCurClerkName").toString(), "操作员甲");
    EXPECT_EQ(variables.value("rmSysDate").toString(), "2026-12-02");
    // Joins the page's separate texts, so one search covers them all.
    const QString page = engine->outputs.last().texts.join(u'|');
    EXPECT_TRUE(page.contains("单据ID: 12")) << page.toStdString();
    EXPECT_TRUE(page.contains("百威")) << page.toStdString();
    EXPECT_TRUE(page.contains("108.00")) << page.toStdString();
}

} // namespace
