// The returned-item, order-line and authorisation-log windows driven as a user would.
#include "BillQueriesFixture.h"

#include "billqueries/frmQueryAuthorizeLog.h"
#include "billqueries/frmQueryCurDayReturnFood.h"
#include "billqueries/frmQueryCurInputFood.h"
#include "billqueries/frmQueryHisInputFood.h"
#include "billqueries/frmQueryHisReturnFood.h"
#include "pickers/frmSelectFood.h"
#include "controls/BandedResultGrid.h"
#include "controls/DBBtnEdit.h"
#include "controls/MaskDate.h"
#include "controls/QueryDetailGrid.h"
#include "controls/QueryFilterBar.h"
#include "controls/ResultGrid.h"
#include "controls/SaveFileName.h"
#include "core/ModalRunner.h"
#include "db/Dataset.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTest>

namespace {

class BillQueryWindowsTest : public BillQueriesFixture
{
protected:
    void SetUp() override
    {
        BillQueriesFixture::SetUp();
        insert(QStringLiteral("Master"), {{"MT_ID", "K1"}, {"R_No", "V01"}, {"MT_Date", BusinessDate},
                                          {"MT_CheckInDateTime", "2026-12-12 21:00:00"}});
        insert(QStringLiteral("Folio"), {{"MT_ID", "K1"}, {"F_FoodName", "啤酒"}, {"F_Flag", "N"}, {"F_Price", 30}, {"F_Quantity", 3},
                                         {"F_DisRate", 1}, {"F_IfPackChild", 0}, {"F_InputTime", "2026-12-12 21:30:00"}});
        insert(QStringLiteral("Folio"), {{"MT_ID", "K1"}, {"F_FoodName", "啤酒"}, {"F_Flag", "F"}, {"F_Price", 30}, {"F_Quantity", -2},
                                         {"F_IfPackChild", 0}, {"F_InputTime", "2026-12-12 22:00:00"}});
        insert(QStringLiteral("His_Master"), {{"MT_ID", "H1"}, {"R_No", "B01"}, {"MT_Date", "2026-12-11"}});
        insert(QStringLiteral("His_Folio"), {{"MT_ID", "H1"}, {"F_FoodName", "果盘"}, {"F_Flag", "N"}, {"F_Price", 50}, {"F_Quantity", -1},
                                             {"F_IfPackChild", 0}, {"F_InputTime", "2026-12-11 22:00:00"}});
    }

    void expectQuietSetUpWithout(const QString &table, int managers, int rooms);

    static QString cell(controls::ResultGrid *grid, int row, int column)
    {
        return grid->model()->index(row, column).data().toString();
    }
};

TEST_F(BillQueryWindowsTest, CurrentReturnsOpenWithTheDetailOfTheFirstBill)
{
    TfrmQueryCurDayReturnFood window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("当日退单查询"));
    ASSERT_NE(window.button(QStringLiteral("&F.刷新")), nullptr);
    EXPECT_EQ(window.button(QStringLiteral("&O.导出")), nullptr);
    ASSERT_EQ(window.grid()->model()->rowCount(), 1);
    EXPECT_EQ(cell(window.grid(), 0, 0), QStringLiteral("V01"));
    EXPECT_EQ(cell(window.grid(), 0, 2), QStringLiteral("2"));
    controls::ResultGrid *lines = window.detail()->grid();
    ASSERT_EQ(lines->model()->rowCount(), 1);
    EXPECT_EQ(lines->model()->index(0, 4).data(Qt::CheckStateRole).toInt(), int(Qt::Checked)) << "a returned gift";
    EXPECT_EQ(cell(lines, 0, 7), QStringLiteral("22:00"));
}

TEST_F(BillQueryWindowsTest, HistoryReturnsOpenOnTheDayBeforeTheBusinessDate)
{
    TfrmQueryHisReturnFood window;
    EXPECT_EQ(window.filterBar()->beginDateBox(QStringLiteral("sysDate"))->date(), QDate(2026, 12, 11));
    ASSERT_EQ(window.grid()->model()->rowCount(), 1);
    EXPECT_EQ(cell(window.grid(), 0, 0), QStringLiteral("B01"));
    EXPECT_EQ(window.detail()->grid()->model()->rowCount(), 1);

    window.filterBar()->setDates(QStringLiteral("sysDate"), QDate(2026, 12, 10), QDate(2026, 12, 10));
    window.button(QStringLiteral("&Q.查询"))->click();
    EXPECT_EQ(window.grid()->model()->rowCount(), 0);
    EXPECT_FALSE(window.detail()->dataset().isActive()) << "a day without returns leaves both grids empty";
}

