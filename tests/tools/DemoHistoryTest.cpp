// The demo venue after venue-history, as a manager trying the console reads it: a bill's salesman
// rows name the clerk the bill names, no warehouse or bar gives out more than it holds nor a bar
// more than its shelves take, a reviewed stock document names who reviewed it, and the history's
// performance is what the venue's own recompute gives.
#include "DemoHistoryDatabase.h"

#include "bills/BillPerformance.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "db/SqlQuote.h"
#include "stock/StockBalance.h"
#include "stock/StockLocation.h"

#include <gtest/gtest.h>

namespace {

class DemoHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const DemoHistoryDatabase &demo = DemoHistoryDatabase::instance();
        ASSERT_TRUE(demo.built()) << demo.buildOutput().toStdString();
        ASSERT_TRUE(connection.open(db::Schema::connectionStringFor(demo.path()))) << connection.lastError().toStdString();
    }

    QStringList column(const QString &tsql)
    {
        QStringList values;
        const db::ResultSet rows = connection.query(tsql);
        for (int row = 0; row < rows.rowCount(); ++row)
            values << rows.at(row, 0).toString();
        return values;
    }

    int count(const QString &tsql) { return connection.query(tsql).at(0, 0).toInt(); }

    db::Connection connection;
};

} // namespace

TEST_F(DemoHistoryTest, EveryBillsSalesmanRowsNameTheClerksTheBillNames)
{
    // The main salesman row names the reserving clerk of the header (a temporary clerk has no
    // number), the shares make the whole, and MT_ReserveClerks lists the rows, main one first.
    const QStringList wrong = column(QStringLiteral(
        "Select M.MT_ID+' '+IsNull(M.MT_ReserveClerkNo,'-')+' '+IsNull(M.MT_ReserveClerks,'-') From His_Master M "
        "Where Exists (Select 1 From MasterReserveClerks R Where R.MRC_MT_ID=M.MT_ID) And ("
        " M.MT_ReserveFlag<>1"
        " Or (Select Count(*) From MasterReserveClerks R Where R.MRC_MT_ID=M.MT_ID And R.MRC_MasterFlag=1"
        "     And IsNull(R.MRC_ReserverClerkNo,'')=IsNull(M.MT_ReserveClerkNo,'') And R.MRC_ReserverClerk=M.MT_ReserveClerk)<>1"
        " Or (Select Sum(R.MRC_TiChengBiLi) From MasterReserveClerks R Where R.MRC_MT_ID=M.MT_ID)<>100"
        " Or IsNull(M.MT_ReserveClerks,'')<>M.MT_ReserveClerk+IsNull((Select ','+R.MRC_ReserverClerk From MasterReserveClerks R"
        "     Where R.MRC_MT_ID=M.MT_ID And R.MRC_MasterFlag=0),''))"));
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " bills: " << wrong.mid(0, 10).join(QStringLiteral("; ")).toStdString();

    // The history has bills reserved by the company desk and by temporary clerks, each its own.
    EXPECT_GT(count(QStringLiteral("Select Count(*) From MasterReserveClerks Where MRC_ReserverClerkNo='D005' And MRC_TiChengBiLi=100")), 0);
    EXPECT_GT(count(QStringLiteral("Select Count(*) From MasterReserveClerks Where MRC_ReserverClerkNo Is Null And MRC_ReserverClerk Like N'临时订房%'")), 0);
    // Two salesmen still share some bills.
    EXPECT_GT(count(QStringLiteral("Select Count(*) From MasterReserveClerks Where MRC_MasterFlag=0")), 0);
}

