#include "support/BillsFixture.h"

#include "db/DbError.h"
#include "db/SqlQuote.h"

#include <QDate>
#include <QDir>
#include <QFile>

void BillsFixture::SetUp()
{
    DatabaseFixture::SetUp();
    m_previousFolder = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    messages = std::make_unique<MessageRecorder>();
    sysset = std::make_unique<TSysset>();
    ASSERT_TRUE(sysset->acOkSys.open(connectionString()));
    exec(QStringLiteral("insert into Ok_SysPara (SP_Name, SP_Value) values ('系统日期', '%1')").arg(QLatin1String(BusinessDate)));
}

void BillsFixture::TearDown()
{
    sysset.reset();
    messages.reset();
    QDir::setCurrent(m_previousFolder);
}

void BillsFixture::addBill(const QString &table, const QString &billId, const QString &state, int lockFlag)
{
    exec(QStringLiteral("insert into %1 (MT_ID, R_No, MT_Date, MT_State, MT_LockFlag) values (%2, 'V01', '%3', %4, %5)")
             .arg(table, db::sqlQuote(billId), QLatin1String(BusinessDate), db::sqlQuote(state), QString::number(lockFlag)));
}

QStringList BillsFixture::rowOf(const QString &tsql)
{
    QStringList values;
    const db::ResultSet rs = connection.query(tsql);
    for (int row = 0; row < rs.rowCount(); ++row) {
        for (int column = 0; column < rs.columnCount(); ++column) {
            const QVariant value = rs.at(row, column);
            values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
        }
    }
    return values;
}

QStringList BillsFixture::errorLines() const
{
    QFile file(QDir(m_dir.path()).filePath(QStringLiteral("err_%1.txt").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")))));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

int BillsFixture::expectUnchangedOnEveryFailure(const std::function<void()> &reset, const std::function<void()> &action,
                                                const std::function<QStringList()> &snapshot)
{
    db::Connection &shared = sysset->acOkSys;
    for (int statement = 0;; ++statement) {
        reset();
        const QStringList before = snapshot();
        shared.injectGeneralFailure(1, statement);
        try {
            action();
        } catch (const db::DbError &) {
            // Raised to the caller is one of the two ways a failure may end.
        }
        if (shared.injectedFailurePending()) {
            shared.injectGeneralFailure(0);
            return statement;
        }
        EXPECT_FALSE(shared.inTransaction()) << "a transaction left open after statement " << statement + 1;
        // A failed open closes the shared connection (the link counts as lost).
        if (!shared.isConnected()) {
            EXPECT_TRUE(shared.open(connectionString()));
        }
        EXPECT_EQ(snapshot(), before) << "after a failure at statement " << statement + 1;
    }
}
