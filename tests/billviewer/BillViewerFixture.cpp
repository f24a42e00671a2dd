#include "BillViewerFixture.h"

#include "db/SqlQuote.h"

namespace {

// Column lists with `extra` replacing or adding columns.
void merge(QStringList &columns, QStringList &values, const BillViewerFixture::Columns &extra)
{
    for (const auto &[column, value] : extra) {
        const int at = columns.indexOf(column);
        if (at >= 0) {
            values[at] = value;
        } else {
            columns << column;
            values << value;
        }
    }
}

} // namespace

void BillViewerFixture::SetUp()
{
    BillsFixture::SetUp();
    exec(QStringLiteral("Insert Into RoomType (RT_ID, RT_Name) Values (1, N'小包')"));
    exec(QStringLiteral("Insert Into RoomRegion (RR_ID, RR_Name) Values (1, N'一楼')"));
    exec(QStringLiteral("Insert Into OK_Room (R_No, R_OrderNum, RT_ID, RR_ID, R_RoomType, R_Flag, R_IfBad, R_CountSales, "
                        "R_LimitToVod, R_LowRoomPrice, R_PrintLocate) Values ('V01', 1, 1, 1, 0, 0, 0, 1, 0, 400, 'P1')"));
    exec(QStringLiteral("Insert Into FoodTypeForSum (FDS_ID, FDS_Name, FDS_SumName) Values (1, N'酒水类', N'酒水')"));
    exec(QStringLiteral("Insert Into FoodTypeForSum (FDS_ID, FDS_Name, FDS_SumName) Values (2, N'食品类', N'食品')"));
    exec(QStringLiteral("Insert Into FoodType (FT_No, FT_Name, FDS_ID) Values ('01', N'啤酒', 1)"));
    exec(QStringLiteral("Insert Into FoodType (FT_No, FT_Name, FDS_ID) Values ('02', N'小吃', 2)"));
    for (const auto &[no, type] : {std::pair{"A01", "01"}, std::pair{"C01", "01"}, std::pair{"B01", "02"}, std::pair{"PK1", "02"}})
        exec(QStringLiteral("Insert Into Food (FD_No, FT_No, FD_Name) Values ('%1', '%2', '%1')").arg(QLatin1String(no), QLatin1String(type)));
}

void BillViewerFixture::addHeader(const QString &table, const QString &billId, const QString &state, const QString &date,
                                  const Columns &extra)
{
    QStringList columns = {QStringLiteral("MT_ID"), QStringLiteral("R_No"), QStringLiteral("MT_Date"), QStringLiteral("MT_State"),
                           QStringLiteral("MT_LockFlag"), QStringLiteral("MT_ContinueConsume"), QStringLiteral("MT_ReserveFlag")};
    QStringList values = {db::sqlQuote(billId), QStringLiteral("'V01'"), db::sqlQuote(date), db::sqlQuote(state),
                          QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    merge(columns, values, extra);
    exec(QStringLiteral("Insert Into %1 (%2) Values (%3)").arg(table, columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
}

int BillViewerFixture::addLine(const QString &table, const QString &billId, const QString &flag, const QString &foodNo,
                               const QString &name, double price, double quantity, const Columns &extra)
{
    QStringList columns = {QStringLiteral("MT_ID"), QStringLiteral("F_Flag"), QStringLiteral("FD_No"), QStringLiteral("F_FoodName"),
                           QStringLiteral("F_Price"), QStringLiteral("F_Quantity"), QStringLiteral("F_DisRate")};
    QStringList values = {db::sqlQuote(billId), db::sqlQuote(flag), db::sqlQuote(foodNo), QStringLiteral("N") + db::sqlQuote(name),
                          QString::number(price), QString::number(quantity), QStringLiteral("1")};
    merge(columns, values, extra);
    exec(QStringLiteral("Insert Into %1 (%2) Values (%3)").arg(table, columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
    return scalar(QStringLiteral("Select Max(F_ID) From %1").arg(table)).toInt();
}

void BillViewerFixture::addLimitManager(const QString &no, const QString &name, const QString &password)
{
    exec(QStringLiteral("Insert Into Clerk (C_No, C_Name, C_PassWord, C_HasRights_TiShengZengSongQuanXian) Values (%1, N%2, %3, 1)")
             .arg(db::sqlQuote(no), db::sqlQuote(name), db::sqlQuote(password)));
}
