// Reservation performance by staff group: the eight groups, the hostesses' tables, the ticket
// plan, the lists behind a click and the three printouts of the history twin.
#include "ReservationFixture.h"

#include "controls/GroupedGrid.h"
#include "controls/MaskDate.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "core/ReportVariables.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"
#include "statistics/frmQueryCurBuMenReserveSum.h"
#include "statistics/frmQueryHisBuMenReserveSum.h"
#include "support/RecordingReportEngine.h"

#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <memory>
#include <utility>

namespace {

class GroupReserveTest : public ReservationFixture
{
protected:
    void SetUp() override
    {
        ReservationFixture::SetUp();
        room(QStringLiteral("B01"), 1, /*countSales*/ 0);
        department(QStringLiteral("02"), QStringLiteral("公关部"), 1);
        department(QStringLiteral("0201"), QStringLiteral("公关一组"), 2);
        department(QStringLiteral("0202"), QStringLiteral("模特组"), 2);
        department(QStringLiteral("03"), QStringLiteral("前厅部"), 1);
        staff(QStringLiteral("DJ"), QStringLiteral("DJ甲"), QStringLiteral("03"), 1);
        staff(QStringLiteral("ZJ"), QStringLiteral("总监乙"), QStringLiteral("03"), 4);
        staff(QStringLiteral("JL"), QStringLiteral("经理丙"), QStringLiteral("03"), 3);
        staff(QStringLiteral("GS"), QStringLiteral("前台丁"), QStringLiteral("03"), 0);
        staff(QStringLiteral("QT"), QStringLiteral("保安戊"), QStringLiteral("03"), 5, QStringLiteral("保安"));
        staff(QStringLiteral("MO"), QStringLiteral("模特己"), QStringLiteral("0202"), 2, QStringLiteral("模特"));
        staff(QStringLiteral("GG"), QStringLiteral("公关庚"), QStringLiteral("0201"), 2, QStringLiteral("公关"));
        exec(QStringLiteral("Update RS_DangAn Set GGTMP_ID=1 Where DA_ID='MO'"));
        exec(QStringLiteral("Update RS_DangAn Set GGTMP_ID=2 Where DA_ID='GG'"));
        exec(QStringLiteral("Insert Into GongGuanTicketMoneyPlan (GGTMP_ID, GGTMP_Name) Values (1, N'模特方案'), (2, N'公关''方案')"));
    }

    void reserved(const QString &id, const QString &clerk, double amount, const QString &credited = {})
    {
        Bill b;
        b.id = id;
        b.clerkNo = clerk;
        b.clerkName = clerk;
        b.ticheng = amount;
        b.rewardNo = credited;
        bill(b);
    }

    static QStringList summary(GroupReserveWindow &window)
    {
        window.runQuery();
        return linesOf(window.section(GroupReserveWindow::summarySection())->dataset(),
                       {QStringLiteral("FenLeiName"), QStringLiteral("BM_Name"), QStringLiteral("RC"), QStringLiteral("JE"),
                        QStringLiteral("TP_1C"), QStringLiteral("TP_2C"), QStringLiteral("TP_C"), QStringLiteral("TP_E")});
    }

    // The layouts 00013 to 00015 as the demo stores them.
    void storeDemoLayouts()
    {
        QFile designs(QStringLiteral(DEMO_DIR "/report-designs.sql"));
        ASSERT_TRUE(designs.open(QIODevice::ReadOnly));
        const QString script = QString::fromUtf8(designs.readAll());
        static const QRegularExpression insert(QStringLiteral("insert into Sys_ReportDesign [^\\n]*'0001[345]'.*?\\n'\\);"),
                                               QRegularExpression::DotMatchesEverythingOption);
        int layouts = 0;
        for (auto match = insert.globalMatch(script); match.hasNext(); ++layouts)
            exec(match.next().captured(0));
        ASSERT_EQ(layouts, 3);
    }