TEST_F(BillQueryWindowsTest, AnOrderTimeThatIsNoTimeNamesItsBoxAndKeepsTheResult)
{
    TfrmQueryCurInputFood window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("当日落单查询"));
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(window.grid()->model()->rowCount(), 1);
    const QString statement = window.lastStatement();
    window.filterBar()->setTimes(QStringLiteral("inputTime"), QString(), QStringLiteral("23:59:59"));
    EXPECT_FALSE(window.runQuery());
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts().first().contains(QStringLiteral("落单时间始"))) << messages->texts().first().toStdString();
    EXPECT_EQ(window.lastStatement(), statement);
    EXPECT_EQ(window.grid()->model()->rowCount(), 1) << "the previous result stays";
}

TEST_F(BillQueryWindowsTest, OrderLinesExportEveryRow)
{
    for (int i = 0; i < 3; ++i)
        insert(QStringLiteral("Folio"), {{"MT_ID", "K1"}, {"F_FoodName", "可乐"}, {"F_Flag", "N"}, {"F_Price", 10}, {"F_Quantity", 1},
                                         {"F_DisRate", 1}, {"F_IfPackChild", 0}, {"F_InputTime", "2026-12-12 23:00:00"}});
    TfrmQueryCurInputFood window;
    ASSERT_TRUE(window.runQuery());
    ASSERT_EQ(window.grid()->model()->rowCount(), 4);
    const QString file = m_dir.filePath(QStringLiteral("lines.xlsx"));
    controls::SaveFileNameScope dialog([&file](QWidget *, const QString &) { return file; });
    window.button(window.description().exportCaption)->click();
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys,zipfile;x=zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml').decode();"
                                 "print(x.count('<row '))"),
                  file});
    ASSERT_TRUE(python.waitForFinished(30000));
    // The captions, four lines and the footer of sums.
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed(), QStringLiteral("6"));
}

TEST_F(BillQueryWindowsTest, HistoryOrderLinesInstallTheirFunctionsAndDefaultToTheMonth)
{
    TfrmQueryHisInputFood window;
    EXPECT_EQ(window.filterBar()->beginDateBox(QStringLiteral("dates"))->date(), QDate(2026, 12, 1));
    EXPECT_EQ(window.filterBar()->endDateBox(QStringLiteral("dates"))->date(), QDate(2026, 12, 12));
    EXPECT_TRUE(window.runQuery()) << messages->texts().join(u'|').toStdString();
    EXPECT_GT(window.filterBar()->listBox(QStringLiteral("roomNo"))->count(), 0);
}

TEST_F(BillQueryWindowsTest, AFailedInstallIsShownAndLeavesTheListsEmpty)
{
    sysset->acOkSys.injectGeneralFailure(1, 0, db::DbErrorKind::Database);
    TfrmQueryHisInputFood window;
    EXPECT_EQ(messages->texts().size(), 1);
    EXPECT_EQ(window.filterBar()->listBox(QStringLiteral("roomNo"))->count(), 0);
}

TEST_F(BillQueryWindowsTest, AuthorisationLogOpensOnTheWholeLogWithAlternatingRows)
{
    insert(QStringLiteral("Clerk"), {{"C_No", "M1"}, {"C_Name", "王经理"}, {"C_HasRights_ReturnFood", 1}});
    insert(QStringLiteral("Clerk"), {{"C_No", "C9"}, {"C_Name", "收银员"}});
    insert(QStringLiteral("AuthorizeLog"), {{"AL_SysDate", "2026-12-01"}, {"AL_OperateType", "免单"}, {"AL_AuthorizeClerkNo", "M1"}});
    insert(QStringLiteral("AuthorizeLog"), {{"AL_SysDate", "2026-12-12"}, {"AL_OperateType", "退单"}, {"AL_AuthorizeClerkNo", "M1"}});
    TfrmQueryAuthorizeLog window;
    EXPECT_EQ(window.grid()->model()->rowCount(), 2) << "the whole log";
    EXPECT_EQ(cell(window.grid(), 0, 3), QStringLiteral("退单")) << "newest first";
    QComboBox *managers = window.filterBar()->listBox(QStringLiteral("manager"));
    ASSERT_EQ(managers->count(), 2);
    EXPECT_EQ(managers->itemText(1), QStringLiteral("王经理"));
    EXPECT_EQ(window.filterBar()->listBox(QStringLiteral("kind"))->itemText(0), QStringLiteral("全部类别"));
    EXPECT_TRUE(window.grid()->view()->alternatingRowColors());

    window.filterBar()->setDates(QStringLiteral("dates"), QDate(2026, 12, 1), QDate(2026, 12, 12));
    window.filterBar()->setIndex(QStringLiteral("kind"), 4); // 免单
    window.button(QStringLiteral("&Q.查询"))->click();
    ASSERT_EQ(window.grid()->model()->rowCount(), 1);
    EXPECT_EQ(cell(window.grid(), 0, 3), QStringLiteral("免单"));
}

