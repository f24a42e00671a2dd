// "公关模特档案": the roster's derived columns, its days-absent rule and its search boxes.
#include "StaffTestSupport.h"

#include "controls/QueryFilterBar.h"
#include "db/Dataset.h"
#include "staff/frmGongGuanMoTeList.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QDoubleSpinBox>
#include <QTreeWidget>

namespace {

class HostessRosterTest : public StaffWindowFixture
{
protected:
    void SetUp() override
    {
        StaffWindowFixture::SetUp();
        setBusinessDate(QStringLiteral("2026-03-20"));
        addDepartment(QStringLiteral("01"), QStringLiteral("公关部"), 1);
        addDepartment(QStringLiteral("0101"), QStringLiteral("一组"), 2);
        addDepartment(QStringLiteral("02"), QStringLiteral("厨房"), 1);
        addPerson(QStringLiteral("K1"), QStringLiteral("厨师"), QStringLiteral("02"));
    }

    // The shown rows' values of one field, in order.
    static QStringList column(TfrmGongGuanMoTeList &window, const QString &field)
    {
        QStringList values;
        db::Dataset &rows = window.dataset();
        for (rows.first(); !rows.eof(); rows.next())
            values << rows.fieldByName(field).asString();
        return values;
    }

    void query(TfrmGongGuanMoTeList &window, int absentDays = 0)
    {
        window.filterBar()->setDates(QStringLiteral("dates"), QDate(2026, 3, 1), QDate(2026, 3, 20));
        window.filterBar()->lowBox(QStringLiteral("absentDays"))->setValue(absentDays);
        ASSERT_TRUE(window.runQuery());
    }
};

} // namespace

