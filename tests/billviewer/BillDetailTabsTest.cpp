#include "BillTabsFixture.h"

#include "billviewer/BillClientTab.h"
#include "billviewer/BillPatrolTab.h"
#include "billviewer/BillRatingTab.h"
#include "billviewer/BillWithdrawalTab.h"
#include "controls/ResultGrid.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"

#include <QCheckBox>
#include <QWidget>

#include <memory>

namespace {

// A bill of today (with a quote in its id) with patrols, two rated hostesses and one not
// rated, withdrawals in two groups and one without a group, and a regular-guest file.
class BillDetailTabsTest : public BillTabsFixture
{
protected:
    static constexpr const char *Bill = "B'1";

    void SetUp() override
    {
        BillTabsFixture::SetUp();
        addBillOn("Master", Bill, "V01", BusinessDate);
        addDepartment("01", "公关一组");
        addHostess("G1", "0101", "小美");
        addHostess("G2", "0102", "小丽");
        addHostess("G3", "0103", "小芳");
        for (const char *hostess : {"G1", "G2", "G3"})
            seatHostess(Bill, hostess);
        addLine("Folio", Bill, "F", "101", "人头马", 100, 1, "M1", "张经理");

        exec("insert into FK_XunFang (FXF_MasterID, FXF_XunFangJingLi, FXF_BeginDateTime, FXF_EndDateTime, FXF_DengJiRen) "
             "values ('B''1', N'赵经理', '2026-12-12 22:05:00', '2026-12-12 22:15:00', N'前台')");
        exec("insert into GongGuanPingFen (GGPF_MasterID, GGPF_DangAnID, GGPF_BaoGaoRen, GGPF_LiYi, GGPF_ZhaoZhuang, "
             "GGPF_WeiXiao, GGPF_ChuanFang, GGPF_SongKe) values ('B''1', 'G1', N'赵经理', 3, 2, 1, 0, 3)");
        exec("insert into GongGuanPingFen (GGPF_MasterID, GGPF_DangAnID, GGPF_BaoGaoRen, GGPF_LiYi) values ('B''1', 'G2', N'钱经理', 2)");
        // A rating of G3 on another bill is not hers for this one.
        exec("insert into GongGuanPingFen (GGPF_MasterID, GGPF_DangAnID, GGPF_LiYi) values ('B9', 'G3', 3)");

        exec("insert into YinHangTiXian (YHTX_MasterID, YHTX_GroupID, YHTX_Money, YHTX_ShouXuFei, YHTX_PayType, YHTX_PayFlag) "
             "values ('B''1', 7, 300, 3, 2, 0), ('B''1', NULL, 100, 1, 3, 3), ('B''1', 8, 50, 0.5, 1, 1)");
        exec("insert into GongGuanTiXianDetail (GGTX_MasterID, GGTX_DangAnID, YHTX_GroupID, GGTX_JinE, GGTX_CancelFlag) "
             "values ('B''1', 'G1', 7, 200, 0), ('B''1', 'G2', 7, 100, 0), ('B''1', 'G3', 7, 80, 1), "
             "('B''1', 'G3', NULL, 100, 0), ('B''1', 'G3', 8, 50, 0), ('B9', 'G1', 7, 999, 0)");
    }