// The authorisation log opened with `table` gone: no message, the lists up to the failing one
// filled, the kinds and the log not read; "&Q.查询" then applies the dates.
void BillQueryWindowsTest::expectQuietSetUpWithout(const QString &table, int managers, int rooms)
{
    insert(QStringLiteral("Clerk"), {{"C_No", "M1"}, {"C_Name", "王经理"}, {"C_HasRights_ReturnFood", 1}});
    insert(QStringLiteral("AuthorizeLog"), {{"AL_SysDate", "2026-12-12"}, {"AL_OperateType", "退单"}, {"AL_AuthorizeClerkNo", "M1"}});
    exec(QStringLiteral("Drop Table ") + table);
    TfrmQueryAuthorizeLog window;
    EXPECT_EQ(window.filterBar()->listBox(QStringLiteral("manager"))->count(), managers);
    EXPECT_EQ(window.filterBar()->listBox(QStringLiteral("room"))->count(), rooms);
    EXPECT_EQ(window.filterBar()->listBox(QStringLiteral("kind"))->count(), 0);
    EXPECT_FALSE(window.dataset().isActive()) << "the log is not opened";
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();

    window.filterBar()->setDates(QStringLiteral("dates"), QDate(2026, 12, 12), QDate(2026, 12, 12));
    window.button(QStringLiteral("&Q.查询"))->click();
    EXPECT_TRUE(window.lastStatement().contains(QStringLiteral("AL_SysDate Between"))) << window.lastStatement().toStdString();
    EXPECT_EQ(window.dataset().recordCount(), 1);
}

TEST_F(BillQueryWindowsTest, AuthorisationLogWithoutItsManagersReadsNoFurtherList)
{
    expectQuietSetUpWithout(QStringLiteral("Clerk"), 0, 0);
}

TEST_F(BillQueryWindowsTest, AuthorisationLogWithoutItsRoomsKeepsTheManagersAndReadsNoFurther)
{
    expectQuietSetUpWithout(QStringLiteral("OK_Room"), 2, 0);
}

TEST_F(BillQueryWindowsTest, AnAuthorisationLogThatCannotBeReadLeavesTheGridEmptyWithoutAMessage)
{
    TfrmQueryAuthorizeLog window;
    ASSERT_TRUE(window.dataset().isActive());
    exec(QStringLiteral("Drop Table AuthorizeLog"));
    window.button(QStringLiteral("&Q.查询"))->click();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
    EXPECT_EQ(window.currentRow(), -1);
    EXPECT_EQ(window.grid()->dataset(), nullptr);
}

TEST_F(BillQueryWindowsTest, EnterWalksFromTheOrderTakerToTheRunnerAndOnToTheRoom)
{
    const auto walk = [](controls::QueryWindow &window) {
        controls::QueryFilterBar *bar = window.filterBar();
        TDBBtnEdit *inputClerk = bar->lookupBox(QStringLiteral("inputClerk"));
        TDBBtnEdit *transClerk = bar->lookupBox(QStringLiteral("transClerk"));
        QComboBox *room = bar->listBox(QStringLiteral("roomNo"));
        ASSERT_TRUE(inputClerk && transClerk && room);
        inputClerk->setFocus();
        ASSERT_EQ(window.focusWidget(), inputClerk);
        QTest::keyClick(inputClerk, Qt::Key_Return);
        EXPECT_EQ(window.focusWidget(), transClerk);
        QTest::keyClick(transClerk, Qt::Key_Enter);
        EXPECT_EQ(window.focusWidget(), room);
        EXPECT_FALSE(window.dataset().isActive()) << "Enter must not run the query";

        // The reservation clerk's box is not part of the walk.
        TDBBtnEdit *reserveClerk = bar->lookupBox(QStringLiteral("reserveClerk"));
        reserveClerk->setFocus();
        QTest::keyClick(reserveClerk, Qt::Key_Return);
        EXPECT_NE(window.focusWidget(), room);
    };
    {
        SCOPED_TRACE("current");
        TfrmQueryCurInputFood current;
        walk(current);
    }
    {
        SCOPED_TRACE("history");
        TfrmQueryHisInputFood history;
        walk(history);
    }
}

} // namespace

