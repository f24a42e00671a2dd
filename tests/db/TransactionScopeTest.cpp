#include "db/DbError.h"
#include "db/TransactionScope.h"
#include "support/DatabaseFixture.h"

#include <QStringList>

namespace {

class TransactionScopeTest : public DatabaseFixture
{
protected:
    void add(const QString &kind) { connection.execute(QStringLiteral("insert into AutoSerialNo (ASN_TYPE, ASN_NO) values ('%1', 1)").arg(kind)); }
    QString kinds()
    {
        QStringList found;
        const db::ResultSet rs = connection.query(QStringLiteral("select ASN_TYPE from AutoSerialNo order by ASN_TYPE"));
        for (int row = 0; row < rs.rowCount(); ++row)
            found << rs.at(row, 0).toString();
        return found.join(u',');
    }

    QStringList ran;
};

} // namespace

TEST_F(TransactionScopeTest, QueuedWorkRunsAfterTheOutermostCommitOnly)
{
    db::TransactionScope outer(connection);
    add(QStringLiteral("a"));
    outer.afterCommit([this] { ran << QStringLiteral("outer"); });
    {
        db::TransactionScope inner(connection);
        EXPECT_FALSE(inner.isOutermost());
        add(QStringLiteral("b"));
        inner.afterCommit([this] { ran << QStringLiteral("inner"); });
        inner.commit();
    }
    EXPECT_TRUE(connection.inTransaction());
    EXPECT_TRUE(ran.isEmpty());
    outer.commit();
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_EQ(ran, (QStringList{"outer", "inner"}));
    EXPECT_EQ(kinds(), "a,b");
}

TEST_F(TransactionScopeTest, InnerScopeLeftWithoutCommitUndoesOnlyItsOwnWork)
{
    {
        db::TransactionScope outer(connection);
        add(QStringLiteral("a"));
        outer.afterCommit([this] { ran << QStringLiteral("outer"); });
        {
            db::TransactionScope inner(connection);
            add(QStringLiteral("b"));
            inner.afterCommit([this] { ran << QStringLiteral("inner"); });
        }
        EXPECT_TRUE(connection.inTransaction());
        add(QStringLiteral("c"));
        outer.commit();
    }
    EXPECT_EQ(ran, (QStringList{"outer"}));
    EXPECT_EQ(kinds(), "a,c");
}

TEST_F(TransactionScopeTest, OutermostScopeLeftWithoutCommitDropsEverything)
{
    {
        db::TransactionScope outer(connection);
        add(QStringLiteral("a"));
        outer.afterCommit([this] { ran << QStringLiteral("outer"); });
        db::TransactionScope inner(connection);
        inner.afterCommit([this] { ran << QStringLiteral("inner"); });
        inner.commit();
    }
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_EQ(kinds(), "");
    // A later transaction does not run the dropped work.
    db::TransactionScope next(connection);
    next.commit();
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(TransactionScopeTest, WorkQueuedOutsideATransactionRunsAtOnce)
{
    connection.runAfterCommit([this] { ran << QStringLiteral("now"); });
    EXPECT_EQ(ran, (QStringList{"now"}));
}

TEST_F(TransactionScopeTest, WorkAfterTheTransactionRunsOutsideItWhateverItsEnd)
{
    // Queued in an inner scope that is undone and an outer one that rolls back: it still runs,
    // after the rollback, and what it writes stays.
    {
        db::TransactionScope outer(connection);
        add(QStringLiteral("a"));
        {
            db::TransactionScope inner(connection);
            inner.afterTransaction([this] {
                ran << (connection.inTransaction() ? QStringLiteral("inside") : QStringLiteral("outside"));
                add(QStringLiteral("log"));
            });
        }
        EXPECT_TRUE(ran.isEmpty());
    }
    EXPECT_EQ(ran, (QStringList{"outside"}));
    EXPECT_EQ(kinds(), "log");

    // After a commit it runs once, before the work queued for the commit.
    {
        db::TransactionScope outer(connection);
        outer.afterTransaction([this] { ran << QStringLiteral("end"); });
        outer.afterCommit([this] { ran << QStringLiteral("commit"); });
        outer.commit();
    }
    EXPECT_EQ(ran, (QStringList{"outside", "end", "commit"}));
    // Outside a transaction it runs at once.
    connection.runAfterTransaction([this] { ran << QStringLiteral("now"); });
    EXPECT_EQ(ran.size(), 4);
    EXPECT_EQ(ran.last(), "now");
}
