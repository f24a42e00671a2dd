#include "gifts/GiftLevelStatements.h"

#include "db/SqlQuote.h"

namespace GiftLevelStatements {

namespace {

// The level sets' items of a manager's level, joined from FreeLevelDetail FLD to Clerk C.
const QString levelSetJoins = QStringLiteral(
    "     INNER JOIN FreeLevelSet as FLS ON FLS.FLS_ID = FLD.FLS_ID"
    "     INNER JOIN FreeLevelRight as FLR ON FLS.FL_ID = FLR.FL_ID"
    "     INNER JOIN Clerk as C ON FLR.FL_ID = C.C_FreeLevelID");
const QString levelJoins = QStringLiteral("     INNER JOIN FreeLevelDetail as FLD ON FD.FD_No = FLD.FLD_FoodNo") + levelSetJoins;

} // namespace

QString storedWineFilter()
{
    return QStringLiteral(" And (FD_WineType=1 Or FD_WineType=2 Or FD_WineType=3) And (FD_IfPack=0) ");
}

QString foodTypes(const QString &freeClerkNo, const QString &modeFilter)
{
    return QStringLiteral("SELECT FT.FT_No, FT.FT_Name  FROM FoodType as FT INNER JOIN     Food as FD ON FT.FT_No = FD.FT_No ") + modeFilter + levelJoins
           + QStringLiteral(" WHERE (C.C_No = ") + db::sqlQuote(freeClerkNo) + u')' + QStringLiteral(" GROUP BY FT.FT_No, FT.FT_Name");
}

QString foods(const QString &priceColumn, const QString &freeClerkNo, const QString &modeFilter)
{
    // An item listed by two sets of the level is still one item: the level is asked in a
    // sub-query, so it cannot repeat the item's row.
    return QStringLiteral("SELECT FD.*,") + QStringLiteral("FD.") + priceColumn + QStringLiteral(" FD_Price ") + QStringLiteral(" FROM Food as FD")
           + QStringLiteral(" WHERE (FD_IfUsed=1) And (FD_IfHide=0)") + QStringLiteral(" And FD.FD_No In (Select FLD.FLD_FoodNo From FreeLevelDetail as FLD")
           + levelSetJoins + QStringLiteral(" Where (C.C_No = ") + db::sqlQuote(freeClerkNo) + QStringLiteral("))") + modeFilter;
}

} // namespace GiftLevelStatements