TEST_F(DemoHistoryTest, NoWarehouseOrBarGivesOutMoreThanItHolds)
{
    const QString businessDate = column(QStringLiteral("Select SP_Value From Ok_SysPara Where SP_Name=N'系统日期'")).value(0).left(10);
    const QString closeDate = column(QStringLiteral("Select CKCS_Value From CK_CanShu Where CKCS_Name=N'结转日期'")).value(0);
    ASSERT_FALSE(businessDate.isEmpty());
    ASSERT_FALSE(closeDate.isEmpty());

    QList<stock::StockLocation> places;
    for (const QString &code : column(QStringLiteral("Select CK_No From CK_CangKu Order By CK_No")))
        places << stock::StockLocation::warehouse(code);
    for (const QString &code : column(QStringLiteral("Select PFS_No From PrintFoodSet Where PFS_WithStore=1 Order By PFS_No")))
        places << stock::StockLocation::outlet(code);
    ASSERT_GE(places.size(), 5);
    for (const stock::StockLocation &place : places) {
        SCOPED_TRACE(place.choiceCode().toStdString());
        // What "即时库存" shows today: the close's balances and the documents since.
        const db::ResultSet balance = connection.query(stock::StockBalance::balanceStatement(place, businessDate, closeDate, QString()));
        double total = 0;
        QStringList belowZero;
        for (int row = 0; row < balance.rowCount(); ++row) {
            const double quantity = balance.at(row, 6).toDouble();
            total += quantity;
            if (quantity < 0)
                belowZero << balance.at(row, 2).toString() + u' ' + QString::number(quantity);
        }
        EXPECT_TRUE(belowZero.isEmpty()) << belowZero.size() << " goods below zero: " << belowZero.mid(0, 8).join(QStringLiteral(", ")).toStdString();
        if (!place.isOutlet()) {
            EXPECT_GT(total, 0) << "a warehouse holds stock";
        }
    }
    // And the balances carried at the close.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From CK_KuCunJieZhuan Where KCJZ_KuCunShuLiang<0")), 0);
}

TEST_F(DemoHistoryTest, AReviewedStockDocumentNamesItsReviewerAndAnOpenOneNone)
{
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From CK_DanJu Where DJ_ShenHeBiaoZhi=1 And (IsNull(DJ_ShenHeRen,'')='' Or DJ_ShenHeShiJian Is Null)")), 0);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From CK_DanJu Where DJ_ShenHeBiaoZhi=0 And (DJ_ShenHeRen Is Not Null Or DJ_ShenHeShiJian Is Not Null)")), 0);
    EXPECT_GT(count(QStringLiteral("Select Count(*) From CK_DanJu Where DJ_ShenHeBiaoZhi=0")), 0);
    EXPECT_GT(count(QStringLiteral("Select Count(*) From CK_DanJu Where DJ_ShenHeBiaoZhi=1")), 0);
}

TEST_F(DemoHistoryTest, NoBarHoldsMoreThanItsShelvesTakeAndEveryOutletHasANameOfItsOwn)
{
    const QString businessDate = column(QStringLiteral("Select SP_Value From Ok_SysPara Where SP_Name=N'系统日期'")).value(0).left(10);
    const QString closeDate = column(QStringLiteral("Select CKCS_Value From CK_CanShu Where CKCS_Name=N'结转日期'")).value(0);
    const QStringList bars = column(QStringLiteral("Select PFS_No From PrintFoodSet Where PFS_WithStore=1 Order By PFS_No"));
    ASSERT_GE(bars.size(), 3);
    // Four cases of a drink are more than a night's bar keeps on its shelves.
    constexpr double ShelfLimit = 96;
    for (const QString &bar : bars) {
        SCOPED_TRACE(bar.toStdString());
        const db::ResultSet balance = connection.query(
            stock::StockBalance::balanceStatement(stock::StockLocation::outlet(bar), businessDate, closeDate, QString()));
        QStringList tooMany;
        for (int row = 0; row < balance.rowCount(); ++row) {
            if (balance.at(row, 6).toDouble() > ShelfLimit)
                tooMany << balance.at(row, 2).toString() + u' ' + balance.at(row, 6).toString();
        }
        EXPECT_TRUE(tooMany.isEmpty()) << tooMany.size() << " goods: " << tooMany.mid(0, 8).join(QStringLiteral(", ")).toStdString();
    }
    const QStringList twice = column(QStringLiteral("Select PFS_Name From PrintFoodSet Group By PFS_Name Having Count(*)>1"));
    EXPECT_TRUE(twice.isEmpty()) << twice.join(QStringLiteral(", ")).toStdString();
}

