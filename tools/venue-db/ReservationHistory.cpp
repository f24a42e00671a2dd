#include "ReservationHistory.h"
#include "DemoRows.h"

#include "db/Connection.h"
#include "db/SqlQuote.h"

#include <QStringList>

#include <iterator>

namespace {

struct StaffRow
{
    const char *id;
    const char *code;
    const char *name;
    const char *department;
    int staffClass;
    const char *post;
    const char *owner; // the director credited with the person's performance
};

// Departments of the third level under the demo's two.
const char *const Departments[][3] = {{"010201", "营销一组A队", "61"}, {"010202", "营销一组B队", "62"},
                                       {"010301", "营销二组A队", "63"}, {"020101", "公关一组甲班", "64"}};

const StaffRow Staff[] = {
    {"R01", "201", "孙总监", "0101", 4, "总监", ""},
    {"R02", "202", "钱经理", "010201", 3, "经理", "D001"},
    {"R03", "203", "何经理", "010202", 3, "经理", "R01"},
    {"R04", "204", "许经理", "010301", 3, "经理", "R01"},
    {"R05", "205", "公主小雪", "0302", 1, "公主", ""},
    {"R06", "206", "促销小丽", "020101", 2, "促销", ""},
    {"R07", "207", "模特小雅", "0202", 2, "模特", ""},
    {"R08", "208", "公关小婷", "020101", 2, "公关", ""},
    {"R09", "209", "前台小王", "0301", 0, "前台", ""},
    {"R10", "210", "保安老李", "0303", 5, "保安", ""},
    {"R11", "211", "DJ小飞", "0302", 1, "DJ", ""},
};

// Who the generated bills are credited to: every post, and a post that counts in no band.
const char *const Credited[] = {"R07", "R06", "R05", "D101", "D103", "R08", "R10"};
// The room leaders: managers, a director and a DJ.
const char *const Leaders[] = {"R02", "R03", "D002", "D003", "R01", "R11"};
// The hostesses at the tables.
const char *const Hostesses[] = {"D101", "D102", "D103", "D104", "R06", "R07", "R08"};
const char *const TemporaryClerks[] = {"临时订房甲", "临时订房乙"};
// Reserving clerks besides the directors and managers: DJs, company and other staff.
const char *const OtherClerks[] = {"D006", "R11", "D005", "R09", "D007", "R10", "R05"};

// A bill whose reserving clerk was changed keeps one salesman row, the main one, naming that
// clerk (a temporary clerk has no number) with the whole share, as the bill's header now does.
void giveTheWholeShareToTheReservingClerk(db::Connection &connection, const QString &billId)
{
    connection.execute(QStringLiteral("Delete From MasterReserveClerks Where MRC_MT_ID=%1 And MRC_MasterFlag=0").arg(billId));
    connection.execute(QStringLiteral(
        "Update MasterReserveClerks Set MRC_ReserverClerkNo=(Select MT_ReserveClerkNo From His_Master Where MT_ID=%1), "
        "MRC_ReserverClerk=(Select MT_ReserveClerk From His_Master Where MT_ID=%1), "
        "MRC_BuMenName=(Select BM.BM_Name From His_Master M Inner Join RS_DangAn DA On DA.DA_ID=M.MT_ReserveClerkNo "
        "Inner Join RS_BuMen BM On BM.BM_No=DA.DA_BuMenBianHao Where M.MT_ID=%1), MRC_TiChengBiLi=100 "
        "Where MRC_MT_ID=%1 And MRC_MasterFlag=1")
                           .arg(billId));
}

} // namespace

void AddReservationStaff(db::Connection &connection)
{
    for (const auto &d : Departments) {
        connection.execute(QStringLiteral("Insert Into RS_BuMen (BM_No, BM_Name, BM_DengJi, BM_OrderNo) Select %1, N%2, 3, %3 "
                                          "Where Not Exists (Select 1 From RS_BuMen Where BM_No=%1)")
                               .arg(demo_rows::q(d[0]), demo_rows::q(d[1]), QString::fromLatin1(d[2])));
    }
    for (const StaffRow &s : Staff) {
        connection.execute(QStringLiteral("Insert Into RS_DangAn (DA_ID, DA_YuanGongBianHao, DA_XingMing, DA_BuMenBianHao, "
                                          "DA_YuanGongFenLei, DA_ZhiWu, DA_YeJiGuiShuRenDangAnID, DA_RenShiZhuangTai) "
                                          "Select %1, %2, N%3, %4, %5, N%6, %7, 0 Where Not Exists (Select 1 From RS_DangAn Where DA_ID=%1)")
                               .arg(demo_rows::q(s.id), demo_rows::q(s.code), demo_rows::q(s.name), demo_rows::q(s.department))
                               .arg(s.staffClass)
                               .arg(demo_rows::q(s.post), *s.owner ? demo_rows::q(s.owner) : QStringLiteral("NULL")));
    }
    // Three table-ticket plans, each hostess on one of them.
    const char *const plans[] = {"标准台票", "高端台票", "新人台票"};
    for (int plan = 1; plan <= 3; ++plan) {
        connection.execute(QStringLiteral("Insert Into GongGuanTicketMoneyPlan (GGTMP_ID, GGTMP_Name) Select %1, N%2 "
                                          "Where Not Exists (Select 1 From GongGuanTicketMoneyPlan Where GGTMP_ID=%1)")
                               .arg(plan)
                               .arg(demo_rows::q(plans[plan - 1])));
    }
    connection.execute(QStringLiteral("Update RS_DangAn Set GGTMP_ID=Case When DA_ZhiWu=N'模特' Then 2 When DA_ID In ('D102','R08') Then 3 "
                                      "Else 1 End Where DA_YuanGongFenLei=2 And GGTMP_ID Is Null"));
    // The demo's managers report to its director.
    connection.execute(QStringLiteral("Update RS_DangAn Set DA_YeJiGuiShuRenDangAnID='D001' "
                                      "Where DA_YuanGongFenLei=3 And DA_YeJiGuiShuRenDangAnID Is Null"));
}

