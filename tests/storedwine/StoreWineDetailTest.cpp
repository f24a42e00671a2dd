// The stored-wine line query, the card viewer, the confiscated wine and the drink picker over
// the hand-computed venue.
#include "StoredWineFixture.h"

#include "../controls/XlsxSheetReader.h"

#include "controls/BandedResultGrid.h"
#include "controls/GridFooterValues.h"
#include "controls/MaskDate.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "controls/SaveFileName.h"
#include "core/ModalRunner.h"
#include "db/Dataset.h"
#include "storedwine/QueryStoreWineDetailfrm.h"
#include "storedwine/QueryTurnedStoreWinefrm.h"
#include "storedwine/SelectStoreWineItemfrm.h"
#include "storedwine/SmallStoreWineViewfrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

namespace {

using W = TfrmQueryStoreWineDetail;

QStringList ids(db::Dataset &rows)
{
    QStringList out;
    if (!rows.isActive())
        return out;
    for (int r = 0; r < rows.recordCount(); ++r)
        out << rows.valueAt(r, rows.fieldIndex(QStringLiteral("SW_ID"))).toString();
    out.sort();
    return out;
}

class StoreWineDetailTest : public StoredWineFixture
{
protected:
    // The query with both storing dates emptied.
    void emptyStoringDates(W &window)
    {
        window.filterBar()->beginDateBox(W::storedDates())->setDate(QDate());
        window.filterBar()->endDateBox(W::storedDates())->setDate(QDate());
    }
};

TEST_F(StoreWineDetailTest, OpensWithEveryValidLineAndTheDefaultsOfItsBoxes)
{
    W window;
    EXPECT_EQ(ids(window.dataset()), (QStringList{"1", "2", "3", "4", "5", "7", "8"})) << "L6 is cancelled";
    const controls::QueryFilterValues v = window.filterValues();
    EXPECT_EQ(v.begin(W::storedDates()), QDate(2026, 12, 1));
    EXPECT_EQ(v.end(W::storedDates()), QDate(2026, 12, 2));
    EXPECT_FALSE(v.begin(W::takenDates()).isValid());
    EXPECT_FALSE(v.end(W::takenDates()).isValid());
    EXPECT_EQ(v.text(W::storeBar()), QStringLiteral("(全部吧台)"));
    EXPECT_EQ(v.code(W::storeType()), QStringLiteral("-1"));
    EXPECT_EQ(window.grid()->columnCount(), 23);
    EXPECT_TRUE(messages->texts().isEmpty());

    // "&Q.查询" with the defaults: lines stored yesterday or today.
    window.runQuery();
    EXPECT_EQ(ids(window.dataset()), (QStringList{"4", "8"}));
    EXPECT_TRUE(window.lastStatement().endsWith(QStringLiteral("\nOrder By SWM.SWM_No")));
}

TEST_F(StoreWineDetailTest, TheStateAndBottleChoicesPickTheirLines)
{
    struct Case
    {
        int state;
        int bottle;
        QStringList lines;
    };
    const QList<Case> cases = {
        {1, 0, {"1", "2"}},                     // 已取存酒
        {2, 0, {"3", "5"}},                     // 已到期未取: L3 expired yesterday, L5 confiscated, never taken
        {3, 0, {"4"}},                          // 未到期未取: L4 expires today
        {0, 2, {"7"}},                          // 开封
        {0, 1, {"1", "2", "3", "4", "5", "8"}}, // 整瓶
    };
    W window;
    emptyStoringDates(window);
    for (const Case &c : cases) {
        window.filterBar()->setIndex(W::state(), c.state);
        window.filterBar()->setIndex(W::bottle(), c.bottle);
        window.runQuery();
        EXPECT_EQ(ids(window.dataset()), c.lines) << "state " << c.state << " bottle " << c.bottle;
    }
    window.filterBar()->setIndex(W::state(), 2);
    window.filterBar()->setIndex(W::bottle(), 0);
    window.runQuery();
    ASSERT_TRUE(window.dataset().locate(QStringLiteral("SW_ID"), 5));
    EXPECT_EQ(window.currentValue(QStringLiteral("SW_State")).toString(), QStringLiteral("充公"));
}

TEST_F(StoreWineDetailTest, StoredQuantityAddsTheRemainderAndCountsANullOneZero)
{
    W window;
    db::Dataset &rows = window.dataset();
    ASSERT_TRUE(rows.locate(QStringLiteral("SW_ID"), 7));
    EXPECT_DOUBLE_EQ(number(rows, QStringLiteral("SW_Quantity")), 1.6);
    EXPECT_EQ(window.currentValue(QStringLiteral("OpenFlag")).toString(), QStringLiteral("开封"));
    ASSERT_TRUE(rows.locate(QStringLiteral("SW_ID"), 3));
    EXPECT_DOUBLE_EQ(number(rows, QStringLiteral("SW_Quantity")), 4);
    EXPECT_EQ(window.currentValue(QStringLiteral("OpenFlag")).toString(), QStringLiteral("整瓶"));
    // 2 + 3 + 4 + 2 + 5 + 1.6 + 1
    EXPECT_EQ(window.grid()->footerValues()->text(5), QStringLiteral("18.6"));
}

TEST_F(StoreWineDetailTest, TypedTextWithQuotesAndWildcardsRunsAndCardAndClerkMatchExactly)
{
    exec(QStringLiteral("update StoredWineMain set SWM_GuestName=N'O''Neil 100%_a' where SWM_No='C3'"));
    exec(QStringLiteral("update StoredWineMain set SWM_No='C''3' where SWM_No='C3'"));
    exec(QStringLiteral("update StoredWine set SWM_No='C''3', SW_StoreClerk=N'A_b' where SW_ID=3"));
    struct Case
    {
        QString guest, card, clerk;
        QStringList lines;
    };
    const QList<Case> cases = {
        {QStringLiteral("'Neil 100%_"), {}, {}, {"3"}},
        {QStringLiteral("100%x"), {}, {}, {}},
        {{}, QStringLiteral("C'3"), {}, {"3"}},
        {{}, QStringLiteral("C%"), {}, {}},
        {{}, {}, QStringLiteral("A_b"), {"3"}},
        {{}, {}, QStringLiteral("A%"), {}},
    };
    W window;
    emptyStoringDates(window);
    for (const Case &c : cases) {
        window.filterBar()->setText(W::guest(), c.guest);
        window.filterBar()->setText(W::card(), c.card);
        window.filterBar()->setText(W::clerk(), c.clerk);
        EXPECT_TRUE(window.runQuery()) << c.guest.toStdString() << c.card.toStdString() << c.clerk.toStdString();
        EXPECT_EQ(ids(window.dataset()), c.lines) << c.guest.toStdString() << c.card.toStdString() << c.clerk.toStdString();
    }
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(StoreWineDetailTest, BarsCategoryTypeAndTakingDatesNarrowTheLines)
{
    exec(QStringLiteral("insert into StoreWineType (SWT_ID, SWT_Name) values (2, N'会员存酒')"));
    exec(QStringLiteral("update StoredWine set SW_StoreType=2 where SW_ID in (2, 7)"));
    W window;
    emptyStoringDates(window);
    controls::QueryFilterBar *bar = window.filterBar();
    bar->setIndex(W::storeBar(), 1); // X
    window.runQuery();
    EXPECT_EQ(ids(window.dataset()), (QStringList{"1", "2", "5", "7", "8"}));
    bar->setIndex(W::takeBar(), 2); // taken at Y
    window.runQuery();
    EXPECT_EQ(ids(window.dataset()), QStringList{"2"});
    bar->setIndex(W::storeBar(), 0);
    bar->setIndex(W::takeBar(), 0);
    bar->setIndex(W::storeType(), 2); // 会员存酒, written unquoted
    window.runQuery();
    EXPECT_EQ(ids(window.dataset()), (QStringList{"2", "7"}));
    EXPECT_TRUE(window.lastStatement().contains(QStringLiteral("SW.SW_StoreType=2)")));
    bar->setIndex(W::storeType(), 0);
    bar->setDates(W::takenDates(), QDate(2026, 11, 26), QDate());
    window.runQuery();
    EXPECT_EQ(ids(window.dataset()), QStringList{"1"});
}

TEST_F(StoreWineDetailTest, AFailedQueryIsQuietButAFailedOpeningIsReported)
{
    {
        W window;
        exec(QStringLiteral("Drop Table StoredWineMain"));
        EXPECT_FALSE(window.runQuery());
        EXPECT_TRUE(messages->texts().isEmpty()) << "the query button fails quietly";
        EXPECT_FALSE(window.dataset().isActive());
    }
    W opening;
    EXPECT_EQ(messages->texts().size(), 1) << "the query at open reports";
    EXPECT_FALSE(opening.dataset().isActive());
}

TEST_F(StoreWineDetailTest, ViewOpensTheCardOfTheRowAndNothingWithoutRows)
{
    QStringList shown;
    ModalRunnerScope runner([&shown](QDialog *dialog) {
        if (auto *viewer = qobject_cast<TfrmSmallStoreWineView *>(dialog))
            shown << viewer->edtNo->text();
        return 2;
    });
    W window;
    ASSERT_TRUE(window.dataset().locate(QStringLiteral("SW_ID"), 3));
    window.button(W::viewCaption())->click();
    EXPECT_EQ(shown, QStringList{QStringLiteral("C3")});
    window.trigger(window.description().doubleClick);
    EXPECT_EQ(shown.size(), 2);

    // A card gone since the query: a message, no viewer.
    exec(QStringLiteral("delete from StoredWineMain where SWM_No='C3'"));
    window.button(W::viewCaption())->click();
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(messages->texts().size(), 1);

    window.filterBar()->setText(W::card(), QStringLiteral("none"));
    window.runQuery();
    ASSERT_TRUE(window.dataset().isEmpty());
    window.button(W::viewCaption())->click();
    window.trigger(window.description().doubleClick);
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(messages->texts().size(), 1);
}

TEST_F(StoreWineDetailTest, ExportAsksForAFileAndWritesTheLines)
{
    W window;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("存酒.xlsx"));
    controls::SaveFileNameScope answer([&file](QWidget *, const QString &) { return file; });
    window.button(QStringLiteral("&D.导出"))->click();
    const QHash<QString, Cell> cells = readSheet(file);
    EXPECT_EQ(cells.value(QStringLiteral("A1")).value, QStringLiteral("酒卡号"));
    EXPECT_EQ(cells.value(QStringLiteral("F1")).value, QStringLiteral("存量"));
    EXPECT_EQ(cells.value(QStringLiteral("A2")).value, QStringLiteral("C1"));
    EXPECT_EQ(cells.value(QStringLiteral("A8")).value, QStringLiteral("C8"));
}

class StoredWineCardTest : public StoredWineFixture
{
};

TEST_F(StoredWineCardTest, TheStateShowsCancelledBeforeTakenBeforeNotTaken)
{
    exec(QStringLiteral("update StoredWineMain set SWM_IfWriteOff=1, SWM_WriteOffClerk=N'经理', "
                        "SWM_WriteOffDateTime='2026-11-05 21:07:33', SWM_Resumed=1 where SWM_No='C6'"));
    exec(QStringLiteral("update StoredWineMain set SWM_Resumed=1, SWM_ResumeClerk=N'取酒人', SWM_ResumeRoomNo='V08', "
                        "SWM_ResumeDateTime='2026-11-30 22:10:00', SWM_ResumeNote=N'带走', SWM_ReceiveHintMsgBeforeDays7=1, "
                        "SWM_ReceiveHintBeginTime=10, SWM_ReceiveHintEndTime=21 where SWM_No='C1'"));
    struct Case
    {
        QString card;
        QString state;
        QStringList captions;
        QStringList values;
    };
    const QList<Case> cases = {
        {QStringLiteral("C6"), QStringLiteral("取消"), {QStringLiteral("取消人:"), QStringLiteral("取消时间:")},
         {QStringLiteral("经理"), QStringLiteral("2026-11-05 21:07")}},
        {QStringLiteral("C1"), QStringLiteral("已取"),
         {QStringLiteral("取酒人:"), QStringLiteral("取酒房台:"), QStringLiteral("取酒时间:"), QStringLiteral("取酒备注:")},
         {QStringLiteral("取酒人"), QStringLiteral("V08"), QStringLiteral("2026-11-30"), QStringLiteral("带走")}},
        {QStringLiteral("C3"), QStringLiteral("未取"), {}, {}},
    };
    for (const Case &c : cases) {
        TfrmSmallStoreWineView viewer;
        ASSERT_TRUE(viewer.ShowStoredWineCard(c.card));
        EXPECT_EQ(viewer.edtState->text(), c.state);
        QStringList captions, values;
        for (int i = 0; i < 4; ++i) {
            if (!viewer.lblState[i]->isHidden()) {
                captions << viewer.lblState[i]->text();
                values << viewer.edtStateField[i]->text();
            }
        }
        EXPECT_EQ(captions, c.captions) << c.card.toStdString();
        EXPECT_EQ(values, c.values) << c.card.toStdString();
        EXPECT_FALSE(viewer.edtNo->isEnabled());
    }
    TfrmSmallStoreWineView taken;
    ASSERT_TRUE(taken.ShowStoredWineCard(QStringLiteral("C1")));
    EXPECT_TRUE(taken.chkBefore7->isChecked());
    EXPECT_FALSE(taken.chkBefore3->isChecked());
    EXPECT_EQ(taken.edtHintBegin->text(), QStringLiteral("10"));
    EXPECT_EQ(taken.edtHintEnd->text(), QStringLiteral("21"));
    EXPECT_EQ(taken.edtStoreType->text(), QStringLiteral("普通存酒"));
}

TEST_F(StoredWineCardTest, ACardWithAMissingTypeShowsItsHeaderAndItsCancelledLines)
{
    exec(QStringLiteral("update StoredWineMain set SWM_StoreType=9 where SWM_No='C6'"));
    TfrmSmallStoreWineView viewer;
    ASSERT_TRUE(viewer.ShowStoredWineCard(QStringLiteral("C6")));
    EXPECT_EQ(viewer.edtNo->text(), QStringLiteral("C6"));
    EXPECT_EQ(viewer.edtGuestName->text(), QStringLiteral("客人6"));
    EXPECT_TRUE(viewer.edtStoreType->text().isEmpty());
    EXPECT_EQ(viewer.qryLines->recordCount(), 1) << "the cancelled line is listed";
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(StoredWineCardTest, AMissingCardOrAFailingDatabaseShowsAMessageAndNoViewer)
{
    TfrmSmallStoreWineView viewer;
    EXPECT_FALSE(viewer.ShowStoredWineCard(QStringLiteral("nope")));
    EXPECT_EQ(messages->texts().size(), 1);
    exec(QStringLiteral("Drop Table StoredWine"));
    EXPECT_FALSE(viewer.ShowStoredWineCard(QStringLiteral("C1")));
    EXPECT_EQ(messages->texts().size(), 2);
}

class TurnedStoreWineTest : public StoredWineFixture
{
protected:
    static QStringList cards(controls::QuerySectionView *view)
    {
        QStringList out;
        db::Dataset &rows = view->dataset();
        if (!rows.isActive())
            return out;
        for (int r = 0; r < rows.recordCount(); ++r)
            out << rows.valueAt(r, rows.fieldIndex(QStringLiteral("SWM_No"))).toString() + u'=' +
                       QString::number(rows.valueAt(r, rows.fieldIndex(QStringLiteral("SW_Quantity"))).toDouble());
        return out;
    }
};

TEST_F(TurnedStoreWineTest, DatesNewestFirstAndTheLinesOfTheCurrentDate)
{
    exec(QStringLiteral("insert into Food (FD_No, FT_No, FD_Name, FD_CanStore) values ('D2', 'W1', N'轩尼诗', 1)"));
    Line other;
    other.id = 40, other.foodNo = QStringLiteral("D2"), other.bar = QStringLiteral("Y"), other.storeDate = QStringLiteral("2026-10-01");
    other.quantity = 3, other.opened = 1, other.spare = QStringLiteral("0.5"), other.exchanged = QStringLiteral("2");
    other.turnedDate = QStringLiteral("2026-12-01");
    addLine(other);

    TfrmQueryTurnedStoreWine window;
    controls::QuerySectionView *dates = window.section(TfrmQueryTurnedStoreWine::datesSection());
    controls::QuerySectionView *lines = window.section(TfrmQueryTurnedStoreWine::linesSection());
    ASSERT_EQ(dates->dataset().recordCount(), 2);
    EXPECT_EQ(dates->dataset().fieldByName(QStringLiteral("SW_TurnedDate")).asDate(), QDate(2026, 12, 1));
    EXPECT_EQ(cards(lines), QStringList{QStringLiteral("C40=2.5")}) << "exchanged 2 plus remainder 0.5";
    dates->dataset().next();
    EXPECT_EQ(cards(lines), QStringList{QStringLiteral("C5=5")});
    EXPECT_EQ(lines->grid()->footerValues()->text(5), QStringLiteral("5.0"));
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(TurnedStoreWineTest, NoDatesLeaveTheLinesClosedAndAFailingLineQueryIsReported)
{
    exec(QStringLiteral("update StoredWine set SW_TurnedStore=0, SW_TurnedDate=NULL"));
    {
        TfrmQueryTurnedStoreWine window;
        EXPECT_TRUE(window.section(TfrmQueryTurnedStoreWine::datesSection())->dataset().isEmpty());
        EXPECT_FALSE(window.section(TfrmQueryTurnedStoreWine::linesSection())->dataset().isActive());
    }
    exec(QStringLiteral("update StoredWine set SW_TurnedStore=1, SW_TurnedDate='2026-11-30' where SW_ID=5"));
    exec(QStringLiteral("Drop Table StoredWineMain")); // the lines join the cards
    TfrmQueryTurnedStoreWine failing;
    EXPECT_EQ(failing.section(TfrmQueryTurnedStoreWine::datesSection())->dataset().recordCount(), 1);
    EXPECT_FALSE(failing.section(TfrmQueryTurnedStoreWine::linesSection())->dataset().isActive());
    EXPECT_EQ(messages->texts().size(), 1);
}

class SelectStoreWineItemTest : public StoredWineFixture
{
};

TEST_F(SelectStoreWineItemTest, EveryDrinkUntilTheCategoryMovesThenItsDrinksByTrimmedCode)
{
    // A category code stored with trailing blanks, its drink without them.
    exec(QStringLiteral("insert into FoodType (FT_No, FT_Name) values ('B1  ', N'啤酒')"));
    exec(QStringLiteral("insert into Food (FD_No, FT_No, FD_Name, FD_Monad, FD_CanStore) values ('D2', 'B1', N'科罗娜', N'支', 1)"));
    TfrmSelectStoreWineItem picker;
    ASSERT_EQ(picker.qryType->recordCount(), 2) << "洋酒 and 啤酒; 小吃 has no storable drink";
    EXPECT_EQ(picker.qryFood->recordCount(), 2);
    ASSERT_TRUE(picker.qryType->locate(QStringLiteral("FT_Name"), QStringLiteral("洋酒")));
    ASSERT_EQ(picker.qryFood->recordCount(), 1);
    EXPECT_EQ(picker.FoodNo(), QStringLiteral("D1"));
    ASSERT_TRUE(picker.qryType->locate(QStringLiteral("FT_Name"), QStringLiteral("啤酒")));
    ASSERT_EQ(picker.qryFood->recordCount(), 1);
    EXPECT_EQ(picker.FoodNo(), QStringLiteral("D2"));
    EXPECT_EQ(picker.FoodName(), QStringLiteral("科罗娜"));

    // Enter in the drink grid moves to "选择(&S)", which ends with OK.
    picker.show();
    picker.grdFood->view()->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(picker.grdFood->view(), &enter);
    EXPECT_EQ(picker.focusWidget(), picker.btnSelect);
    picker.btnSelect->click();
    EXPECT_EQ(picker.result(), mrOk);
}

TEST_F(SelectStoreWineItemTest, FailingCategoriesLeaveTheDrinksUnread)
{
    exec(QStringLiteral("Drop Table FoodType"));
    TfrmSelectStoreWineItem picker;
    EXPECT_FALSE(picker.qryType->isActive());
    EXPECT_FALSE(picker.qryFood->isActive());
    EXPECT_TRUE(picker.FoodNo().isEmpty());
    picker.btnCancel->click();
    EXPECT_EQ(picker.result(), mrCancel);
}

} // namespace
