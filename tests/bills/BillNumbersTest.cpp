#include "support/BillsFixture.h"
#include "bills/BillNumbers.h"
#include "db/DbError.h"

#include <QSet>
#include <QThread>

class BillNumbersTest : public BillsFixture
{
protected:
    QString orderNoRow(const QString &date, const QString &point, int kind)
    {
        return scalar(QStringLiteral("select BON_OrderNo from BillOrderNo where BON_SysDate='%1' and BON_PointNo='%2' and BON_Type=%3")
                          .arg(date, point)
                          .arg(kind));
    }
};

TEST_F(BillNumbersTest, OrderNumbersCountPerDayPointAndKind)
{
    const QString day = QStringLiteral("2026-12-12");
    EXPECT_EQ(GetBillOrderNo(day, QString(), BillOrderKind::ImmediatePay), 1);
    EXPECT_EQ(GetBillOrderNo(day, QString(), BillOrderKind::ImmediatePay), 2);
    EXPECT_EQ(GetBillOrderNo(day, QString(), BillOrderKind::Settlement), 1);
    EXPECT_EQ(GetBillOrderNo(QStringLiteral("2026-12-13"), QString(), BillOrderKind::ImmediatePay), 1);
    EXPECT_EQ(GetBillOrderNo(day, QStringLiteral("P'2"), BillOrderKind::ImmediatePay), 1);
    EXPECT_EQ(GetBillOrderNo(day, QString(), BillOrderKind::ImmediatePay), 3);
    EXPECT_EQ(orderNoRow(day, QString(), 1), QStringLiteral("3"));
    EXPECT_EQ(orderNoRow(day, QStringLiteral("P''2"), 1), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from BillOrderNo")), QStringLiteral("4"));
    // An empty last number counts as 0.
    exec(QStringLiteral("insert into BillOrderNo (BON_SysDate, BON_PointNo, BON_Type, BON_OrderNo) values ('2026-12-14', '', 0, NULL)"));
    EXPECT_EQ(GetBillOrderNo(QStringLiteral("2026-12-14"), QString(), 0), 1);
    EXPECT_TRUE(messages->messages.isEmpty());
}

TEST_F(BillNumbersTest, OrderNumbersStopAtTheLargestInsteadOfWrapping)
{
    exec(QStringLiteral("insert into BillOrderNo (BON_SysDate, BON_PointNo, BON_Type, BON_OrderNo) values ('2026-12-12', '', 0, 32766)"));
    EXPECT_EQ(GetBillOrderNo(QStringLiteral("2026-12-12"), QString(), 0), 32767);
    EXPECT_TRUE(errorLines().isEmpty());
    EXPECT_EQ(GetBillOrderNo(QStringLiteral("2026-12-12"), QString(), 0), 0);
    EXPECT_EQ(GetBillOrderNo(QStringLiteral("2026-12-12"), QString(), 0), 0);
    EXPECT_EQ(orderNoRow(QStringLiteral("2026-12-12"), QString(), 0), QStringLiteral("32767"));
    const QStringList lines = errorLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.first().contains(QStringLiteral("\tGetBillOrderNo Error:"))) << lines.first().toStdString();
    EXPECT_TRUE(lines.first().contains(QStringLiteral("32767")));
    // The other kind of the day still counts.
    EXPECT_EQ(GetBillOrderNo(QStringLiteral("2026-12-12"), QString(), 1), 1);
}