TEST_F(DemoHistoryTest, RecomputingTheHistoryChangesNoBillsPerformanceOrCashCommissions)
{
    // What "重新计算提成业绩" and a pay-way change write, over every checked-out bill of the
    // generated month (bills of every kind: drawn, summary cases, night and on-account bills).
    const QString month = column(QStringLiteral("Select Max(MT_Date) From His_Master Where MT_ID Like 'H2%'")).value(0).left(7);
    ASSERT_FALSE(month.isEmpty());
    const QString bills = QStringLiteral("(Select MT_ID From His_Master Where MT_State='O' And MT_Date Like %1)").arg(db::sqlQuote(month + u'%'));
    const QString billFigures = QStringLiteral(
        "Select MT_ID+' '+Cast(IsNull(MT_TiChengJinE,0) As varchar(20))+' '+IsNull(Cast(MT_TiChengRate As varchar(20)),'-')"
        " From His_Master Where MT_ID In %1 Order By MT_ID").arg(bills);
    const QString lineFigures = QStringLiteral(
        "Select Cast(F_ID As varchar(12))+' '+Cast(IsNull(F_DingFangXianChouE,0)+IsNull(F_CXMTDuoChouE,0)+IsNull(F_CXMTDanChouE,0)"
        "+IsNull(F_SaleXianChouE,0) As varchar(20)) From His_Folio Where F_Flag='N' And MT_ID In %1 Order By F_ID").arg(bills);
    const QStringList storedBills = column(billFigures);
    const QStringList storedLines = column(lineFigures);
    ASSERT_GT(storedBills.size(), 100);

    connection.beginTransaction();
    for (const QString &id : column(QStringLiteral("Select MT_ID From His_Master Where MT_ID In %1").arg(bills)))
        RecalcBillCommissionsAndPerformance(connection, id, true);
    const QStringList recomputedBills = column(billFigures);
    const QStringList recomputedLines = column(lineFigures);
    connection.rollback();

    QStringList changed;
    for (int i = 0; i < storedBills.size() && i < recomputedBills.size(); ++i) {
        if (storedBills[i] != recomputedBills[i])
            changed << storedBills[i] + QStringLiteral(" -> ") + recomputedBills[i].section(u' ', 1);
    }
    EXPECT_EQ(recomputedBills.size(), storedBills.size());
    EXPECT_TRUE(changed.isEmpty()) << changed.size() << " bills: " << changed.mid(0, 8).join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(recomputedLines, storedLines);

    // And it reads as a venue's: the reserved bills earn on most of what they took, and the
    // drinks draw cash commissions.
    const db::ResultSet reserved = connection.query(QStringLiteral(
        "Select Sum(MT_TiChengJinE), Sum(MT_PayedMoney) From His_Master Where MT_TiChengFlag=1 And MT_ID In %1").arg(bills));
    EXPECT_GT(reserved.at(0, 0).toDouble(), 0.5 * reserved.at(0, 1).toDouble());
    EXPECT_GT(count(QStringLiteral("Select Count(*) From His_Folio Where F_DingFangXianChouE>0 And MT_ID In %1").arg(bills)), 0);
}

TEST_F(DemoHistoryTest, EveryItemSoldCountsInAConsumptionClass)
{
    // The bill viewer's consumption chart joins each line's item type to its class.
    const QStringList unclassed = column(QStringLiteral(
        "Select Distinct FT.FT_No From Food FD Inner Join FoodType FT On FT.FT_No=FD.FT_No"
        " Where FD.FD_No In (Select FD_No From His_Folio Where F_Flag In ('N','F'))"
        " And Not Exists (Select 1 From FoodTypeForSum FDS Where FDS.FDS_ID=FT.FDS_ID)"));
    EXPECT_TRUE(unclassed.isEmpty()) << unclassed.join(QStringLiteral(", ")).toStdString();
}