TEST_F(HostessRosterTest, AbsentDaysCountFromTheLastDayAtWorkAndNarrowTheRoster)
{
    addHostess(QStringLiteral("H5"), QStringLiteral("五天"), QStringLiteral("0101"));
    addSchedule(QStringLiteral("H5"), QStringLiteral("2026-02-01"), QStringLiteral("01"), QStringLiteral("01"));
    addSchedule(QStringLiteral("H5"), QStringLiteral("2026-03-15"), QStringLiteral("01"), QStringLiteral("02"));
    addSchedule(QStringLiteral("H5"), QStringLiteral("2026-03-16"), QStringLiteral("01"), QStringLiteral("06")); // absent
    addHostess(QStringLiteral("H0"), QStringLiteral("从未"), QStringLiteral("0101"));
    addSchedule(QStringLiteral("H0"), QStringLiteral("2026-03-02"), QStringLiteral("01"), QString());

    const struct
    {
        int days;
        QStringList listed;
    } cases[] = {
        {0, {QStringLiteral("H5"), QStringLiteral("H0")}},
        {3, {QStringLiteral("H5")}},
        {6, {}},
    };
    TfrmGongGuanMoTeList window;
    for (const auto &c : cases) {
        query(window, c.days);
        QStringList ids = column(window, QStringLiteral("DA_ID"));
        EXPECT_EQ(ids, c.listed) << c.days;
    }
    query(window, 0);
    EXPECT_EQ(column(window, QStringLiteral("WCQTS")), (QStringList{QStringLiteral("5"), QString()}));
    EXPECT_EQ(column(window, QStringLiteral("CQCS")), (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
}

TEST_F(HostessRosterTest, StatusStarsAndTheTree)
{
    const struct
    {
        const char *id;
        int status;
        const char *stars;
        const char *word;
        const char *shownStars;
    } cases[] = {
        {"S0", 0, "3", "在职", "☆☆☆"},
        {"S1", 1, "0", "停职", ""},
        {"S2", 2, "Null", "离职", ""},
        {"S3", 3, "1", "离职", "☆"},
    };
    for (const auto &c : cases) {
        addHostess(QLatin1String(c.id), QStringLiteral("女"), QStringLiteral("0101"),
                   QStringLiteral("DA_RenShiZhuangTai=%1, DA_XingJi=%2").arg(c.status).arg(QLatin1String(c.stars)));
    }
    TfrmGongGuanMoTeList window;
    window.filterBar()->setIndex(QStringLiteral("status"), 3); // 全部
    query(window);
    ASSERT_EQ(window.dataset().recordCount(), 4);
    for (const auto &c : cases) {
        ASSERT_TRUE(window.dataset().locate(QStringLiteral("DA_ID"), QLatin1String(c.id)));
        EXPECT_EQ(window.dataset().fieldByName(QStringLiteral("RenZhiZhuangTai")).asString(), QString::fromUtf8(c.word)) << c.id;
        EXPECT_EQ(window.dataset().fieldByName(QStringLiteral("XingJi")).asString(), QString::fromUtf8(c.shownStars)) << c.id;
    }
    // Only the departments holding hostesses stand at the top of the tree.
    const QTreeWidget *tree = window.findChild<QTreeWidget *>();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("公关部"));
}

TEST_F(HostessRosterTest, TheSearchBoxesReplaceEachOtherAndKeepTheDays)
{
    addHostess(QStringLiteral("A"), QStringLiteral("小兰"), QStringLiteral("01"));
    addHostess(QStringLiteral("B"), QStringLiteral("小梅"), QStringLiteral("01"));
    setStaff(QStringLiteral("A"), QStringLiteral("DA_YiMing='50%_梅'"));
    for (const char *id : {"A", "B"})
        addSchedule(QLatin1String(id), QStringLiteral("2026-03-10"), QStringLiteral("01"), QStringLiteral("01"));
    TfrmGongGuanMoTeList window;
    query(window, 3);
    ASSERT_EQ(window.dataset().recordCount(), 2);

    QLineEdit *name = window.filterBar()->textBox(QStringLiteral("name"));
    QLineEdit *stageName = window.filterBar()->textBox(QStringLiteral("stageName"));
    name->setText(QStringLiteral("兰"));
    Q_EMIT name->textEdited(name->text());
    EXPECT_EQ(column(window, QStringLiteral("DA_ID")), QStringList{QStringLiteral("A")});
    // The stage-name box replaces the name's filter; "%" and "_" match themselves.
    stageName->setText(QStringLiteral("%_"));
    Q_EMIT stageName->textEdited(stageName->text());
    EXPECT_EQ(column(window, QStringLiteral("DA_ID")), QStringList{QStringLiteral("A")});
    stageName->setText(QStringLiteral("梅艺"));
    Q_EMIT stageName->textEdited(stageName->text());
    EXPECT_EQ(column(window, QStringLiteral("DA_ID")), QStringList{QStringLiteral("B")});

    // The days part stays: raising it past both drops them whatever the search.
    window.filterBar()->lowBox(QStringLiteral("absentDays"))->setValue(20);
    Q_EMIT stageName->textEdited(QString());
    stageName->clear();
    EXPECT_EQ(window.dataset().recordCount(), 0);
    // A new query empties both boxes.
    name->setText(QStringLiteral("兰"));
    ASSERT_TRUE(window.runQuery());
    EXPECT_TRUE(name->text().isEmpty());
}

TEST_F(HostessRosterTest, FiguresCountValidRecordsAndCountedBills)
{
    addHostess(QStringLiteral("H"), QStringLiteral("小芳"), QStringLiteral("01"));
    addStage(QStringLiteral("H"), QStringLiteral("2026-03-05"), 1, 1);
    addStage(QStringLiteral("H"), QStringLiteral("2026-03-05"), 2, 2);
    addStage(QStringLiteral("H"), QStringLiteral("2026-03-06"), 1, 1, 100, /*cancelled*/ 1);
    addStage(QStringLiteral("H"), QStringLiteral("2026-03-06"), 7, 0, 30);
    addStage(QStringLiteral("H"), QStringLiteral("2026-03-06"), 8, 0, 20, /*cancelled*/ 1);
    addStage(QStringLiteral("H"), QStringLiteral("2026-03-06"), 9, 0, 0);
    // Fines in the one-card ledger are not this window's.
    exec(QStringLiteral("Insert Into RS_YKT_Detail (YKTD_DangAnID, YKTD_XiaoFeiFenLei, YKTD_IfWriteOff, YKTD_DRMoney, YKTD_SysDate) "
                        "Values ('H', 14, 0, 500, '2026-03-06')"));
    exec(QStringLiteral("Insert Into His_Master (MT_ID, R_No, MT_Date, MT_State, MT_RewardClerkNo, MT_PayedMoney) Values "
                        "('M1', 'A01', '2026-03-05', 'O', 'H', 800), ('M2', 'A02', '2026-03-06', 'C', 'H', 300)"));
    TfrmGongGuanMoTeList window;
    query(window);
    ASSERT_EQ(window.dataset().recordCount(), 1);
    const struct
    {
        const char *field;
        double value;
    } cases[] = {{"RC", 1}, {"JE", 800}, {"STCS1", 1}, {"STCS2", 1}, {"WGFK", 30}, {"CDFK", 0}, {"DFFK", 0}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(window.dataset().fieldByName(QLatin1String(c.field)).asFloat(), c.value) << c.field;
}