    static void clickRow(GroupReserveWindow &window, const QString &name)
    {
        ReservationFixture::clickRow(window.section(GroupReserveWindow::summarySection())->groupedGrid(), name);
    }
};

TEST_F(GroupReserveTest, WithoutBillsEveryFixedGroupAndHostessDepartmentStands)
{
    TfrmQueryHisBuMenReserveSum window;
    EXPECT_EQ(summary(window),
              (QStringList{QStringLiteral("FenLeiName=0DJ部 BM_Name=DJ部 RC= JE= TP_1C=0 TP_2C=0 TP_C=0 TP_E=0"),
                           QStringLiteral("FenLeiName=1公司总监 BM_Name=公司总监 RC= JE= TP_1C=0 TP_2C=0 TP_C=0 TP_E=0"),
                           QStringLiteral("FenLeiName=2业务经理 BM_Name=业务经理 RC= JE= TP_1C=0 TP_2C=0 TP_C=0 TP_E=0"),
                           QStringLiteral("FenLeiName=3模特部 BM_Name=模特组 RC=0 JE=0 TP_1C=0 TP_2C=0 TP_C=0 TP_E=0"),
                           QStringLiteral("FenLeiName=4公关部 BM_Name=公关一组 RC=0 JE=0 TP_1C=0 TP_2C=0 TP_C=0 TP_E=0"),
                           QStringLiteral("FenLeiName=5公司 BM_Name=公司 RC= JE= TP_1C=0 TP_2C=0 TP_C=0 TP_E=0"),
                           QStringLiteral("FenLeiName=7散客 BM_Name=散客 RC= JE= TP_1C=0 TP_2C=0 TP_C=0 TP_E=0")}));
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(GroupReserveTest, HostessTablesCountFirstAndLaterTablesWithMoney)
{
    reserved(QStringLiteral("T1"), QStringLiteral("JL"), 100);
    ticket(QStringLiteral("T1"), QStringLiteral("MO"), 200, 1);
    ticket(QStringLiteral("T1"), QStringLiteral("MO"), 0, 2);
    ticket(QStringLiteral("T1"), QStringLiteral("MO"), 300, 3, /*left*/ 2);
    ticket(QStringLiteral("T1"), QStringLiteral("MO"), 900, 1, 1, /*cancelled*/ 1);
    TfrmQueryHisBuMenReserveSum window;
    window.runQuery();
    db::Dataset &rows = window.section(GroupReserveWindow::summarySection())->dataset();
    ASSERT_TRUE(rows.locate(QStringLiteral("FenLei"), 3));
    QStringList values;
    for (const char *field : {"TP_1C", "TP_2C", "TP_C", "TP_1E", "TP_2E", "TP_E"})
        values << QString::number(rows.fieldByName(QString::fromLatin1(field)).asFloat());
    EXPECT_EQ(values.join(u' '), QStringLiteral("1 1 2 200 300 500"));

    // The model department's row lists its stage records, the manager's group none.
    clickRow(window, QStringLiteral("模特组"));
    EXPECT_EQ(window.clickedLevel(), 1);
    EXPECT_EQ(window.section(GroupReserveWindow::ticketSection())->dataset().recordCount(), 3);
    clickRow(window, QStringLiteral("业务经理"));
    EXPECT_EQ(window.section(GroupReserveWindow::ticketSection())->dataset().recordCount(), 0);
    EXPECT_EQ(window.section(GroupReserveWindow::billSection())->dataset().recordCount(), 1);
}

TEST_F(GroupReserveTest, ADjBillCreditedToAModelCountsInBothButListsUnderTheModel)
{
    reserved(QStringLiteral("D1"), QStringLiteral("DJ"), 400, QStringLiteral("MO"));
    reserved(QStringLiteral("D2"), QStringLiteral("DJ"), 100);
    Bill notCounted;
    notCounted.id = QStringLiteral("D3");
    notCounted.clerkNo = QStringLiteral("DJ");
    notCounted.ticheng = 50;
    notCounted.room = QStringLiteral("B01");
    bill(notCounted);
    TfrmQueryHisBuMenReserveSum window;
    const QStringList rows = summary(window);
    EXPECT_EQ(rows.first(), QStringLiteral("FenLeiName=0DJ部 BM_Name=DJ部 RC=2 JE=550 TP_1C=0 TP_2C=0 TP_C=0 TP_E=0"));
    EXPECT_EQ(rows.at(3), QStringLiteral("FenLeiName=3模特部 BM_Name=模特组 RC=1 JE=400 TP_1C=0 TP_2C=0 TP_C=0 TP_E=0"));

    clickRow(window, QStringLiteral("DJ部"));
    EXPECT_EQ(linesOf(window.section(GroupReserveWindow::billSection())->dataset(), {QStringLiteral("RoomNo"), QStringLiteral("JinE")}),
              (QStringList{QStringLiteral("RoomNo=V01 JinE=100"), QStringLiteral("RoomNo=B01 JinE=50")}));
    clickRow(window, QStringLiteral("模特组"));
    EXPECT_EQ(linesOf(window.section(GroupReserveWindow::billSection())->dataset(),
                      {QStringLiteral("ReserveClerk"), QStringLiteral("JinE")}),
              QStringList{QStringLiteral("ReserveClerk=MO/模特己 JinE=400")});
}

TEST_F(GroupReserveTest, TicketPlanLimitsTheHostessGroupsOfTheSummary)
{
    reserved(QStringLiteral("P1"), QStringLiteral("JL"), 300, QStringLiteral("MO"));
    reserved(QStringLiteral("P2"), QStringLiteral("JL"), 200, QStringLiteral("GG"));
    ticket(QStringLiteral("P2"), QStringLiteral("GG"), 100);
    TfrmQueryHisBuMenReserveSum window;
    ASSERT_EQ(window.filterBar()->choices(GroupReserveWindow::planFilter()).size(), 3);
    window.filterBar()->setIndex(GroupReserveWindow::planFilter(), 1); // 模特方案
    const QStringList rows = summary(window);
    EXPECT_EQ(rows.at(3), QStringLiteral("FenLeiName=3模特部 BM_Name=模特组 RC=1 JE=300 TP_1C=0 TP_2C=0 TP_C=0 TP_E=0"));
    EXPECT_EQ(rows.at(4), QStringLiteral("FenLeiName=4公关部 BM_Name=公关一组 RC=0 JE=0 TP_1C=0 TP_2C=0 TP_C=0 TP_E=0"));
    window.filterBar()->setIndex(GroupReserveWindow::planFilter(), 2); // a plan name with a quote
    EXPECT_EQ(summary(window).at(4), QStringLiteral("FenLeiName=4公关部 BM_Name=公关一组 RC=1 JE=200 TP_1C=1 TP_2C=0 TP_C=1 TP_E=100"));
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(GroupReserveTest, HostessNamesKeepThePartThereIsWhenTheCodeOrStageNameIsMissing)
{
    // The model has no stage name and, for the closed days, no staff code; the PR hostess has both.
    exec(QStringLiteral("Update RS_DangAn Set DA_YuanGongBianHao=Null Where DA_ID='MO'"));
    exec(QStringLiteral("Update RS_DangAn Set DA_YiMing=N'小庚' Where DA_ID='GG'"));
    for (const char *table : {"Master", "His_Master"}) {
        for (const auto &[id, hostess] : {std::pair{"1", "MO"}, std::pair{"2", "GG"}}) {
            Bill b;
            b.table = QString::fromLatin1(table);
            b.id = b.table.left(1) + QString::fromLatin1(id);
            b.clerkNo = QStringLiteral("JL");
            b.ticheng = 100;
            b.rewardNo = QString::fromLatin1(hostess);
            bill(b);
            ticket(b.id, b.rewardNo, 50);
        }
    }
    struct Case
    {
        std::unique_ptr<GroupReserveWindow> window;
        QString model, publicRelations;
    };
    Case cases[] = {{std::make_unique<TfrmQueryCurBuMenReserveSum>(), QStringLiteral("模特己/"), QStringLiteral("公关庚/小庚")},
                    {std::make_unique<TfrmQueryHisBuMenReserveSum>(), QStringLiteral("/模特己"), QStringLiteral("GG/公关庚")}};
    for (Case &c : cases) {
        GroupReserveWindow &window = *c.window;
        SCOPED_TRACE(window.windowTitle().toStdString());
        ASSERT_TRUE(window.runQuery());
        const std::pair<QString, QString> rows[] = {{QStringLiteral("模特组"), c.model}, {QStringLiteral("公关一组"), c.publicRelations}};
        for (const auto &[department, name] : rows) {
            clickRow(window, department);
            EXPECT_EQ(linesOf(window.section(GroupReserveWindow::billSection())->dataset(), {QStringLiteral("ReserveClerk")}),
                      QStringList{QStringLiteral("ReserveClerk=") + name});
            EXPECT_EQ(linesOf(window.section(GroupReserveWindow::ticketSection())->dataset(), {QStringLiteral("GGMTName")}),
                      QStringList{QStringLiteral("GGMTName=") + name});
        }
    }
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
}

TEST_F(GroupReserveTest, PrintoutsReadTheirRowsWithTheWindowsVariables)
{
    storeDemoLayouts();
    reserved(QStringLiteral("R1"), QStringLiteral("JL"), 300, QStringLiteral("MO"));
    reserved(QStringLiteral("R2"), QStringLiteral("JL"), 120);
    ticket(QStringLiteral("R1"), QStringLiteral("MO"), 200);
    RecordingEngine *engine = installRecordingEngine(*sysset, m_dir.path());
    TfrmQueryHisBuMenReserveSum window;
    window.button(QStringLiteral("&P.打印业绩明细"))->click();
    EXPECT_TRUE(engine->outputs.isEmpty()) << "no detail printout before a query";
    // The summary printout queries first when the window has not.
    window.button(QStringLiteral("&Z.打印汇总"))->click();
    ASSERT_EQ(engine->outputs.size(), 1);
    EXPECT_TRUE(engine->outputs.last().texts.contains(QStringLiteral("分组: 2业务经理")))
        << engine->outputs.last().texts.join(u'|').toStdString();
    EXPECT_EQ(window.section(GroupReserveWindow::summarySection())->dataset().recordCount(), 7);

    // The variables name what the printed rows were read for: the amount mode of the query.
    window.filterBar()->setIndex(GroupReserveWindow::amountFilter(), 0); // 消费
    window.runQuery();
    clickRow(window, QStringLiteral("模特组"));
    window.button(QStringLiteral("&P.打印业绩明细"))->click();
    ASSERT_EQ(engine->outputs.size(), 2);
    const ReportVariables &variables = engine->variables();
    EXPECT_EQ(variables.value(QStringLiteral("rmGroupLevel")).toInt(), 1);
    EXPECT_EQ(variables.value(QStringLiteral("rmFenLei")).toInt(), 3);
    EXPECT_EQ(variables.value(QStringLiteral("rmBuMenNo")).toString(), QStringLiteral("0202"));
    EXPECT_EQ(variables.value(QStringLiteral("rmRoomType")).toInt(), -1);
    EXPECT_EQ(variables.value(QStringLiteral("rmJinEMode")).toInt(), 0);
    EXPECT_EQ(variables.value(QStringLiteral("rmBeginDate")).toString(), QStringLiteral("2026-12-01"));
    EXPECT_TRUE(engine->outputs.last().texts.contains(QStringLiteral("订房人: MO/模特己")))
        << engine->outputs.last().texts.join(u'|').toStdString();

    window.button(QStringLiteral("&T.打印台票明细"))->click();
    ASSERT_EQ(engine->outputs.size(), 3);
    EXPECT_TRUE(engine->outputs.last().texts.contains(QStringLiteral("公关/模特: MO/模特己")))
        << engine->outputs.last().texts.join(u'|').toStdString();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
}

TEST_F(GroupReserveTest, PrintoutsShowTheWindowsRowsAndTotalsInEveryAmountMode)
{
    storeDemoLayouts();
    // Each bill's consumption, performance and takings (paid less not-summed) differ.
    const struct
    {
        const char *id, *clerk, *credited;
        double food, ticheng, payed, noSum;
        int continued;
    } bills[] = {
        {"B1", "JL", "", 500, 300, 420, 20, 0},   {"B2", "JL", "MO", 800, 600, 700, 0, 0},
        {"B3", "JL", "", 60, 45, 50, 0, 1},       {"B4", "DJ", "", 200, 150, 180, 0, 0},
        {"B5", "QT", "", 77.5, 66.25, 70, 0, 0},  {"B6", "", "", 90, 0, 95, 5, 0},
        {"B7", "ZJ", "GG", 1000, 880, 900, 100, 0},
    };
    for (const auto &b : bills) {
        Bill row;
        row.id = QString::fromLatin1(b.id);
        row.clerkNo = QString::fromLatin1(b.clerk);
        row.clerkName = row.clerkNo;
        row.reserved = row.clerkNo.isEmpty() ? 0 : 1;
        row.rewardNo = QString::fromLatin1(b.credited);
        row.food = b.food;
        row.ticheng = b.ticheng;
        row.payed = b.payed;
        row.noSum = b.noSum;
        row.continued = b.continued;
        bill(row);
    }
    ticket(QStringLiteral("B2"), QStringLiteral("MO"), 200, 1);
    ticket(QStringLiteral("B2"), QStringLiteral("MO"), 300, 2);
    ticket(QStringLiteral("B7"), QStringLiteral("GG"), 150, 1);
    RecordingEngine *engine = installRecordingEngine(*sysset, m_dir.path());
    TfrmQueryHisBuMenReserveSum window;

    // What a grouped printout must show of a list: each group's caption, its rows' cells, the
    // group's sums and the grand sums, as the window's grid holds them.
    const auto shown = [&window](const QString &sectionName, const QString &groupCaption, const QString &groupTotal,
                                 const QStringList &cells) {
        QuerySectionView *view = window.section(sectionName);
        db::Dataset &rows = view->dataset();
        const controls::GroupedRows &groups = view->groupedGrid()->groups();
        const auto text = [](const QVariant &value, bool money) {
            if (value.isNull())
                return QString();
            return money ? QLocale(QLocale::English).toString(value.toDouble(), 'f', 2) : QString::number(value.toDouble());
        };
        const auto sums = [&](const QList<double> &values) {
            QStringList out;
            int next = 0;
            for (const QString &cell : cells) {
                if (cell.startsWith(u'#') || cell.startsWith(u'$'))
                    out << text(values.at(next++), cell.startsWith(u'$'));
            }
            return out;
        };
        QStringList out;
        for (const controls::RowGroup &group : groups.groups()) {
            out << groupCaption + QStringLiteral(": ") + group.value;
            for (int row : group.rows) {
                rows.setCurrentIndex(row);
                for (const QString &cell : cells) {
                    const bool number = cell.startsWith(u'#') || cell.startsWith(u'$');
                    const QVariant value = rows.fieldByName(number ? cell.mid(1) : cell).value();
                    out << (number ? text(value, cell.startsWith(u'$')) : value.toString());
                }
            }
            out << groupTotal << sums(group.sums);
        }
        return out << QStringLiteral("合计") << sums(groups.grandSums());
    };
    // The printed texts from the first group's caption to the grand sums (the word "合计" and
    // the sums after it).
    const auto body = [&engine](const QStringList &expected) {
        const QStringList texts = engine->outputs.last().texts;
        const int from = int(texts.indexOf(expected.first()));
        const int total = int(texts.lastIndexOf(QStringLiteral("合计")));
        const int cellsAfterTotal = int(expected.size() - expected.lastIndexOf(QStringLiteral("合计")) - 1);
        return (from < 0 || total < from ? texts : texts.mid(from, total - from + 1 + cellsAfterTotal)).join(u'|').toStdString();
    };

    const QStringList summaryCells{QStringLiteral("BM_Name"), QStringLiteral("#RC"), QStringLiteral("$JE"), QStringLiteral("#TP_1C"),
                                   QStringLiteral("#TP_2C"), QStringLiteral("#TP_C")};
    const QStringList billCells{QStringLiteral("RiQi"), QStringLiteral("RoomNo"), QStringLiteral("#RC"), QStringLiteral("$JinE")};
    const QStringList ticketCells{QStringLiteral("BM_Name"), QStringLiteral("RiQi"), QStringLiteral("R_No"),
                                  QStringLiteral("MT_GongGuanLeaderName"), QStringLiteral("#TP_1_C"), QStringLiteral("#TP_2_C"),
                                  QStringLiteral("#TP_C")};
    // The managers' group: B1 and the continued B3 (the credited B2 counts under the model).
    const QString managers[] = {QStringLiteral("560.00"), QStringLiteral("345.00"), QStringLiteral("450.00")};
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        window.filterBar()->setIndex(GroupReserveWindow::amountFilter(), mode); // 消费, 业绩, 实收
        ASSERT_TRUE(window.runQuery());

        window.button(QStringLiteral("&Z.打印汇总"))->click();
        const QStringList summary = shown(GroupReserveWindow::summarySection(), QStringLiteral("分组"), QStringLiteral("小计"), summaryCells);
        EXPECT_EQ(body(summary), summary.join(u'|').toStdString());

        clickRow(window, QStringLiteral("业务经理"));
        window.button(QStringLiteral("&P.打印业绩明细"))->click();
        const QStringList managerBills = shown(GroupReserveWindow::billSection(), QStringLiteral("订房人"), QStringLiteral("订房人小计"), billCells);
        EXPECT_EQ(body(managerBills), managerBills.join(u'|').toStdString());
        EXPECT_EQ(managerBills.last(), managers[mode]);

        clickRow(window, QStringLiteral("模特组"));
        window.button(QStringLiteral("&P.打印业绩明细"))->click();
        const QStringList modelBills = shown(GroupReserveWindow::billSection(), QStringLiteral("订房人"), QStringLiteral("订房人小计"), billCells);
        EXPECT_EQ(body(modelBills), modelBills.join(u'|').toStdString());
        window.button(QStringLiteral("&T.打印台票明细"))->click();
        const QStringList tickets = shown(GroupReserveWindow::ticketSection(), QStringLiteral("公关/模特"), QStringLiteral("小计"), ticketCells);
        EXPECT_EQ(body(tickets), tickets.join(u'|').toStdString());
        EXPECT_EQ(tickets.mid(tickets.size() - 4), (QStringList{QStringLiteral("合计"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")}));
    }
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
}

TEST_F(GroupReserveTest, PrintoutsNameTheRangeTheirRowsWereReadForAndStopOnARefusedDate)
{
    storeDemoLayouts();
    reserved(QStringLiteral("R1"), QStringLiteral("JL"), 300, QStringLiteral("MO"));
    ticket(QStringLiteral("R1"), QStringLiteral("MO"), 200);
    RecordingEngine *engine = installRecordingEngine(*sysset, m_dir.path());
    TfrmQueryHisBuMenReserveSum window;
    ASSERT_TRUE(window.runQuery()); // 2026-12-01 to 2026-12-12
    clickRow(window, QStringLiteral("模特组"));
    // Boxes changed since the query: each printout still names the range of its rows.
    window.filterBar()->setDates(GroupReserveWindow::dateFilter(), QDate(2026, 11, 20), QDate(2026, 12, 13));
    for (const char *caption : {"&Z.打印汇总", "&P.打印业绩明细", "&T.打印台票明细"}) {
        SCOPED_TRACE(caption);
        const qsizetype before = engine->outputs.size();
        window.button(QString::fromUtf8(caption))->click();
        ASSERT_EQ(engine->outputs.size(), before + 1);
        EXPECT_EQ(engine->variables().value(QStringLiteral("rmBeginDate")).toString(), QStringLiteral("2026-12-01"));
        EXPECT_EQ(engine->variables().value(QStringLiteral("rmEndDate")).toString(), QStringLiteral("2026-12-12"));
        EXPECT_TRUE(engine->outputs.last().texts.join(u'|').contains(QStringLiteral("2026-12-01 至 2026-12-12")))
            << engine->outputs.last().texts.join(u'|').toStdString();
    }
    EXPECT_EQ(window.section(GroupReserveWindow::ticketSection())->dataset().recordCount(), 1) << "the lists of the range read";

    // A date the box refuses stops every printout with the box's message.
    TMaskDate *end = window.filterBar()->endDateBox(GroupReserveWindow::dateFilter());
    end->selectAll();
    QTest::keyClicks(end, QStringLiteral("20261131"));
    const qsizetype printed = engine->outputs.size();
    for (const char *caption : {"&Z.打印汇总", "&P.打印业绩明细", "&T.打印台票明细"}) {
        SCOPED_TRACE(caption);
        messages->messages.clear();
        window.button(QString::fromUtf8(caption))->click();
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("“结束日期”不是正确的日期!")});
        EXPECT_EQ(engine->outputs.size(), printed);
    }
}

TEST_F(GroupReserveTest, TheTicketPrintoutGroupsEachHostessOnceAsTheWindowDoes)
{
    storeDemoLayouts();
    staff(QStringLiteral("MX"), QStringLiteral("模特辛"), QStringLiteral("0202"), 2, QStringLiteral("模特"));
    // The two models' tables alternate from day to day.
    const char *hostesses[] = {"MO", "MX", "MO", "MX", "MO"};
    for (int day = 0; day < 5; ++day) {
        Bill b;
        b.id = QStringLiteral("T%1").arg(day);
        b.date = QDate(2026, 12, 1 + day).toString(Qt::ISODate);
        b.clerkNo = b.clerkName = QStringLiteral("JL");
        b.ticheng = 100;
        bill(b);
        ticket(b.id, QString::fromLatin1(hostesses[day]), 100, 1 + day % 2, 1, 0, b.date);
    }
    RecordingEngine *engine = installRecordingEngine(*sysset, m_dir.path());
    TfrmQueryHisBuMenReserveSum window;
    ASSERT_TRUE(window.runQuery());
    clickRow(window, QStringLiteral("模特组"));
    window.button(QStringLiteral("&T.打印台票明细"))->click();
    ASSERT_EQ(engine->outputs.size(), 1);

    // The window's groups with their sums of 一台, 二台 and 合计, and the printout's.
    QStringList shown;
    for (const controls::RowGroup &group : window.section(GroupReserveWindow::ticketSection())->groupedGrid()->groups().groups())
        shown << QStringLiteral("公关/模特: ") + group.value + u' ' + QString::number(group.sums.value(0)) + u'/'
                     + QString::number(group.sums.value(1)) + u'/' + QString::number(group.sums.value(2));
    const QStringList texts = engine->outputs.last().texts;
    QStringList printed;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (texts[i].startsWith(QStringLiteral("公关/模特: ")))
            printed << texts[i];
        else if (texts[i] == QStringLiteral("小计") && !printed.isEmpty() && i + 3 < texts.size())
            printed.last() += u' ' + texts[i + 1] + u'/' + texts[i + 2] + u'/' + texts[i + 3];
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("公关/模特: MO/模特己 3/0/3"), QStringLiteral("公关/模特: MX/模特辛 0/2/2")}));
    EXPECT_EQ(printed, shown) << texts.join(u'|').toStdString();
}

TEST_F(GroupReserveTest, AmountsShowWholeInEveryAmountMode)
{
    const struct
    {
        const char *id, *clerk, *amount;
    } bills[] = {{"A1", "JL", "3451696.1"}, {"A2", "JL", "98765432.15"}, {"A3", "DJ", "2525412.5"}};
    for (const auto &b : bills) {
        Bill row;
        row.id = QString::fromLatin1(b.id);
        row.clerkNo = row.clerkName = QString::fromLatin1(b.clerk);
        bill(row);
        exec(QStringLiteral("Update His_Master Set MT_FoodMoney=%1,MT_TiChengJinE=%1,MT_PayedMoney=%1 Where MT_ID=%2")
                 .arg(QLatin1String(b.amount), db::sqlQuote(row.id)));
    }
    TfrmQueryHisBuMenReserveSum window;
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        window.filterBar()->setIndex(GroupReserveWindow::amountFilter(), mode);
        ASSERT_TRUE(window.runQuery());
        clickRow(window, QStringLiteral("业务经理"));
        for (const QString &name : {GroupReserveWindow::summarySection(), GroupReserveWindow::billSection()}) {
            controls::GroupedGrid *grid = window.section(name)->groupedGrid();
            const int amount = grid->columnCount() - (name == GroupReserveWindow::summarySection() ? 4 : 1);
            QStringList texts;
            for (QTreeWidgetItemIterator it(grid); *it; ++it) {
                const QString text = (*it)->text(amount);
                texts << text;
                const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
                EXPECT_LE(QFontMetrics((*it)->font(amount)).horizontalAdvance(text) + margin, grid->columnWidth(amount))
                    << name.toStdString() << " " << text.toStdString();
            }
            // A row's money with its cents, the group rows and the footer whole.
            if (name == GroupReserveWindow::summarySection())
                EXPECT_TRUE(texts.contains(QStringLiteral("102217128.25")) && texts.contains(QStringLiteral("102217128")))
                    << texts.join(u'|').toStdString();
            else {
                texts.sort();
                EXPECT_EQ(texts, (QStringList{QStringLiteral("102217128"), QStringLiteral("102217128"), QStringLiteral("3451696.10"),
                                              QStringLiteral("98765432.15")}));
            }
        }
    }
}

TEST_F(GroupReserveTest, CurrentDayCountsEveryBillInUse)
{
    for (const char *state : {"I", "S", "L", "O", "R"}) {
        Bill b;
        b.table = QStringLiteral("Master");
        b.id = QStringLiteral("C") + QString::fromLatin1(state);
        b.state = QString::fromLatin1(state);
        b.clerkNo = QStringLiteral("ZJ");
        b.food = 10;
        bill(b);
    }
    TfrmQueryCurBuMenReserveSum window;
    EXPECT_EQ(summary(window).at(1), QStringLiteral("FenLeiName=1公司总监 BM_Name=公司总监 RC=4 JE=40 TP_1C=0 TP_2C=0 TP_C=0 TP_E=0"));
}

} // namespace