    // The texts a grid shows in one column, row by row.
    static QStringList shown(const controls::ResultGrid &grid, int columnIndex)
    {
        QStringList texts;
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            texts << grid.model()->displayText(row, columnIndex);
        return texts;
    }
};

TEST_F(BillDetailTabsTest, TheTabsComeInTheViewersOrder)
{
    QWidget parent;
    QStringList captions;
    for (BillViewerTab *tab : CreateBillDetailTabs(&parent)) {
        EXPECT_EQ(tab->parent(), &parent);
        captions << tab->caption();
    }
    EXPECT_EQ(captions, QStringList({"赠送查询", "促销查询", "促销提现", "巡房记录", "促销考评", "常客档案"}));
}

TEST_F(BillDetailTabsTest, ABillNotFoundShowsOnlyItsWithdrawals)
{
    QWidget parent;
    const std::vector<BillViewerTab *> tabs = CreateBillDetailTabs(&parent);
    for (BillViewerTab *tab : tabs)
        tab->loadBill(billContext(Bill, false)); // first a bill that is found
    for (bool history : {false, true}) {
        SCOPED_TRACE(history ? "history" : "today");
        for (BillViewerTab *tab : tabs)
            tab->loadBill(billContext(Bill, history, false));
        for (BillViewerTab *tab : tabs) {
            SCOPED_TRACE(tab->caption().toStdString());
            int rows = 0;
            for (const controls::ResultGrid *grid : tab->findChildren<controls::ResultGrid *>())
                rows += grid->model()->rowCount();
            EXPECT_EQ(rows > 0, tab->caption() == "促销提现");
        }
    }
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join('\n').toStdString();
}

TEST_F(BillDetailTabsTest, PatrolsShowTheirManagerAndTimes)
{
    BillPatrolTab tab;
    tab.loadBill(billContext(Bill, false));
    EXPECT_EQ(shown(*tab.grdPatrols, 0), QStringList({"赵经理"}));
    EXPECT_EQ(shown(*tab.grdPatrols, 1), QStringList({"22:05"}));
    EXPECT_EQ(shown(*tab.grdPatrols, 2), QStringList({"22:15"}));
    EXPECT_EQ(shown(*tab.grdPatrols, 3), QStringList({"前台"}));
}

TEST_F(BillDetailTabsTest, RatingsAreWordsAndAHostessNotRatedStaysListed)
{
    BillRatingTab tab;
    tab.loadBill(billContext(Bill, false));
    tab.qryRatings->setSort("DA_ID");
    EXPECT_EQ(column(*tab.qryRatings, "DA_XingMing"), QStringList({"小美", "小丽", "小芳"}));
    EXPECT_EQ(column(*tab.qryRatings, "GGPF_BaoGaoRen"), QStringList({"赵经理", "钱经理", "NULL"}));
    // 3, 2, 1, 0 and NULL.
    const QStringList firstRow{column(*tab.qryRatings, "GGPF_LiYi")[0], column(*tab.qryRatings, "GGPF_ZhaoZhuang")[0],
                               column(*tab.qryRatings, "GGPF_WeiXiao")[0], column(*tab.qryRatings, "GGPF_ChuanFang")[0],
                               column(*tab.qryRatings, "GGPF_JingJiu")[0]};
    EXPECT_EQ(firstRow, QStringList({"很好", "好", "一般", "", ""}));
    EXPECT_EQ(column(*tab.qryRatings, "GGPF_LiYi"), QStringList({"很好", "好", ""}));
    EXPECT_EQ(column(*tab.qryRatings, "GGPF_SongKe"), QStringList({"很好", "", ""}));

    QStringList captions;
    for (int c = 0; c < tab.grdRatings->columnCount(); ++c)
        captions << tab.grdRatings->column(c).caption;
    EXPECT_EQ(captions, QStringList({"工号", "艺名", "礼仪", "着装", "微笑", "串房", "敬酒", "互动", "玩手机", "抽烟", "插歌",
                                     "删歌", "游戏", "配合", "送客", "考评人"}));
}

TEST_F(BillDetailTabsTest, EachWithdrawalShowsTheLiveRowsOfItsGroupAndNoGroupShowsNone)
{
    BillWithdrawalTab tab;
    tab.loadBill(billContext(Bill, false));
    ASSERT_EQ(tab.qryWithdrawals->recordCount(), 3);
    EXPECT_EQ(column(*tab.qryWithdrawals, "PayName"), QStringList({"支付宝", "微信", "银行卡"}));
    EXPECT_EQ(column(*tab.qryWithdrawals, "PayFlag"), QStringList({"未支付", "微信", "银行卡"}));
    EXPECT_EQ(column(*tab.qryWithdrawals, "TotalMoney"), QStringList({"303", "101", "50.5"}));

    // The first row is loaded with the list: group 7 without the cancelled row nor other bills' rows.
    QStringList detail = column(*tab.qryGroupDetail, "DA_ID");
    detail.sort();
    EXPECT_EQ(detail, QStringList({"G1", "G2"}));
    tab.qryWithdrawals->setCurrentIndex(1); // no group: nothing, and no error
    EXPECT_EQ(tab.grdGroupDetail->model()->rowCount(), 0);
    tab.qryWithdrawals->setCurrentIndex(2);
    EXPECT_EQ(column(*tab.qryGroupDetail, "GGTX_JinE"), QStringList({"50"}));
    EXPECT_EQ(column(*tab.qryGroupDetail, "DA_YiMing"), QStringList({"小芳艺"}));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join('\n').toStdString();
}

TEST_F(BillDetailTabsTest, TheClientFileAndItsVisits)
{
    exec("insert into ClientMaster (CM_ID, CM_GuestName, CM_Appellation, CM_PhoneNo, CM_Birthday, CM_TotalTimes, "
         "CM_TotalConsume, CM_FirstDate, CM_LastDate, CM_LastConsume, CM_VipFlag, CM_VipCardNo, CM_Note) values "
         "(12, N'王先生', N'王总', '13800000000', NULL, 5, 12345.5, '2026-01-02', '2026-12-01', NULL, 1, 'V001', N'常客')");
    exec("insert into ClientDetail (CM_ID, CD_ConsumeDate, CD_ReserveClerk, CD_ConsumeMoney, CD_MasterID, CD_RoomNo) values "
         "(12, '2026-12-01', N'孙经理', 800, 'B0', 'V02'), (12, '2026-11-01', N'孙经理', 1200, 'B00', 'V03'), "
         "(13, '2026-11-01', N'x', 1, 'B01', 'V04')");

    BillClientTab tab;
    BillViewContext context = billContext(Bill, false);
    context.clientMasterId = 12;
    tab.loadBill(context);
    EXPECT_EQ(tab.fieldText("CM_GuestName"), "王先生");
    EXPECT_EQ(tab.fieldText("CM_Birthday"), "");
    EXPECT_EQ(tab.fieldText("CM_FirstDate"), "2026-01-02");
    EXPECT_EQ(tab.fieldText("CM_TotalTimes"), "5");
    EXPECT_EQ(tab.fieldText("CM_TotalConsume"), "12345.50");
    EXPECT_EQ(tab.fieldText("CM_LastConsume"), "0.00"); // an amount box reads NULL as 0
    EXPECT_TRUE(tab.chkVipFlag->isChecked());
    EXPECT_EQ(tab.grdVisits->model()->rowCount(), 2);
    EXPECT_EQ(tab.grdVisits->model()->displayText(0, 0), "2026-12-01");

    // A bill without a file (or naming one by no number) empties the tab.
    for (const QVariant &id : {QVariant(), QVariant("12 or 1=1")}) {
        context.clientMasterId = id;
        tab.loadBill(context);
        EXPECT_EQ(tab.fieldText("CM_GuestName"), "");
        EXPECT_FALSE(tab.chkVipFlag->isChecked());
        EXPECT_EQ(tab.grdVisits->model()->rowCount(), 0);
    }
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join('\n').toStdString();
}

TEST_F(BillDetailTabsTest, APlainOpenThatFailsIsShownToTheUser)
{
    exec("drop table FK_XunFang");
    BillPatrolTab tab;
    tab.loadBill(billContext(Bill, false));
    EXPECT_FALSE(tab.qryPatrols->isActive());
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].contains("FK_XunFang", Qt::CaseInsensitive)) << messages->texts()[0].toStdString();
}

} // namespace
