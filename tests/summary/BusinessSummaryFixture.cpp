#include "BusinessSummaryFixture.h"

#include "summary/BusinessSummaryColumns.h"
#include "summary/BusinessSummaryStatement.h"

#include <QStringList>

void BusinessSummaryFixture::SetUp()
{
    BillsFixture::SetUp();
    exec(QStringLiteral("insert into RoomRegion (RR_ID, RR_Name) values (1, N'A区')"));
    exec(QStringLiteral("insert into RoomRegion (RR_ID, RR_Name) values (2, N'B区')"));
    for (const char *room : {"A08:1", "18:1", "800:2", "B01:2", "A''1:1"}) {
        const QStringList parts = QString::fromUtf8(room).split(u':');
        exec(QStringLiteral("insert into OK_Room (R_No, R_Name, RR_ID, R_TeHuiKouYeJiE) values ('%1', '%1', %2, 30)")
                 .arg(parts[0], parts[1]));
    }
    exec(QStringLiteral("insert into RS_BuMen (BM_No, BM_Name, BM_DengJi) values ('01', N'销售部', 1)"));
    exec(QStringLiteral("insert into RS_BuMen (BM_No, BM_Name, BM_DengJi) values ('0101', N'销售一组', 2)"));
    exec(QStringLiteral("insert into RS_BuMen (BM_No, BM_Name, BM_DengJi) values ('02', N'营运部', 1)"));
    exec(QStringLiteral("insert into RS_DangAn (DA_ID, DA_XingMing, DA_BuMenBianHao, DA_RenShiZhuangTai) values ('S1', N'张三', '0101', 0)"));
    exec(QStringLiteral("insert into RS_DangAn (DA_ID, DA_XingMing, DA_BuMenBianHao, DA_RenShiZhuangTai) values ('S2', N'李四', '02', 0)"));
    exec(QStringLiteral("insert into FoodType (FT_No, FT_Name, FT_ReportSumName) values ('T1', N'酒类', N'酒水')"));
    exec(QStringLiteral("insert into FoodType (FT_No, FT_Name, FT_ReportSumName) values ('T2', N'小吃类', N'小吃')"));
    exec(QStringLiteral("insert into FoodType (FT_No, FT_Name, FT_ReportSumName) values ('T3', N'杂项', N'A_B')"));
    exec(QStringLiteral("insert into Food (FD_No, FT_No, FD_Name, FD_DanDuTongJi, FD_CanReward) values ('000001', 'T1', N'啤酒', 0, 1)"));
    exec(QStringLiteral("insert into Food (FD_No, FT_No, FD_Name, FD_DanDuTongJi, FD_CanReward) values ('000002', 'T2', N'果盘', 0, 0)"));
    exec(QStringLiteral("insert into Food (FD_No, FT_No, FD_Name, FD_DanDuTongJi, FD_CanReward) values ('000003', 'T1', N'X]''Y', 1, 1)"));
    exec(QStringLiteral("insert into Food (FD_No, FT_No, FD_Name, FD_DanDuTongJi, FD_CanReward) values ('000004', 'T1', N'玫瑰', 0, 0)"));
    exec(QStringLiteral("insert into Food (FD_No, FT_No, FD_Name, FD_DanDuTongJi, FD_CanReward) values ('000005', 'T3', N'杂项', 0, 1)"));
}

void BusinessSummaryFixture::insertRow(const QString &table, Columns columns, const Columns &extra)
{
    for (const auto &[column, value] : extra) {
        bool replaced = false;
        for (auto &pair : columns) {
            if (pair.first.compare(column, Qt::CaseInsensitive) == 0) {
                pair.second = value;
                replaced = true;
            }
        }
        if (!replaced)
            columns.append({column, value});
    }
    QStringList names, values;
    for (const auto &[column, value] : columns) {
        names << column;
        values << value;
    }
    exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(u','), values.join(u',')));
}

