// The detail grid that follows a master row, and alternating row colours.
#include "controls/AlternatingRows.h"
#include "controls/QueryDetailGrid.h"
#include "controls/ResultGrid.h"
#include "db/SqlQuote.h"
#include "support/DatabaseFixture.h"
#include "support/MessageRecorder.h"

#include <QTableView>

namespace {

class QueryDetailGridTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        connection.executeNative(QStringLiteral("CREATE TABLE Bills (B_ID text, B_Room text)"));
        connection.executeNative(QStringLiteral("CREATE TABLE Lines (B_ID text, L_Name text, L_Time text)"));
        connection.executeNative(QStringLiteral("INSERT INTO Bills VALUES ('A', 'V01'), ('B', 'V02'), ('C', 'V03')"));
        connection.executeNative(QStringLiteral(
            "INSERT INTO Lines VALUES ('A', 'a2', '22:00'), ('A', 'a1', '21:00'), ('B', 'b1', '20:00')"));
        master = std::make_unique<db::Dataset>(&connection);
        controls::QueryDetailDescription description;
        description.title = QStringLiteral("明细");
        description.statement = [this](const db::Dataset &bills) {
            ++statements;
            return QStringLiteral("Select L_Name From Lines Where B_ID=%1 Order By L_Time")
                .arg(db::sqlQuote(bills.fieldByName(QStringLiteral("B_ID")).asString()));
        };
        description.columns = {controls::GridColumn(QStringLiteral("L_Name"), QStringLiteral("项目"))};
        detail = std::make_unique<controls::QueryDetailGrid>(*master, description);
    }

    QStringList names()
    {
        QStringList out;
        db::Dataset &lines = detail->dataset();
        if (!lines.isActive())
            return {QStringLiteral("<closed>")};
        for (int row = 0; row < lines.recordCount(); ++row)
            out << lines.valueAt(row, 0).toString();
        return out;
    }

    std::unique_ptr<db::Dataset> master;
    std::unique_ptr<controls::QueryDetailGrid> detail;
    int statements = 0;
};

TEST_F(QueryDetailGridTest, FollowsTheMastersCurrentRow)
{
    EXPECT_EQ(names(), QStringList{"<closed>"});
    master->open(QStringLiteral("Select * From Bills Order By B_ID"));
    EXPECT_EQ(names(), (QStringList{"a1", "a2"}));
    master->next();
    EXPECT_EQ(names(), QStringList{"b1"});
    master->next();
    EXPECT_EQ(names(), QStringList{}) << "a bill without lines";
    EXPECT_EQ(detail->grid()->model()->rowCount(), 0);
    master->open(QStringLiteral("Select * From Bills Where B_ID='Z'"));
    EXPECT_EQ(names(), QStringList{"<closed>"}) << "an empty master closes the detail";
    master->close();
    EXPECT_EQ(names(), QStringList{"<closed>"});
}

TEST_F(QueryDetailGridTest, AFailingDetailQueryStaysEmptyAndQuiet)
{
    MessageRecorder messages;
    master->open(QStringLiteral("Select * From Bills Order By B_ID"));
    connection.injectGeneralFailure(1, 0, db::DbErrorKind::Database);
    master->next();
    EXPECT_EQ(names(), QStringList{"<closed>"});
    EXPECT_TRUE(messages.texts().isEmpty());
    master->next();
    EXPECT_EQ(names(), QStringList{}) << "the next row opens again";
}

TEST(AlternatingRowsTest, EvenAndOddRowsTakeTheirColours)
{
    QTableView view;
    controls::SetAlternatingRowColours(&view, QColor(0xF4F4FF), QColor(0xFDFDFF));
    EXPECT_TRUE(view.alternatingRowColors());
    EXPECT_EQ(view.palette().color(QPalette::Active, QPalette::Base), QColor(0xF4F4FF));
    EXPECT_EQ(view.palette().color(QPalette::Inactive, QPalette::AlternateBase), QColor(0xFDFDFF));
}

} // namespace
