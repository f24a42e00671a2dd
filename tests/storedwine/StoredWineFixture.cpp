#include "StoredWineFixture.h"

#include "db/Dataset.h"
#include "db/SqlQuote.h"

namespace {

QString dateOrNull(const QString &date)
{
    return date.isEmpty() ? QStringLiteral("NULL") : db::sqlQuote(date);
}

} // namespace

void StoredWineFixture::SetUp()
{
    BillsFixture::SetUp();
    setBusinessDate(QStringLiteral("2026-12-02"));
    exec(QStringLiteral("insert into PrintFoodSet (PFS_No, PFS_Name, PFS_CanStoreWine) values "
                        "('X', N'吧台X', 1), ('Y', N'吧台Y', 1), ('K', N'厨房', 0)"));
    exec(QStringLiteral("insert into FoodType (FT_No, FT_Name) values ('W1', N'洋酒'), ('S1', N'小吃')"));
    exec(QStringLiteral("insert into Food (FD_No, FT_No, FD_Name, FD_Monad, FD_CanStore) values "
                        "('D1', 'W1', N'芝华士', N'瓶', 1), ('F1', 'S1', N'薯条', N'份', 0)"));
    exec(QStringLiteral("insert into StoreWineType (SWT_ID, SWT_Name) values (1, N'普通存酒')"));

    auto taken = [](Line l, const QString &bar, const QString &date, const QString &exchanged) {
        l.takenAt = bar;
        l.takenDate = date;
        l.exchanged = exchanged;
        return l;
    };
    Line l;
    l.bar = QStringLiteral("X");
    l.id = 1, l.storeDate = QStringLiteral("2026-11-28"), l.quantity = 2, l.endDate = QStringLiteral("2026-12-28");
    addLine(taken(l, QStringLiteral("X"), QStringLiteral("2026-11-30"), QStringLiteral("1")));
    l.id = 2, l.storeDate = QStringLiteral("2026-11-20"), l.quantity = 3, l.endDate = QStringLiteral("2026-12-20");
    addLine(taken(l, QStringLiteral("Y"), QStringLiteral("2026-11-25"), QStringLiteral("1")));
    l = Line();
    l.bar = QStringLiteral("Y");
    l.id = 3, l.storeDate = QStringLiteral("2026-11-30"), l.quantity = 4, l.endDate = QStringLiteral("2026-12-01");
    addLine(l);
    l.id = 4, l.storeDate = QStringLiteral("2026-12-01"), l.quantity = 2, l.endDate = QStringLiteral("2026-12-02"), l.continued = 1;
    addLine(l);
    l = Line();
    l.bar = QStringLiteral("X");
    l.id = 5, l.storeDate = QStringLiteral("2026-11-10"), l.quantity = 5, l.endDate = QStringLiteral("2026-11-20");
    l.turnedDate = QStringLiteral("2026-11-30");
    addLine(l);
    l.turnedDate.clear();
    l.id = 6, l.storeDate = QStringLiteral("2026-11-01"), l.quantity = 1, l.endDate = QStringLiteral("2026-11-20"), l.cancelled = 1;
    addLine(l);
    l.cancelled = 0;
    l.id = 7, l.storeDate = QStringLiteral("2026-11-27"), l.quantity = 1, l.endDate.clear(), l.opened = 1,
    l.spare = QStringLiteral("0.6");
    addLine(l);
    l.opened = 0, l.spare = QStringLiteral("NULL");
    l.id = 8, l.storeDate = QStringLiteral("2026-12-02"), l.quantity = 1;
    addLine(l);
}

void StoredWineFixture::setBusinessDate(const QString &date)
{
    exec(QStringLiteral("update Ok_SysPara set SP_Value=%1 where SP_Name=N'系统日期'").arg(db::sqlQuote(date)));
}

void StoredWineFixture::addLine(const Line &line)
{
    const QString card = QStringLiteral("C%1").arg(line.id);
    exec(QStringLiteral("insert into StoredWineMain (SWM_No, SWM_GuestName, SWM_TelNo, SWM_StoreType, SWM_StoreClerk) "
                        "values (%1, N'客人%2', '1380000000%2', 1, N'服务员')")
             .arg(db::sqlQuote(card))
             .arg(line.id));
    exec(QStringLiteral("insert into StoredWine (SW_ID, SW_No, SWM_No, FD_No, SW_OpenedFlag, SW_Quantity, SW_SpareQuantity, "
                        "SW_CanceledFlag, SW_StoreContinueFlag, SW_StoreDate, SW_EndDate, SW_StorePrintSetNo, SW_StoreClerk, "
                        "SW_StoreType, SW_Resumed, SW_ResumeDate, SW_ResumePrintSetNo, SW_ResumeQuantity, "
                        "SW_ResumeExchangeQuantity, SW_TurnedStore, SW_TurnedDate, SW_TurnedPrintSetNo) values "
                        "(%1, %2, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, N'服务员', 1, %12, %13, %14, %15, %16, %17, %18, %19)")
             .arg(line.id)
             .arg(db::sqlQuote(card), db::sqlQuote(line.foodNo))
             .arg(line.opened)
             .arg(line.quantity)
             .arg(line.spare)
             .arg(line.cancelled)
             .arg(line.continued)
             .arg(dateOrNull(line.storeDate), dateOrNull(line.endDate), db::sqlQuote(line.bar))
             .arg(line.takenAt.isEmpty() ? 0 : 1)
             .arg(dateOrNull(line.takenDate), line.takenAt.isEmpty() ? QStringLiteral("NULL") : db::sqlQuote(line.takenAt),
                  line.takenAt.isEmpty() ? QStringLiteral("NULL") : QString::number(line.quantity - line.exchanged.toDouble()),
                  line.exchanged)
             .arg(line.turnedDate.isEmpty() ? 0 : 1)
             .arg(dateOrNull(line.turnedDate), line.turnedDate.isEmpty() ? QStringLiteral("NULL") : db::sqlQuote(line.bar)));
}

bool StoredWineFixture::locate(db::Dataset &rows, const QString &field, const QString &key)
{
    return rows.isActive() && rows.locate(field, key);
}

double StoredWineFixture::number(db::Dataset &rows, const QString &field)
{
    return rows.fieldByName(field).asFloat();
}