void BusinessSummaryFixture::addBill(const QString &billId, const QString &room, const QString &date, const QString &state,
                                     const QString &checkIn, const QString &checkOut, const Columns &extra)
{
    auto text = [](const QString &value) {
        return value.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("N'%1'").arg(QString(value).replace(u'\'', QStringLiteral("''")));
    };
    insertRow(QStringLiteral("His_Master"),
              {{QStringLiteral("MT_ID"), text(billId)},
               {QStringLiteral("R_No"), text(room)},
               {QStringLiteral("MT_Date"), text(date)},
               {QStringLiteral("MT_State"), text(state)},
               {QStringLiteral("MT_CheckInDateTime"), text(checkIn)},
               {QStringLiteral("MT_CheckOutDateTime"), text(checkOut)},
               {QStringLiteral("MT_ReserveFlag"), QStringLiteral("0")},
               {QStringLiteral("MT_RoomMoneyMode"), QStringLiteral("0")},
               {QStringLiteral("MT_LowLimitMoney"), QStringLiteral("300")},
               {QStringLiteral("MT_ServiceMoney"), QStringLiteral("0")}},
              extra);
}

void BusinessSummaryFixture::addLine(const QString &billId, const QString &flag, const QString &foodNo, const QString &name,
                                     double price, double quantity, const Columns &extra)
{
    insertRow(QStringLiteral("His_Folio"),
              {{QStringLiteral("MT_ID"), QStringLiteral("'%1'").arg(billId)},
               {QStringLiteral("FD_No"), QStringLiteral("'%1'").arg(foodNo)},
               {QStringLiteral("F_FoodName"), QStringLiteral("N'%1'").arg(QString(name).replace(u'\'', QStringLiteral("''")))},
               {QStringLiteral("F_Flag"), QStringLiteral("'%1'").arg(flag)},
               {QStringLiteral("F_Price"), QString::number(price)},
               {QStringLiteral("F_Quantity"), QString::number(quantity)},
               {QStringLiteral("F_DisRate"), QStringLiteral("1")},
               {QStringLiteral("F_IfPackChild"), QStringLiteral("0")},
               {QStringLiteral("F_FlowerFlag"), QStringLiteral("0")},
               {QStringLiteral("F_AutoFreed"), QStringLiteral("0")},
               {QStringLiteral("F_FreeType"), QStringLiteral("0")},
               {QStringLiteral("F_CXMT_TiXianFlag"), QStringLiteral("0")}},
              extra);
}

SummaryFilterValues BusinessSummaryFixture::rangeValues(const QString &begin, const QString &end)
{
    SummaryFilterValues values;
    values.businessDate = QLatin1String(BusinessDate);
    values.beginDate = begin;
    values.endDate = end;
    values.checkInBegin = QStringLiteral("00:00:00");
    values.checkInEnd = QStringLiteral("23:59:59");
    values.orderBegin = QStringLiteral("00:00:00");
    values.orderEnd = QStringLiteral("23:59:59");
    return values;
}

db::ResultSet BusinessSummaryFixture::runSummary(const SummaryFilterValues &values, const QString &roomText)
{
    const SummaryFilter filter = BuildSummaryFilter(values);
    EXPECT_TRUE(filter.ok()) << filter.error.toStdString();
    db::Connection &shared = sysset->acOkSys;
    return QueryBusinessSummary(shared, filter, roomText, values.beginDate, values.endDate).rows;
}

QStringList BusinessSummaryFixture::billIds(const db::ResultSet &result)
{
    QStringList ids;
    for (int row = 0; row < result.rowCount(); ++row)
        ids << result.at(row, 1).toString();
    return ids;
}

QStringList BusinessSummaryFixture::fieldNames(const db::ResultSet &result)
{
    QStringList names;
    for (const db::FieldDef &field : result.fields)
        names << field.name;
    return names;
}

QString BusinessSummaryFixture::cell(const db::ResultSet &result, const QString &billId, const QString &field)
{
    const int column = int(fieldNames(result).indexOf(field));
    if (column < 0)
        return QStringLiteral("<no field>");
    const int row = int(billIds(result).indexOf(billId));
    if (row < 0)
        return QStringLiteral("<no bill>");
    return result.at(row, column).toString();
}
