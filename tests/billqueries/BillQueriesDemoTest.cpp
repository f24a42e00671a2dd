// The bill queries over the demo venue: the demo's returns, order lines and authorisations reach
// the windows (BILLQUERIES_SCREENSHOT_DIR keeps a picture of each window after its query).
#include "billqueries/frmQueryAuthorizeLog.h"
#include "billqueries/frmQueryCurDayReturnFood.h"
#include "billqueries/frmQueryCurInputFood.h"
#include "billqueries/frmQueryHisInputFood.h"
#include "billqueries/frmQueryHisReturnFood.h"
#include "controls/BandedResultGrid.h"
#include "controls/GridFooterValues.h"
#include "controls/QueryDetailGrid.h"
#include "controls/QueryFilterBar.h"
#include "core/TSysset.h"
#include "db/Schema.h"
#include "support/DemoVenueFixture.h"
#include "support/MessageRecorder.h"

#include <QDir>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

class BillQueriesDemoTest : public DemoVenueFixture
{
protected:
    static void render(QWidget &window, const QString &name)
    {
        const QString folder = qEnvironmentVariable("BILLQUERIES_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        window.resize(1200, 720);
        window.show();
        QTest::qWait(50);
        window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

    static QStringList column(QAbstractItemModel *model, int column)
    {
        QStringList out;
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->index(row, column).data().toString();
        return out;
    }
};

TEST_F(BillQueriesDemoTest, ReturnsOfTodayAndYesterday)
{
    TfrmQueryCurDayReturnFood today;
    EXPECT_TRUE(column(today.grid()->model(), 0).contains(QStringLiteral("V02")));
    EXPECT_GT(today.detail()->dataset().recordCount(), 0);
    render(today, QStringLiteral("TfrmQueryCurDayReturnFood"));

    TfrmQueryHisReturnFood yesterday;
    ASSERT_TRUE(yesterday.dataset().locate(QStringLiteral("R_No"), QStringLiteral("V03")));
    EXPECT_EQ(yesterday.detail()->dataset().fieldByName(QStringLiteral("FreeFlag")).asInteger(), 1) << "the returned gift";
    render(yesterday, QStringLiteral("TfrmQueryHisReturnFood"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(BillQueriesDemoTest, OrderLinesCarryTheirCommissions)
{
    TfrmQueryCurInputFood today;
    ASSERT_TRUE(today.runQuery());
    EXPECT_GE(today.dataset().recordCount(), 7);
    render(today, QStringLiteral("TfrmQueryCurInputFood"));

    TfrmQueryHisInputFood history;
    history.filterBar()->setDates(QStringLiteral("dates"), QDate::currentDate().addDays(-1), QDate::currentDate().addDays(-1));
    ASSERT_TRUE(history.runQuery());
    double member = 0;
    for (history.dataset().first(); !history.dataset().eof(); history.dataset().next())
        member += history.dataset().fieldByName(QStringLiteral("LDTCE_HYF")).asFloat();
    EXPECT_GT(member, 0);
    render(history, QStringLiteral("TfrmQueryHisInputFood"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(BillQueriesDemoTest, AuthorisationLogOfSeveralKinds)
{
    TfrmQueryAuthorizeLog log;
    EXPECT_GE(log.grid()->model()->rowCount(), 8);
    QStringList kinds = column(log.grid()->model(), 3);
    kinds.removeDuplicates();
    EXPECT_GE(kinds.size(), 5);
    render(log, QStringLiteral("TfrmQueryAuthorizeLog"));
}

} // namespace