TEST_F(BillQueryWindowsTest, AnOrderTakerTakenFromTheListIsThatPersonNotTheFirstOfTheName)
{
    // Two order-takers of one name; the list sorts 李明 (L1) first.
    for (const auto &[id, pinyin] : {std::pair{"L1", "LM"}, std::pair{"L2", "LMB"}}) {
        insert(QStringLiteral("RS_DangAn"), {{"DA_ID", id}, {"DA_XingMing", "李明"}, {"DA_XingMingPinYin", pinyin}, {"DA_RenShiZhuangTai", 0}});
        insert(QStringLiteral("Clerk"), {{"C_No", id}, {"C_Name", "李明"}, {"C_Rights_Room", 1}});
    }
    exec(QStringLiteral("Update Folio Set F_InputClerkNo='L2', F_InputClerk=N'李明' Where F_Flag='N'"));
    TfrmQueryCurInputFood window;
    window.show();
    TDBBtnEdit *box = window.filterBar()->lookupBox(QStringLiteral("inputClerk"));
    ASSERT_TRUE(box);

    box->setText(QStringLiteral("李明")); // typed: the first of the name, who took nothing
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(window.grid()->model()->rowCount(), 0);

    box->setFocus();
    box->DropDown();
    ASSERT_TRUE(box->isDroppedDown());
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_FALSE(box->isDroppedDown());
    ASSERT_EQ(box->FieldRec(QStringLiteral("DA_ID"))->AsString(), QStringLiteral("L2"));
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(window.grid()->model()->rowCount(), 1) << window.lastStatement().toStdString();
}

TEST_F(BillQueryWindowsTest, TheItemBoxTakesNoTypingAndItsButtonPicksTheItem)
{
    exec(QStringLiteral("Insert Into FoodTypeForSum (FDS_ID, FDS_Name) Values ('1', N'酒水')"));
    exec(QStringLiteral("Insert Into FoodType (FT_No, FT_Name, FDS_ID) Values ('01', N'啤酒类', '1')"));
    exec(QStringLiteral("Insert Into Food (FD_No, FD_Name, FT_No, FD_IfUsed) Values ('F01', N'啤酒', '01', 1), ('F02', N'可乐', '01', 1)"));
    exec(QStringLiteral("Update Folio Set FD_No='F01'"));
    insert(QStringLiteral("Folio"), {{"MT_ID", "K1"}, {"FD_No", "F02"}, {"F_FoodName", "可乐"}, {"F_Flag", "N"}, {"F_Price", 10},
                                     {"F_Quantity", 1}, {"F_DisRate", 1}, {"F_IfPackChild", 0}, {"F_InputTime", "2026-12-12 23:00:00"}});
    TfrmQueryCurInputFood window;
    window.show();
    TDBBtnEdit *box = window.filterBar()->lookupBox(QStringLiteral("food"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), QStringLiteral("<全部项目>"));
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("abc"));
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("<全部项目>")) << "typing is refused";

    int pickers = 0;
    ModalRunnerScope runner([&](QDialog *dialog) {
        auto *picker = qobject_cast<TfrmSelectFood *>(dialog);
        if (!picker)
            return int(QDialog::Rejected);
        ++pickers;
        picker->qryFoodList->locate(QStringLiteral("FD_No"), QStringLiteral("F02"));
        return int(mrOk);
    });
    ASSERT_TRUE(box->isButtonShown());
    box->button()->click();
    EXPECT_EQ(pickers, 1);
    EXPECT_EQ(box->text(), QStringLiteral("可乐"));
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(window.grid()->model()->rowCount(), 1) << window.lastStatement().toStdString();
}