int AddReservationPerformance(db::Connection &connection, const BusinessHistorySpec &spec)
{
    const QString first = db::sqlQuote(spec.firstDay.toString(QStringLiteral("yyyy-MM-dd")));
    const QString last = db::sqlQuote(spec.firstDay.addDays(spec.days - 1).toString(QStringLiteral("yyyy-MM-dd")));
    const db::ResultSet bills = connection.query(
        QStringLiteral("Select MT_ID, MT_ReserveFlag, MT_Date, R_No From His_Master Where MT_State='O' And MT_Date>=%1 And MT_Date<=%2 "
                       "And MT_ID Like 'H%' Order By MT_ID")
            .arg(first, last));
    int records = 0;
    connection.beginTransaction(true);
    try {
        for (int row = 0; row < bills.rowCount(); ++row) {
            const QString id = db::sqlQuote(bills.at(row, 0).toString());
            const bool reserved = bills.at(row, 1).toInt() == 1;
            QStringList sets;
            // Every fourth reserved bill is credited, in turn to each post.
            if (reserved && row % 4 == 1)
                sets << QStringLiteral("MT_RewardClerkNo=%1, MT_RewardClerk=(Select DA_XingMing From RS_DangAn Where DA_ID=%1)")
                            .arg(demo_rows::q(Credited[(row / 4) % int(std::size(Credited))]));
            const bool otherClerk = reserved && row % 13 == 4;
            const bool temporaryClerk = !otherClerk && reserved && row % 23 == 7;
            if (otherClerk)
                sets << QStringLiteral("MT_ReserveClerkNo=%1, MT_ReserveClerk=(Select DA_XingMing From RS_DangAn Where DA_ID=%1), "
                                       "MT_ReserveClerks=(Select DA_XingMing From RS_DangAn Where DA_ID=%1)")
                            .arg(demo_rows::q(OtherClerks[(row / 13) % int(std::size(OtherClerks))]));
            else if (temporaryClerk)
                sets << QStringLiteral("MT_ReserveClerkNo=NULL, MT_ReserveClerk=N%1, MT_ReserveClerks=N%1")
                            .arg(demo_rows::q(TemporaryClerks[(row / 23) % 2]));
            if (row % 17 == 3)
                sets << QStringLiteral("MT_ContinueConsume=1");
            const bool led = row % 3 != 2;
            if (led)
                sets << QStringLiteral("MT_GongGuanLeaderNo=%1, MT_GongGuanLeaderName=(Select DA_XingMing From RS_DangAn Where DA_ID=%1)")
                            .arg(demo_rows::q(Leaders[(row / 3) % int(std::size(Leaders))]));
            if (!sets.isEmpty())
                connection.execute(QStringLiteral("Update His_Master Set %1 Where MT_ID=%2").arg(sets.join(QStringLiteral(", ")), id));
            if (otherClerk || temporaryClerk)
                giveTheWholeShareToTheReservingClerk(connection, id);
            if (!led)
                continue;
            const QString date = db::sqlQuote(bills.at(row, 2).toString());
            const int tables = 1 + row % 3;
            for (int t = 0; t < tables; ++t) {
                const int state = t == 2 && row % 2 ? 2 : 1;
                const int cancelled = row % 29 == 5 && t == 0 ? 1 : 0;
                const int money = (row + t) % 7 == 0 ? 0 : 100 * (1 + (row + t) % 3);
                connection.execute(QStringLiteral("Insert Into GongGuanDetail (GGD_DangAnID, GGD_MasterID, GGD_TheDate, GGD_RoomNo, GGD_State, "
                                                  "GGD_CancelFlag, GGD_Times, GGD_TicketMoney) Values (%1, %2, %3, %4, %5, %6, %7, %8)")
                                       .arg(demo_rows::q(Hostesses[(row + t) % int(std::size(Hostesses))]), id, date,
                                            db::sqlQuote(bills.at(row, 3).toString()))
                                       .arg(state)
                                       .arg(cancelled)
                                       .arg(1 + (row + t) % 2)
                                       .arg(money));
                ++records;
            }
        }
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
    return records;
}
