// Sections whose rows are reshaped from the result, a memo following a row, and a step emptied
// when an earlier quiet step stops the steps.
#include "controls/QuerySectionView.h"
#include "controls/QueryWindow.h"
#include "core/TSysset.h"
#include "support/DatabaseFixture.h"
#include "support/MessageRecorder.h"

#include <QPlainTextEdit>
#include <memory>

namespace {

using namespace controls;

class QuerySectionShapesTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        sysset = std::make_unique<TSysset>();
        ASSERT_TRUE(sysset->acOkSys.open(connectionString()));
        exec(QStringLiteral("Insert Into Ok_SysPara (SP_Name, SP_Value) Values (N'系统日期', '2026-03-09')"));
        exec(QStringLiteral("Insert Into TS_AskSong (TAS_SongName, TAS_Singer, TAS_Date) Values ('A', 'x', '2026-03-01'), ('B', 'y', '2026-03-02')"));
    }

    // One row per field of the result's first row: (Name, Value).
    static db::ResultSet transposed(const db::ResultSet &result)
    {
        db::ResultSet rows;
        rows.hasColumns = true;
        rows.fields = {db::FieldDef{QStringLiteral("Name"), db::FieldType::String, 0},
                       db::FieldDef{QStringLiteral("Value"), db::FieldType::Integer, 0}};
        for (int c = 0; c < result.columnCount(); ++c) {
            const QByteArray name = result.fields[c].name.toUtf8();
            rows.values.pushText(name.constData(), name.size());
            rows.values.pushInteger(result.rowCount() > 0 ? result.at(0, c).toLongLong() : 0);
        }
        return rows;
    }

    std::unique_ptr<TSysset> sysset;
    MessageRecorder messages;
};

TEST_F(QuerySectionShapesTest, ReshapedRowsAreShownAndAFailureFollowsTheStepsRule)
{
    QString table = QStringLiteral("TS_AskSong");
    QueryWindowDescription d;
    d.title = QStringLiteral("形状");
    for (const QuerySection::Failure failure : {QuerySection::Failure::Quiet, QuerySection::Failure::Direct}) {
        QuerySection s = QuerySection::grid(failure == QuerySection::Failure::Quiet ? QStringLiteral("quiet") : QStringLiteral("direct"), {},
                                            [&table](const QueryStepInput &) { return QStringLiteral("Select Count(*) N, Max(TAS_ID) M From ") + table; },
                                            QueryColumns::fromDeclared({GridColumn(QStringLiteral("Name")), GridColumn(QStringLiteral("Value"))}));
        s.failure = failure;
        s.reshape = transposed;
        d.sections << s;
    }
    QueryWindow window(d);
    ASSERT_TRUE(window.runQuery());
    for (const char *name : {"quiet", "direct"}) {
        db::Dataset &rows = window.section(QLatin1String(name))->dataset();
        ASSERT_EQ(rows.recordCount(), 2) << name;
        EXPECT_EQ(rows.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("N"));
        EXPECT_EQ(rows.fieldByName(QStringLiteral("Value")).asInteger(), 2);
    }

    // The quiet step fails without a word and stops the direct one, which keeps its rows.
    table = QStringLiteral("NoSuchTable");
    EXPECT_FALSE(window.runQuery());
    EXPECT_FALSE(window.section(QStringLiteral("quiet"))->dataset().isActive());
    EXPECT_EQ(window.section(QStringLiteral("direct"))->dataset().recordCount(), 2);
    EXPECT_TRUE(messages.texts().isEmpty());

    // Run alone, the direct step reports its failure and is emptied.
    window.section(QStringLiteral("direct"))->run({window.filterValues(), window.context(), nullptr});
    EXPECT_FALSE(window.section(QStringLiteral("direct"))->dataset().isActive());
    EXPECT_EQ(messages.texts().size(), 1);
}

TEST_F(QuerySectionShapesTest, AMemoFollowsItsRowAndAStoppedStepIsEmptiedWhenItAsksToBe)
{
    QString table = QStringLiteral("TS_AskSong");
    QueryWindowDescription d;
    d.title = QStringLiteral("备注");
    QuerySection list = QuerySection::grid(QStringLiteral("list"), {},
                                           [&table](const QueryStepInput &) { return QStringLiteral("Select * From ") + table + QStringLiteral(" Order By TAS_ID"); },
                                           QueryColumns::fromDeclared({GridColumn(QStringLiteral("TAS_SongName"))}));
    list.failure = QuerySection::Failure::Quiet;
    QuerySection after = QuerySection::grid(QStringLiteral("after"), {}, [](const QueryStepInput &) { return QStringLiteral("Select 1 X"); },
                                            QueryColumns::fromDeclared({GridColumn(QStringLiteral("X"))}));
    QuerySection kept = after;
    kept.name = QStringLiteral("kept");
    after.emptiedWhenStopped = true;
    d.sections = {list, QuerySection::memo(QStringLiteral("memo"), QStringLiteral("歌手"), QStringLiteral("list"), QStringLiteral("TAS_Singer")),
                  after, kept};
    QueryWindow window(d);
    QPlainTextEdit *memo = window.section(QStringLiteral("memo"))->memo();
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("x"));
    window.section(QStringLiteral("list"))->dataset().next();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("y"));
    EXPECT_TRUE(memo->isReadOnly());

    table = QStringLiteral("NoSuchTable");
    EXPECT_FALSE(window.runQuery());
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_FALSE(window.section(QStringLiteral("after"))->dataset().isActive());
    EXPECT_EQ(window.section(QStringLiteral("kept"))->dataset().recordCount(), 1);
    EXPECT_TRUE(messages.texts().isEmpty());
}

} // namespace
