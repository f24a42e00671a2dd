#include "BillTabsFixture.h"

#include "db/Dataset.h"
#include "db/SqlQuote.h"

BillViewContext BillTabsFixture::billContext(const QString &billId, bool isHistory, bool found)
{
    BillViewContext context;
    context.masterId = billId;
    context.isHistory = isHistory;
    context.found = found;
    if (found)
        context.billDate = isHistory ? HistoryDate : BusinessDate;
    return context;
}

void BillTabsFixture::addBillOn(const QString &table, const QString &billId, const QString &room, const QString &date)
{
    exec(QStringLiteral("insert into %1 (MT_ID, R_No, MT_Date, MT_State, MT_LockFlag) values (%2, %3, '%4', 'O', 0)")
             .arg(table, db::sqlQuote(billId), db::sqlQuote(room), date));
}

void BillTabsFixture::addLine(const QString &table, const QString &billId, const QString &flag, const QString &foodNo,
                              const QString &name, double price, double quantity, const QString &clerkNo,
                              const QString &clerkName, int autoFreed)
{
    exec(QStringLiteral("insert into %1 (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_DisRate, F_Monad, "
                        "F_AutoFreed, F_FreeType, F_IfPackChild, F_FreeClerkNo, F_FreeClerkName, F_InputClerk, F_InputTime) "
                        "values (%2, %3, %4, %5, %6, %7, 0.9, N'瓶', %8, 0, 0, %9, %10, N'收银员', '2026-12-12 21:35:00')")
             .arg(table, db::sqlQuote(billId), db::sqlQuote(foodNo), db::sqlQuote(name), db::sqlQuote(flag))
             .arg(price)
             .arg(quantity)
             .arg(autoFreed)
             .arg(db::sqlQuote(clerkNo), db::sqlQuote(clerkName)));
}

void BillTabsFixture::addDepartment(const QString &no, const QString &name)
{
    exec(QStringLiteral("insert into RS_BuMen (BM_No, BM_Name, BM_DengJi) values (%1, %2, 1)").arg(db::sqlQuote(no), db::sqlQuote(name)));
}

void BillTabsFixture::addHostess(const QString &daId, const QString &number, const QString &name)
{
    exec(QStringLiteral("insert into RS_DangAn (DA_ID, DA_YuanGongBianHao, DA_XingMing, DA_YiMing, DA_BuMenBianHao, "
                        "DA_RenShiZhuangTai, DA_YuanGongFenLei) values (%1, %2, %3, %4, '01', 0, 2)")
             .arg(db::sqlQuote(daId), db::sqlQuote(number), db::sqlQuote(name), db::sqlQuote(name + QStringLiteral("艺"))));
}

void BillTabsFixture::seatHostess(const QString &billId, const QString &daId, int state, int cancelled)
{
    exec(QStringLiteral("insert into GongGuanDetail (GGD_DangAnID, GGD_MasterID, GGD_RoomNo, GGD_BeginDateTime, GGD_State, "
                        "GGD_CancelFlag, GGD_TicketMoney) values (%1, %2, 'V01', '2026-12-12 21:05:00', %3, %4, 200)")
             .arg(db::sqlQuote(daId), db::sqlQuote(billId))
             .arg(state)
             .arg(cancelled));
}

void BillTabsFixture::setPhoto(const QString &daId, const QByteArray &bytes)
{
    connection.executeNative(QStringLiteral("update RS_DangAn set DA_Photo=X'%1' where DA_ID=%2")
                                 .arg(QString::fromLatin1(bytes.toHex()), db::sqlQuote(daId)));
}

void BillTabsFixture::addTrial(const QString &daId, const QString &date)
{
    exec(QStringLiteral("insert into GongGuanShiTai (GGST_DA_ID, GGST_Date) values (%1, '%2')").arg(db::sqlQuote(daId), date));
}

QStringList BillTabsFixture::column(const db::Dataset &query, const QString &field)
{
    QStringList values;
    if (!query.isActive())
        return values;
    const int index = query.fieldIndex(field);
    for (int row = 0; row < query.recordCount(); ++row) {
        const QVariant value = query.valueAt(row, index);
        values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
    }
    return values;
}