TEST_F(BillNumbersTest, PrintNumbersShowOneThenAdvanceAfterEachPrint)
{
    EXPECT_EQ(GetBillNo(QStringLiteral("B1")), 1);
    EXPECT_EQ(rowOf(QStringLiteral("select MB_No, MB_Date from MasterAndBillNo where MB_Type='B1'")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2026-12-12")}));
    EXPECT_EQ(GetBillNo(QStringLiteral("B1")), 1);
    EXPECT_EQ(ReadBillNo(QStringLiteral("B1")), 2);
    EXPECT_EQ(GetBillNo(QStringLiteral("B1")), 2);
    EXPECT_EQ(ReadBillNo(QStringLiteral("B1")), 3);

    // Advancing a bill that has no row makes it with 1 and answers 0.
    EXPECT_EQ(ReadBillNo(QStringLiteral("B'2")), 0);
    EXPECT_EQ(rowOf(QStringLiteral("select MB_No, MB_Date from MasterAndBillNo where MB_Type='B''2'")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2026-12-12")}));
    EXPECT_EQ(GetBillNo(QStringLiteral("B'2")), 1);

    // An empty print number counts as 0.
    exec(QStringLiteral("insert into MasterAndBillNo (MB_Type, MB_No, MB_Date) values ('B3', NULL, NULL)"));
    EXPECT_EQ(GetBillNo(QStringLiteral("B3")), 0);
    EXPECT_EQ(ReadBillNo(QStringLiteral("B3")), 1);
    EXPECT_EQ(GetBillNo(QStringLiteral("B3")), 1);

    // An empty bill id touches nothing.
    EXPECT_EQ(GetBillNo(QString()), 0);
    EXPECT_EQ(ReadBillNo(QString()), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MasterAndBillNo")), QStringLiteral("3"));
    EXPECT_TRUE(messages->messages.isEmpty());
}

TEST_F(BillNumbersTest, AFailedFirstInsertIsNotedAndStillShowsOne)
{
    // The business date and the look-up are read, the insert fails.
    sysset->acOkSys.injectGeneralFailure(1, 2);
    EXPECT_EQ(GetBillNo(QStringLiteral("B1")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MasterAndBillNo")), QStringLiteral("0"));
    const QStringList lines = errorLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().contains(QStringLiteral("\tGetBillNo Error:"))) << lines.first().toStdString();
    EXPECT_TRUE(messages->messages.isEmpty());

    // A look-up that cannot be opened answers 0.
    sysset->acOkSys.injectGeneralFailure();
    EXPECT_EQ(GetBillNo(sysset->acOkSys, QStringLiteral("B1"), QStringLiteral("2026-12-12")), 0);
}

TEST_F(BillNumbersTest, AFailedCounterWriteAnswersZeroAndLeavesTheCounter)
{
    const auto reset = [this] {
        exec(QStringLiteral("delete from BillOrderNo"));
        exec(QStringLiteral("delete from MasterAndBillNo"));
        exec(QStringLiteral("insert into BillOrderNo (BON_SysDate, BON_PointNo, BON_Type, BON_OrderNo) values ('2026-12-12', '', 1, 7)"));
        exec(QStringLiteral("insert into MasterAndBillNo (MB_Type, MB_No, MB_Date) values ('B1', 4, '2026-12-11')"));
    };
    const auto counters = [this] {
        return rowOf(QStringLiteral("select BON_SysDate, BON_PointNo, BON_Type, BON_OrderNo from BillOrderNo"))
               + rowOf(QStringLiteral("select MB_Type, MB_No, MB_Date from MasterAndBillNo"));
    };
    struct Draw
    {
        const char *what;
        std::function<int()> draw;
        int answer; // when nothing fails
    };
    const Draw draws[] = {
        {"next order number", [] { return int(GetBillOrderNo(QStringLiteral("2026-12-12"), QString(), 1)); }, 8},
        {"first order number", [] { return int(GetBillOrderNo(QStringLiteral("2026-12-12"), QString(), 0)); }, 1},
        {"advanced print number", [this] { return ReadBillNo(sysset->acOkSys, QStringLiteral("B1"), QStringLiteral("2026-12-12")); }, 5},
        {"first print number", [this] { return ReadBillNo(sysset->acOkSys, QStringLiteral("B2"), QStringLiteral("2026-12-12")); }, 0},
    };
    for (const Draw &d : draws) {
        int answer = -1;
        const int statements = expectUnchangedOnEveryFailure(reset, [&] { answer = d.draw(); }, counters);
        EXPECT_GE(statements, 2) << d.what;
        EXPECT_EQ(answer, d.answer) << d.what;
        // Each failed draw answered 0 and said the save failed.
        EXPECT_EQ(messages->messages.size(), statements) << d.what;
        for (const MessageRecorder::Message &m : std::as_const(messages->messages))
            EXPECT_EQ(m.text, QStringLiteral("数据保存失败,请检查网络连接是否正常"));
        messages->messages.clear();
    }
}

TEST_F(BillNumbersTest, TwoStationsDrawingAtOnceNeverGetTheSameNumber)
{
    exec(QStringLiteral("insert into MasterAndBillNo (MB_Type, MB_No, MB_Date) values ('B1', 1, '2026-12-12')"));
    const QString cs = connectionString();
    constexpr int perStation = 200;
    QList<int> orderNumbers[2];
    QList<int> printNumbers[2];
    QList<QThread *> stations;
    for (int s = 0; s < 2; ++s) {
        stations << QThread::create([&, s] {
            db::Connection own;
            if (!own.open(cs))
                return;
            for (int i = 0; i < perStation; ++i) {
                orderNumbers[s] << GetBillOrderNo(own, QStringLiteral("2026-12-12"), QString(), BillOrderKind::Settlement);
                printNumbers[s] << ReadBillNo(own, QStringLiteral("B1"), QStringLiteral("2026-12-12"));
            }
        });
    }
    for (QThread *station : stations)
        station->start();
    for (QThread *station : stations) {
        station->wait();
        delete station;
    }
    for (QList<int> *numbers : {orderNumbers, printNumbers}) {
        QSet<int> seen;
        for (int s = 0; s < 2; ++s) {
            ASSERT_EQ(numbers[s].size(), perStation);
            for (int n : std::as_const(numbers[s])) {
                EXPECT_GT(n, 0);
                EXPECT_FALSE(seen.contains(n)) << "drawn twice: " << n;
                seen.insert(n);
            }
        }
        EXPECT_EQ(seen.size(), 2 * perStation);
    }
    EXPECT_EQ(orderNoRow(QStringLiteral("2026-12-12"), QString(), 0), QString::number(2 * perStation));
    EXPECT_EQ(scalar(QStringLiteral("select MB_No from MasterAndBillNo where MB_Type='B1'")), QString::number(1 + 2 * perStation));
}
