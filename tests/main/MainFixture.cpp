#include "MainFixture.h"

#include "core/TextScrambler.h"
#include "db/SqlQuote.h"

void MainFixture::SetUp()
{
    DatabaseFixture::SetUp();
    sysset = std::make_unique<TSysset>();
    ASSERT_TRUE(sysset->acOkSys.open(connectionString()));
}

void MainFixture::addOperator(const Operator &op)
{
    QString columns = QStringLiteral("QO_ClerkNo, QO_ClerkName, QO_PassWord, QO_IfUsed, QO_DangAnID, QO_MainFormSetID, QO_QueryReserveRights");
    QString values = QStringList{
        db::sqlQuote(op.number),
        db::sqlQuote(op.name),
        op.password ? db::sqlQuote(ScrambleText(*op.password)) : QStringLiteral("Null"),
        op.used ? QStringLiteral("1") : QStringLiteral("0"),
        op.fileId.isEmpty() ? QStringLiteral("Null") : db::sqlQuote(op.fileId),
        op.lookId.isEmpty() ? QStringLiteral("Null") : op.lookId,
        QString::number(op.queryReserveRights),
    }.join(QLatin1Char(','));
    for (int n = 1; n <= 89; ++n) {
        columns += QStringLiteral(", QO_Right_%1").arg(n, 2, 10, QLatin1Char('0'));
        values += op.rights.contains(n) ? QStringLiteral(",1") : QStringLiteral(",0");
    }
    exec(QStringLiteral("Insert Into QueryOperater (%1) Values (%2)").arg(columns, values));
}

void MainFixture::addPersonnelFile(const QString &id, const QString &name)
{
    exec(QStringLiteral("Insert Into RS_DangAn (DA_ID, DA_XingMing) Values (%1, %2)").arg(db::sqlQuote(id), db::sqlQuote(name)));
}

void MainFixture::addLookRow(int id, int cellWidth, int cellHeight, const QString &nullRoomColor)
{
    exec(QStringLiteral("Insert Into Sys_MainFormSet (MFS_ID, MFS_GridCellWidth, MFS_GridCellHeight, MFS_Selected_PenWidth, "
                        "MFS_RoomNoFontName, MFS_RoomNoFontSize, MFS_A1_IfShow, MFS_A2_IfShow, MFS_B1_IfShow, MFS_B2_IfShow, "
                        "MFS_C_IfShow, MFS_A1_OpenedRoom, MFS_BackColor_NullRoom, MFS_BackColor_OpenedRoom, "
                        "MFS_MoneyFontColor_HigherOfLowLimit, MFS_In_RoomNoColor_NoFood) "
                        "Values (%1, %2, %3, 3, N'黑体', 14, 1, 0, 1, 0, 0, 9, %4, '$000000FF', 'clRed', Null)")
             .arg(id)
             .arg(cellWidth)
             .arg(cellHeight)
             .arg(db::sqlQuote(nullRoomColor)));
}

QSet<int> AllRightsExcept(const QSet<int> &missing)
{
    QSet<int> rights;
    for (int n = 1; n <= 89; ++n) {
        if (!missing.contains(n))
            rights.insert(n);
    }
    return rights;
}
