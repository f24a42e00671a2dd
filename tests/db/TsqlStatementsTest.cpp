// Statements the console sends, run through the T-SQL adapter against the embedded schema
// with a few rows of known answer.
#include "db/DbError.h"
#include "support/DatabaseFixture.h"

#include <algorithm>

namespace {

// Runs a table of T-SQL statements as one parameterised test, comparing each result with rows
// worked out by hand. The helpers build SQL texts and their seed rows, and cases() joins them into
// entries of setup, statement, column names and expected rows. The test takes an index into that
// table, executes the entry's setup in order, runs its statement, picks the wanted columns by name
// and turns the cells into text. Both sides then pass through canonical(), so tied rows may differ
// in order. Expected figures depend on the seed rows, so a change to a seeding helper must be
// carried into the entries that use it.
struct StatementCase
{
    // Becomes the last part of the googletest name, so it must be unique in the table and use only
    // ASCII letters, digits and underscores.
    std::string id;     // the test's name
    // Shown in the trace of a failure only, so blanks and Chinese text are fine here.
    QString name;
    QStringList setup;  // T-SQL run first, through the adapter
    QString statement;  // the query under test
    // Matched without regard to case. An empty list means that only the first column is compared,
    // which serves statements whose result column has no name, such as SELECT 1.
    QStringList columns; // the result columns compared, by name
    // Expected cells as text, in the order of columns; a NULL is written as an empty string. An
    // empty list expects a result without rows.
    QList<QStringList> rows;
};

// Rows are compared in the order returned, except that rows with the same first value
// (ties of the ORDER BY) may come in any order. Each row as "a|b|c", readable in a failure.
std::vector<std::string> canonical(QList<QStringList> rows)
{
    // Each pass takes one run of neighbouring rows with the same first value and sorts it by the
    // whole row text. Rows with different first values are never moved, so a wrong ORDER BY still
    // fails. The board's two rows for room 103 (M2 and M3) form such a run, while A1, A2, A1 in
    // the input time case stay as three runs.
    for (qsizetype begin = 0; begin < rows.size();) {
        qsizetype end = begin + 1;
        // value(0) gives an empty string for a row without cells, where indexing would be out of
        // range.
        while (end < rows.size() && rows[end].value(0) == rows[begin].value(0))
            ++end;
        std::sort(rows.begin() + begin, rows.begin() + end, [](const QStringList &a, const QStringList &b) {
            return a.join(u'|') < b.join(u'|');
        });
        begin = end;
    }
    std::vector<std::string> texts;
    for (const QStringList &row : rows)
        texts.push_back(row.join(u'|').toStdString());
    return texts;
}

QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The board query: rooms with their open bills, as the room board builds it with no filter.
QString boardQuery()
{
    // The inner select keeps bills in state R, I, L or S and is left joined, so a room without an
    // open bill still gives one row and a room with two gives two. Filtering the state in the
    // outer Where would drop the free rooms. Personnel is joined twice: DA through the reserve
    // clerk for the phone, DA2 through the reward clerk for name, number and post.
    return q("SELECT R.R_NO, R.RT_ID, RT.RT_Name, R.RR_ID, R.R_LowRoomPrice,R_IfShowInHall, R.R_Flag,R_BirthDayFlag,"
             "R.R_IfBad,R.R_OpenTimes,R.R_ManCount,R.R_SettleMode,R.R_ServiceFlag,R_Services,R_TransOutRoomNo, "
             "R_PriceID,R_GroupPriceID,R_PrintLocate,R.R_WithWC,R_BadReason,R_MergeRoomNo,R_RoomType,R_CountSales,"
             "CMT.*, IsNull(DA2.DA_ZhiWu,'') RewardZW, DA2.DA_YuanGongBianHao RewardClerkBianHao,"
             "DA2.DA_XingMing RewardClerkXingMing,DA2.DA_YiMing RewardClerkYiMing,DA.DA_ShouJiHao "
             "From OK_Room R WITH(NOLock) Inner Join RoomType RT WITH(NOLock) On R.RT_ID=RT.RT_ID "
             "Left Join (Select MT_ID,R_No as GR_No,MT_Date,MT_State,MT_LockFlag,MT_GuestName,MT_MobileNo,"
             "MT_Appellation,MT_DaiFangFenLei,MT_LowLimitMoney,MT_ReserveClerkNo,MT_ReserveClerk,MT_FoodMoney,"
             "MT_FoodMoneyInLowlimitAfterDis,MT_FreeMoney,MT_ManCount as MT_GuestsCount,MT_GongGuanLeaderNo,"
             "MT_GongGuanLeaderName,MT_ReserveClerkGroup,MT_GongGuanCount,MT_TransInRoomNo,MT_IFVIP,MT_IFGroup,"
             "MT_ReserveFlag,MT_CheckInDateTime,MT_CheckOutDateTime,MT_PreSettleFlag,MT_SettleDateTime,"
             "MT_RewardClerk,MT_FoodMoneyNoSettle,MT_ReserveDateTime,MT_ArriveDateTime,MT_Note,"
             "MT_ReserveIfAutoCancelRoom,MT_AutoCancelTime,MT_PriceID,MT_RewardClerkNo,MT_DisRate,"
             "MT_ContinueConsume,MT_WillPayAfterRound From Master MT WITH(NOLock) "
             "Where MT_State='R' Or MT_State='I' Or MT_State='L' Or MT_State='S') CMT On R.R_NO = CMT.GR_No "
             "Left Join RS_DangAn DA WITH(NOLock) On MT_ReserveClerkNo=DA.DA_ID "
             "Left Join RS_DangAn DA2 WITH(NOLock) On CMT.MT_RewardClerkNo=Da2.DA_ID\r\n"
             "Where (R_LimitToVod=0) \r\n"
             "Order By R_OrderNum");
}

QStringList boardRows()
{
    // Room 102 has order number 1 and so comes before 101. V01 has order number 0 and would lead
    // the list if the R_LimitToVod filter failed. Bill M4 is in state O, so 102 must show no bill.
    // M1 names different clerks for reserve and reward, which reveals swapped joins, and M2 and M3
    // cover an empty and a NULL clerk number, neither of which may lose the row.
    return {
        q("Insert Into RoomType (RT_ID, RT_Name) Values (1, N'大包'), (2, N'小包')"),
        q("Insert Into OK_Room (R_No, RT_ID, R_OrderNum, R_LimitToVod, R_CountSales, R_Flag, R_RoomType) Values "
          "('101', 1, 2, 0, 1, 0, 0), ('102', 2, 1, 0, 1, 0, 0), ('103', 1, 3, 0, 1, 0, 0), ('V01', 1, 0, 1, 1, 0, 0)"),
        q("Insert Into RS_DangAn (DA_ID, DA_XingMing, DA_ZhiWu, DA_YuanGongBianHao, DA_ShouJiHao) Values "
          "('D1', N'李明', N'公关', 'A01', '13800000001'), ('D2', N'王芳', N'经理', 'A02', '13900000002')"),
        q("Insert Into Master (MT_ID, R_No, MT_State, MT_ReserveClerkNo, MT_RewardClerkNo, MT_FoodMoney) Values "
          "('M1', '101', 'I', 'D2', 'D1', 380), ('M2', '103', 'R', '', NULL, 0), ('M3', '103', 'I', NULL, NULL, 120), "
          "('M4', '102', 'O', 'D2', 'D1', 999)"),
    };
}

// The bills of the ranking chart: 22 rooms in use, one room left out of the statistics and
// one closed bill, whose large amounts must not appear.
QStringList chartRows()
{
    QStringList setup;
    QStringList rooms, bills;
    for (int i = 1; i <= 22; ++i) {
        rooms << QStringLiteral("('R%1', 1, 1)").arg(i, 2, 10, QLatin1Char('0'));
        // The first arg() fills both places of %1, then the next two fill %2 and %3. For i = 7
        // this gives ('B07', 'R07', 'I', 70, 100); even numbers get state S, so both states the
        // chart accepts occur.
        bills << QStringLiteral("('B%1', 'R%1', '%2', %3, 100)").arg(i, 2, 10, QLatin1Char('0')).arg(i % 2 ? "I" : "S").arg(i * 10);
    }
    rooms << QStringLiteral("('X1', 1, 0)");
    // Either bill, if let through, would head the highest chart with 5000 or 6000. The lowest
    // chart would not show them, as twenty smaller amounts come first.
    bills << QStringLiteral("('B90', 'X1', 'I', 5000, 100)") << QStringLiteral("('B91', 'R01', 'O', 6000, 100)");
    setup << QStringLiteral("Insert Into OK_Room (R_No, RT_ID, R_CountSales) Values ") + rooms.join(u',');
    setup << QStringLiteral("Insert Into Master (MT_ID, R_No, MT_State, MT_FoodMoney, MT_LowLimitMoney) Values ") + bills.join(u',');
    return setup;
}

QString chartQuery(bool highest)
{
    // The sort is by the alias Consumes, and Top 20 must apply after it: with 22 matching bills,
    // cutting first would leave the wrong rows.
    return q("Select Top 20 MT.MT_ID,MT.R_No,MT_LowLimitMoney,MT_FoodMoney Consumes  From Ok_Room R WITH(NOLock) "
             "INNER JOIN Master MT WITH(NOLock) ON R.R_No=MT.R_No  Where (R_CountSales=1) And (MT_State='I'   "
             "Or MT_State='S' )")
        + (highest ? q(" Order By Consumes Desc") : q(" Order By Consumes"));
}

QList<QStringList> chartExpected(bool highest)
{
    QList<QStringList> rows;
    for (int k = 0; k < 20; ++k) {
        // Highest runs from R22 with 220 down to R03 with 30, lowest from R01 with 10 up to R20
        // with 200. Two of the 22 bills fall off the end each time, which shows that the limit
        // works.
        const int i = highest ? 22 - k : 1 + k;
        rows << QStringList{QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0')), QString::number(i * 10)};
    }
    return rows;
}

// Closed bills from Wednesday 2017-03-01 to Sunday 2017-03-12, paid the day's number.
QStringList trendRows()
{
    QStringList bills;
    // The day serves as bill number and amount through %1 and, padded to two digits, as the date
    // through %2: day 5 gives H5, 2017-03-05 and 5.
    for (int day = 1; day <= 12; ++day)
        bills << QStringLiteral("('H%1', '101', '2017-03-%2', 'O', %1)").arg(day).arg(day, 2, 10, QLatin1Char('0'));
    // H20 lies before the queried range but in the same week as March 1, so a missed lower bound
    // would turn that week's 10 into 17. H21 has state C and would turn March 2 from 2 into 502.
    bills << QStringLiteral("('H20', '101', '2017-02-27', 'O', 7)") << QStringLiteral("('H21', '101', '2017-03-02', 'C', 500)");
    return {q("Insert Into OK_Room (R_No, RT_ID, R_RoomType, R_CountSales) Values ('101', 1, 0, 1)"),
            QStringLiteral("Insert Into His_Master (MT_ID, R_No, MT_Date, MT_State, MT_PayedMoney) Values ") + bills.join(u',')};
}

QString trendQuery(const QString &bucket)
{
    // The inner select sums per date and the outer one adds up the dates that share a bucket text.
    // The bucket must be an expression of MT_Date alone, because the inner select groups by that,
    // and must begin with a blank, because it is joined straight onto Select. By week, DATEDIFF
    // counts the Sundays crossed, so Sunday March 5 already belongs to the bucket labelled
    // 2017-03-06: days 1 to 4 give 10, days 5 to 11 give 56 and day 12 stands alone.
    return q("Select xValue, Sum(yValue) yValue From (Select") + bucket
        + q(" xValue, Sum(MT_PayedMoney) yValue From His_Master MT Inner Join OK_Room R On MT.R_No=R.R_No "
            "Where (MT_Date>='2017-03-01') And (MT_Date<='2017-03-12') And (MT_State='O') And (R_RoomType=0) "
            "Group By MT_Date) T Group By xValue Order By xValue");
}

QString weekNumber(const char *column)
{
    // With weeks starting on Sunday, datepart gives 1 for Sunday and 7 for Saturday, so both end
    // up as 7 and the number alone does not identify a day. The text ends in a comma and must be
    // followed by another select item.
    return q(" case when datepart(weekday,%1)=1 then 7 else datepart(weekday,%1) end weekNum,").arg(q(column));
}

QString weekQuery(const char *monday, const char *sunday)
{
    // The arg() call binds to the last literal only, not to the whole sum. Grouping by date gives
    // at most one row per weekday within a week, so the full join on the weekday name pairs rows
    // one to one; joining on weekNum would mix Saturday with Sunday.
    return q("select datename(weekday,MT_Date) week,") + weekNumber("MT_Date")
        + q(" SUM(MT_PayedMoney) Money from His_Master Where MT_State='O' And MT_Date Between '%1' And '%2' Group By MT_Date")
              .arg(q(monday), q(sunday));
}

// The table is built anew on every call, and the tests address it by position, so it must give the
// same entries in the same order each time.
std::vector<StatementCase> cases()
{
    // Ends at the equals sign; the caller appends the quoted column name.
    const QString payMoneyCheck = q("SELECT 1 FROM SYSOBJECTS T1  INNER JOIN SYSCOLUMNS T2 ON T1.ID=T2.ID  WHERE T1.NAME='Master' AND T2.NAME=");
    // Two runs of this text precede the inserts, so the guard has to skip the second create. The
    // two inserted rows then get 1 and 2, and @@IDENTITY reads 2.
    const QString specialFood = q(" IF NOT exists(SELECT name FROM syscolumns WHERE id = object_id('SpecialFood'))"
                                  " create TABLE SpecialFood (SF_ID numeric(12) identity not null, SF_FoodNo varchar(6) not null, "
                                  "SF_FoodType tinyint not null, constraint PK_SpecialFood primary key nonclustered (SF_ID))");
    // Raises the counter if its row exists, otherwise starts it one above the highest R_OrderNum,
    // or at 1 for an empty table. With a room at 7, the run in the setup inserts 8 and the run
    // under test updates it to 9, so both branches are covered.
    const QString serialBatch = q("begin tran\nset nocount on \n"
                                  "update AutoSerialNo with (serializable) set ASN_NO=ASN_NO+1 where ASN_TYPE='R_OrderNum_OK_Room'\n"
                                  "if @@rowcount = 0  begin insert into AutoSerialNo  (ASN_NO,ASN_TYPE) select isnull(max(R_OrderNum),0)+1,'R_OrderNum_OK_Room' from OK_Room  end\n"
                                  "select  ASN_NO from AutoSerialNo where ASN_TYPE='R_OrderNum_OK_Room'\n"
                                  "commit tran");
    // Queries sort by F_ID and expect these lines in insertion order. The .250 fraction must
    // vanish in the formatted times, and 12:00:00 lies outside the night window.
    const QString lines = q("Insert Into Folio (MT_ID, FD_No, F_Flag, F_InputTime, F_DisRate, F_CanDiscount) Values "
                            "('M1', 'A1', 'N', '2017-03-05 22:15:07', 1, 0), ('M1', 'A2', 'N', '2017-03-06 01:30:00.250', 1, 0), "
                            "('M2', 'A1', 'N', '2017-03-05 12:00:00', 1, 0)");
    // Style 24 gives hh:mm:ss with fixed width, so comparing the texts also compares the times. A
    // window over midnight needs two ranges joined by Or, since no time is both after 22:00:00 and
    // before 02:00:00.
    const QString inputTime = q("CONVERT(varchar(100), F_InputTime, 24)");

    // Some answers hang on T-SQL rules. DATEDIFF counts minute boundaries, so 21:40:12 to 00:05:00
    // is 145 although slightly less time has passed. The old *= operator is a left outer join, so
    // operator 002 stays with an empty name although no personnel file D9 exists. Comparison
    // ignores trailing blanks, so the stored parameter name still matches. The discount update may
    // change only line A1 of bill M1, and the other two lines prove that both conditions hold.
    return {
        {"BoardQuery", q("board query: rooms by display order, one row per open bill"), boardRows(), boardQuery(),
         {"R_NO", "RT_Name", "MT_ID", "MT_State", "RewardZW", "RewardClerkBianHao", "DA_ShouJiHao"},
         {{"102", q("小包"), "", "", "", "", ""},
          {"101", q("大包"), "M1", "I", q("公关"), "A01", "13900000002"},
          {"103", q("大包"), "M2", "R", "", "", ""},
          {"103", q("大包"), "M3", "I", "", "", ""}}},
        {"ChartTop20Highest", q("ranking chart: top 20 highest"), chartRows(), chartQuery(true), {"R_No", "Consumes"}, chartExpected(true)},
        {"ChartTop20Lowest", q("ranking chart: top 20 lowest"), chartRows(), chartQuery(false), {"R_No", "Consumes"}, chartExpected(false)},
        {"OpeningRateRooms", q("opening rate: counted rooms"), chartRows(), q("Select Count(R_No) TotalRooms From Ok_Room WITH(NOLock) Where (R_CountSales=1)"),
         {"TotalRooms"}, {{"22"}}},
        {"TrendWeekBuckets", q("sales trend by week: Sunday to Saturday, labelled by the Monday"), trendRows(),
         trendQuery(q(" CONVERT(varchar(100), DATEADD(wk,DATEDIFF(wk,0,MT_Date),0), 23)")), {"xValue", "yValue"},
         {{"2017-02-27", "10"}, {"2017-03-06", "56"}, {"2017-03-13", "12"}}},
        {"TrendMonthBuckets", q("sales trend by month"), trendRows(),
         trendQuery(q(" CONVERT(varchar(7), DATEADD(M,DATEDIFF(M,0,MT_Date),0), 23)")), {"xValue", "yValue"},
         {{"2017-03", "78"}}},
        {"TrendDays", q("sales trend by day"), trendRows(), trendQuery(q(" MT_Date")), {"xValue", "yValue"},
         {{"2017-03-01", "1"}, {"2017-03-02", "2"}, {"2017-03-03", "3"}, {"2017-03-04", "4"}, {"2017-03-05", "5"},
          {"2017-03-06", "6"}, {"2017-03-07", "7"}, {"2017-03-08", "8"}, {"2017-03-09", "9"}, {"2017-03-10", "10"},
          {"2017-03-11", "11"}, {"2017-03-12", "12"}}},
        {"WeekdayNumber", q("weekday number: Monday 2 … Friday 6, Saturday and Sunday 7"), trendRows(),
         q("select") + weekNumber("MT_Date") + q(" datename(weekday,MT_Date) week From His_Master "
                                                 "Where MT_Date Between '2017-03-05' And '2017-03-11' Group By MT_Date Order By weekNum"),
         {"weekNum", "week"},
         {{"2", "Monday"}, {"3", "Tuesday"}, {"4", "Wednesday"}, {"5", "Thursday"}, {"6", "Friday"},
          {"7", "Saturday"}, {"7", "Sunday"}}},
        {"ThisWeekAgainstLastWeek", q("this week against last week, matched by weekday name"),
         {q("Insert Into His_Master (MT_ID, MT_Date, MT_State, MT_PayedMoney) Values ('W1', '2017-03-06', 'O', 100), "
            "('W2', '2017-03-07', 'O', 50), ('W3', '2017-02-27', 'O', 80), ('W4', '2017-03-01', 'O', 30)")},
         q("Select IsNull(CUR.weekNum,PRE.weekNum) weekNum, IsNull(CUR.week,PRE.week) week, IsNull(CUR.Money,0) 本周_营业额_Y, "
           "IsNull(PRE.Money,0) 上周_营业额_Y From (")
             + weekQuery("2017-03-06", "2017-03-12") + q(") CUR FULL OUTER JOIN (") + weekQuery("2017-02-27", "2017-03-05")
             + q(") PRE ON CUR.week=PRE.week order by weekNum"),
         {"weekNum", "week", q("本周_营业额_Y"), q("上周_营业额_Y")},
         {{"2", "Monday", "100", "80"}, {"3", "Tuesday", "50", "0"}, {"4", "Wednesday", "0", "30"}}},
        {"PayWayColumnMissing", q("pay-way column check: a column that is missing"), {}, payMoneyCheck + q("'MT_PayMoney12'"), {}, {}},
        {"PayWayColumnPresent", q("pay-way column check: a column that is there"), {}, payMoneyCheck + q("'MT_PayMoney01'"), {}, {{"1"}}},
        {"PayWayColumnAdded", q("pay-way column check after the column was added"),
         {q("Alter Table Master Add MT_PayMoney12 integer not null default 0")},
         payMoneyCheck + q("'MT_PayMoney12'"), {}, {{"1"}}},
        {"PayWayColumnOtherTable", q("pay-way column check on the other table"),
         {q("Alter Table Master Add MT_PayMoney12 integer not null default 0")},
         q("SELECT 1 FROM SYSOBJECTS T1  INNER JOIN SYSCOLUMNS T2 ON T1.ID=T2.ID  WHERE T1.NAME='His_Master' AND T2.NAME='MT_PayMoney12'"),
         {}, {}},
        {"InputTimeTexts", q("input time as hh:mm:ss and in style 120"), {lines},
         q("Select FD_No, ") + inputTime + q(" InputTime, CONVERT(varchar, F_InputTime, 120) N_时间_N From Folio Order By F_ID"),
         {"FD_No", "InputTime", q("N_时间_N")},
         {{"A1", "22:15:07", "2017-03-05 22:15:07"}, {"A2", "01:30:00", "2017-03-06 01:30:00"}, {"A1", "12:00:00", "2017-03-05 12:00:00"}}},
        {"TimeWindowAcrossMidnight", q("order time window across midnight"), {lines},
         q("Select FD_No From Folio Where ((") + inputTime + q(">='22:00:00') And (") + inputTime + q("<='23:59:59')) Or ((")
             + inputTime + q(">='00:00:00') And (") + inputTime + q("<='02:00:00')) Order By F_ID"),
         {"FD_No"}, {{"A1"}, {"A2"}}},
        {"CheckInCheckOutTimes", q("check-in and check-out times and minutes stayed"),
         {q("Insert Into His_Master (MT_ID, MT_CheckInDateTime, MT_CheckOutDateTime) Values ('M1', '2017-03-05 21:40:12', '2017-03-06 00:05:00')")},
         q("Select MT_ID, CONVERT(varchar, MT_CheckInDateTime, 108) KTSJ, CONVERT(varchar, MT_CheckOutDateTime, 108) LTSJ, "
           "DATEDIFF(Minute, MT_CheckInDateTime,MT_CheckOutDateTime) ZXFSC From His_Master"),
         {"KTSJ", "LTSJ", "ZXFSC"}, {{"21:40:12", "00:05:00", "145"}}},
        {"SpecialListCreatedOnce", q("special list table created once, numbered by the engine"),
         {specialFood, specialFood, q("Insert Into SpecialFood (SF_FoodNo, SF_FoodType) Values ('A01', 0)"),
          q("Insert Into SpecialFood (SF_FoodNo, SF_FoodType) Values ('A02', 1)")},
         q("Select @@IDENTITY AS NewID"), {"NewID"}, {{"2"}}},
        {"IdentityColumnStatus", q("key column numbered by the database"), {},
         q("select colstat,name from syscolumns where id=object_id('Folio') and colstat=1 and name='F_ID'"), {"name"}, {{"F_ID"}}},
        {"CounterTableNumber", q("key column numbered from the counter table"),
         {q("Insert Into OK_Room (R_No, RT_ID, R_OrderNum) Values ('101', 1, 7)"), serialBatch},
         serialBatch, {"ASN_NO"}, {{"9"}}},
        {"UpdateFromBillDiscount", q("bill discount applies again to an item's lines"),
         {lines, q("Insert Into Master (MT_ID, R_No, MT_State, MT_DisRate) Values ('M1', '101', 'I', 0.8), ('M2', '102', 'I', 0.5)"),
          q("Update Folio Set F_CanDiscount=1,F_DisRate=MT_DisRate From Folio F,Master MT  Where MT.MT_ID=F.MT_ID And F.MT_ID='M1' And FD_No='A1'")},
         q("Select MT_ID, FD_No, F_CanDiscount, F_DisRate From Folio Order By F_ID"), {"MT_ID", "FD_No", "F_CanDiscount", "F_DisRate"},
         {{"M1", "A1", "1", "0.8"}, {"M1", "A2", "0", "1"}, {"M2", "A1", "0", "1"}}},
        {"LoginOperators", q("operators with their personnel name, kept without a personnel file"),
         {q("Insert Into RS_DangAn (DA_ID, DA_XingMing) Values ('D1', N'李明')"),
          q("Insert Into QueryOperater (QO_ClerkNo, QO_ClerkName, QO_IfUsed, QO_DangAnID) Values "
            "('001', 'admin', 1, 'D1'), ('002', 'guest', 1, 'D9'), ('003', 'old', 0, 'D1')")},
         q("Select QO.*,DA.DA_XingMing from QueryOperater QO,RS_DangAn DA  Where (QO.QO_DangAnID*=da.DA_ID) And (QO_IfUsed=1)"),
         {"QO_ClerkNo", "DA_XingMing"}, {{"001", q("李明")}, {"002", ""}}},
        {"BusinessDateTrailingBlank", q("business date parameter, name stored with a trailing blank"),
         {q("Insert Into Ok_SysPara (SP_Name, SP_Value) Values (N'系统日期 ', '2017-03-05')")},
         q("Select SP_Value from Ok_SysPara \r\nWhere SP_Name='系统日期'"), {"SP_Value"}, {{"2017-03-05"}}},
    };
}

// The parameter is a position in cases(), not the entry itself.
class TsqlStatementsTest : public DatabaseFixture, public ::testing::WithParamInterface<size_t>
{
};

} // namespace

TEST_P(TsqlStatementsTest, GivesTheKnownAnswer)
{
    // Takes a copy, because cases() returns a temporary vector and a reference into it would
    // dangle after this line.
    const StatementCase c = cases()[GetParam()];
    SCOPED_TRACE(c.name.toStdString());
    // Later setup statements build on earlier ones, so the order matters. An error here is outside
    // the try below and is not reported with the text of the tested statement.
    for (const QString &setup : c.setup)
        exec(setup);
    db::ResultSet rs;
    try {
        rs = connection.query(c.statement);
    } catch (const db::DbError &e) {
        // FAIL() also returns from the test, so the code below always has a result to read.
        FAIL() << e.message().toStdString() << "\n" << c.statement.toStdString();
    }
    std::vector<int> columns;
    for (const QString &name : c.columns) {
        int found = -1;
        for (int i = 0; i < rs.columnCount(); ++i) {
            // The search goes on after a match, so of several columns with the same name the last
            // one is compared.
            if (rs.fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
                found = i;
        }
        // Ends the test before -1 could be used as a column index.
        ASSERT_GE(found, 0) << "no column " << name.toStdString();
        columns.push_back(found);
    }
    if (columns.empty())
        columns.push_back(0);
    QList<QStringList> actual;
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList row;
        for (int column : columns)
            row << rs.at(r, column).toString();
        actual << row;
    }
    // Both sides are normalised, so tied rows may be listed in either order in the table too.
    EXPECT_EQ(canonical(actual), canonical(c.rows));
}

// Range excludes its end, so the indexes run from 0 to size minus 1. cases() is called here while
// tests are being registered, before any fixture exists, so it must not need the database.
INSTANTIATE_TEST_SUITE_P(PartStatements, TsqlStatementsTest, ::testing::Range(size_t(0), cases().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) { return cases()[info.param].id; });
