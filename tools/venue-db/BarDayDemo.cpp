#include "BarDayDemo.h"

#include "db/Connection.h"
#include "db/ResultSet.h"
#include "db/SqlQuote.h"

int LinkTodaysBarDrinks(db::Connection &connection)
{
    // The goods the outlets hold at the close or received since, by number.
    const db::ResultSet goods = connection.query(QStringLiteral(
        "Select Distinct MX.HP_No From CK_DanJuMingXi MX Inner Join CK_DanJu DJ On DJ.DJ_ID=MX.DJ_ID"
        " Where DJ.DJ_ChuPinDianNo<>'' Order By MX.HP_No"));
    if (goods.rowCount() == 0)
        return 0;
    const db::ResultSet drinks = connection.query(QStringLiteral(
        "Select Distinct F.FD_No From Folio F Inner Join Food FD On FD.FD_No=F.FD_No"
        " Inner Join PrintFoodSet PFS On PFS.PFS_No=F.F_OutPrintSetNo"
        " Where PFS.PFS_WithStore=1 And (FD.FD_WaveInterFaceCode Is Null Or FD.FD_WaveInterFaceCode='') Order By F.FD_No"));
    connection.beginTransaction(true);
    try {
        for (int r = 0; r < drinks.rowCount(); ++r) {
            const QString good = goods.at(r % goods.rowCount(), 0).toString();
            connection.execute(QStringLiteral("Update Food Set FD_WaveInterFaceMode=0, FD_WaveInterFaceCode=%1 Where FD_No=%2")
                                   .arg(db::sqlQuote(good), db::sqlQuote(drinks.at(r, 0).toString())));
        }
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
    return drinks.rowCount();
}
