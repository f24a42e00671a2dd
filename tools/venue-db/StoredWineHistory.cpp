#include "StoredWineHistory.h"

#include "db/Connection.h"
#include "db/SqlQuote.h"

#include <QRandomGenerator>
#include <QStringList>

namespace {

const QStringList Guests = {QStringLiteral("王先生"), QStringLiteral("李总"),   QStringLiteral("张小姐"), QStringLiteral("陈先生"),
                            QStringLiteral("刘总"),   QStringLiteral("赵女士"), QStringLiteral("孙先生"), QStringLiteral("周老板")};
const QStringList Clerks = {QStringLiteral("吧员小林"), QStringLiteral("吧员阿强"), QStringLiteral("服务员小美")};
const QStringList Bars = {QStringLiteral("01"), QStringLiteral("SJ1"), QStringLiteral("SJ2")};

QString nText(const QString &value)
{
    return QStringLiteral("N") + db::sqlQuote(value);
}

QString dateOrNull(const QDate &date)
{
    return date.isValid() ? db::sqlQuote(date.toString(Qt::ISODate)) : QStringLiteral("NULL");
}

// Bars, card types and storable drinks the generator needs, added when missing.
void addReferenceRows(db::Connection &connection)
{
    const auto ensure = [&connection](const QString &table, const QString &key, const QString &keyValue, const QString &columns,
                                      const QString &values) {
        connection.execute(QStringLiteral("Insert Into %1 (%2) Select %3 Where Not Exists (Select 1 From %1 Where %4=%5)")
                               .arg(table, columns, values, key, keyValue));
    };
    ensure(QStringLiteral("PrintFoodSet"), QStringLiteral("PFS_No"), QStringLiteral("'SJ1'"),
           QStringLiteral("PFS_No, PFS_Name, PFS_WithStore, PFS_CanStoreWine"), QStringLiteral("'SJ1', N'三楼吧台', 1, 1"));
    ensure(QStringLiteral("PrintFoodSet"), QStringLiteral("PFS_No"), QStringLiteral("'SJ2'"),
           QStringLiteral("PFS_No, PFS_Name, PFS_WithStore, PFS_CanStoreWine"), QStringLiteral("'SJ2', N'露台吧台', 1, 1"));
    connection.execute(QStringLiteral("Update PrintFoodSet Set PFS_CanStoreWine=1 Where PFS_No='01'"));
    int type = 1;
    for (const QString &name : {QStringLiteral("普通存酒"), QStringLiteral("会员存酒"), QStringLiteral("活动赠酒")}) {
        ensure(QStringLiteral("StoreWineType"), QStringLiteral("SWT_ID"), QString::number(type), QStringLiteral("SWT_ID, SWT_Name"),
               QStringLiteral("%1, %2").arg(type).arg(nText(name)));
        ++type;
    }
    // A beer of the 啤酒 category to store by the dozen, besides the catalogue's spirits and wines.
    ensure(QStringLiteral("FoodType"), QStringLiteral("FT_No"), QStringLiteral("'03'"), QStringLiteral("FT_No, FT_Name"),
           QStringLiteral("'03', N'啤酒'"));
    ensure(QStringLiteral("Food"), QStringLiteral("FD_No"), QStringLiteral("'SJ0001'"),
           QStringLiteral("FD_No, FT_No, FD_Name, FD_Monad, FD_IfUsed, FD_CanStore"),
           QStringLiteral("'SJ0001', '03', N'科罗娜(打)', N'打', 1, 1"));
    ensure(QStringLiteral("Food"), QStringLiteral("FD_No"), QStringLiteral("'SJ0002'"),
           QStringLiteral("FD_No, FT_No, FD_Name, FD_Monad, FD_IfUsed, FD_CanStore"),
           QStringLiteral("'SJ0002', '01', N'皇家礼炮21年', N'瓶', 1, 1"));
}

QStringList storableDrinks(db::Connection &connection)
{
    QStringList drinks;
    const db::ResultSet rs = connection.query(QStringLiteral("Select FD_No From Food Where FD_CanStore=1 Order By FD_No"));
    for (int row = 0; row < rs.rowCount(); ++row)
        drinks << rs.at(row, 0).toString();
    return drinks;
}

} // namespace

StoredWineHistoryCounts GenerateStoredWineHistory(db::Connection &connection, const QDate &businessDate, quint32 seed)
{
    StoredWineHistoryCounts counts;
    QRandomGenerator random(seed);
    const auto chance = [&random](int percent) { return int(random.bounded(100)) < percent; };
    const auto pick = [&random](const QStringList &list) { return list.at(int(random.bounded(qsizetype(list.size())))); };

    connection.beginTransaction(true);
    try {
        addReferenceRows(connection);
        const QStringList drinks = storableDrinks(connection);
        int lineId = 900000; // clear of the lines other generators write
        if (const db::ResultSet rs = connection.query(QStringLiteral("Select IsNull(Max(SW_ID),0) From StoredWine")); rs.rowCount() > 0)
            lineId = qMax(lineId, rs.at(0, 0).toInt());
        const QDate first = businessDate.addMonths(-3);
        for (QDate day = first; day <= businessDate; day = day.addDays(1)) {
            const int cardsToday = 2 + int(random.bounded(4));
            for (int c = 0; c < cardsToday; ++c) {
                const QString card = QStringLiteral("D%1").arg(++counts.cards, 5, 10, QLatin1Char('0'));
                const QString bar = pick(Bars);
                const QString clerk = pick(Clerks);
                const QString room = QStringLiteral("V%1").arg(1 + int(random.bounded(12)), 2, 10, QLatin1Char('0'));
                const bool cancelledCard = chance(3);
                // Half the cancelled cards are written off before anything was taken (their lines
                // cancelled with them), half after their wine was taken (the lines stay taken).
                const bool writtenOffAfterTaking = cancelledCard && chance(50);
                const int lines = 1 + int(random.bounded(3));
                int takenLines = 0;
                QDate lastTaken;
                QString takenRoom, takenClerk;
                for (int l = 0; l < lines; ++l) {
                    const bool opened = chance(25);
                    const int quantity = opened ? 1 : 1 + int(random.bounded(6));
                    const QString spare = opened ? QString::number(0.1 * (1 + int(random.bounded(9))), 'f', 1) : QStringLiteral("NULL");
                    const QDate end = day.addDays(chance(20) ? 60 : 30);
                    const bool continued = chance(10);
                    const bool cancelled = (cancelledCard && !writtenOffAfterTaking) || chance(3);
                    QDate takenOn = qMin(businessDate, day.addDays(1 + int(random.bounded(25))));
                    const bool taken = !cancelled && (writtenOffAfterTaking || (chance(55) && takenOn < businessDate));
                    if (!taken)
                        takenOn = QDate();
                    const QString takenBar = taken ? (chance(15) ? Bars.at((Bars.indexOf(bar) + 1) % Bars.size()) : bar) : QString();
                    const int exchanged = taken && !opened && quantity > 1 && chance(30) ? 1 + int(random.bounded(quantity - 1)) : 0;
                    const int restored = taken && !opened && exchanged == 0 && quantity > 2 && chance(20) ? 1 : 0;
                    QDate turnedOn = end.addDays(1 + int(random.bounded(5)));
                    const bool turned = !taken && !cancelled && turnedOn <= businessDate && chance(60);
                    if (!turned)
                        turnedOn = QDate();
                    if (taken) {
                        ++takenLines;
                        ++counts.taken;
                        lastTaken = qMax(lastTaken, takenOn);
                        takenRoom = room;
                        takenClerk = pick(Clerks);
                    }
                    counts.confiscated += turned ? 1 : 0;
                    ++counts.lines;
                    connection.execute(
                        QStringLiteral(
                            "Insert Into StoredWine (SW_ID, SW_No, SWM_No, FD_No, SW_OpenedFlag, SW_Quantity, SW_SpareQuantity, "
                            "SW_CanceledFlag, SW_StoreContinueFlag, SW_StoreDate, SW_EndDate, SW_StoreRoomNo, SW_StoreClerk, "
                            "SW_StorePrintSetNo, SW_StoreType, SW_Resumed, SW_ResumeDate, SW_ResumeClerk, SW_ResumeRoomNo, "
                            "SW_ResumePrintSetNo, SW_ResumeNote, SW_ResumeQuantity, SW_ResumeExchangeQuantity, "
                            "SW_ResumeContinueQuantity, SW_TurnedStore, SW_TurnedDate, SW_TurnedOperater, SW_TurnedPrintSetNo) "
                            "Values (%1, %2, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, 1, %14, %15, %16, %17, %18, %19, "
                            "%20, %21, %22, %23, %24, %25, %26)")
                            .arg(++lineId)
                            .arg(db::sqlQuote(card), db::sqlQuote(pick(drinks)))
                            .arg(opened ? 1 : 0)
                            .arg(quantity)
                            .arg(spare)
                            .arg(cancelled ? 1 : 0)
                            .arg(continued ? 1 : 0)
                            .arg(dateOrNull(day), dateOrNull(end), nText(room), nText(clerk), db::sqlQuote(bar))
                            .arg(taken ? 1 : 0)
                            .arg(dateOrNull(takenOn), taken ? nText(takenClerk) : QStringLiteral("NULL"),
                                 taken ? nText(room) : QStringLiteral("NULL"), taken ? db::sqlQuote(takenBar) : QStringLiteral("NULL"),
                                 exchanged > 0 ? nText(QStringLiteral("兑换%1瓶").arg(exchanged)) : QStringLiteral("NULL"))
                            .arg(taken ? QString::number(quantity - exchanged - restored) : QStringLiteral("NULL"),
                                 exchanged > 0 ? QString::number(exchanged) : QStringLiteral("NULL"),
                                 restored > 0 ? QString::number(restored) : QStringLiteral("NULL"))
                            .arg(turned ? 1 : 0)
                            .arg(dateOrNull(turnedOn), turned ? nText(QStringLiteral("经理王五")) : QStringLiteral("NULL"),
                                 turned ? db::sqlQuote(bar) : QStringLiteral("NULL")));
                }
                const bool cardTaken = takenLines == lines && takenLines > 0;
                connection.execute(
                    QStringLiteral("Insert Into StoredWineMain (SWM_No, SWM_GuestName, SWM_TelNo, SWM_VipCardNo, SWM_StoreType, "
                                   "SWM_StoreClerk, SWM_StoreRoomNo, SWM_InputClerk, SWM_ResumeOperater, SWM_StoreNote, "
                                   "SWM_ReceiveHintMsgBeforeDays7, SWM_ReceiveHintMsgBeforeDays3, SWM_ReceiveHintBeginTime, "
                                   "SWM_ReceiveHintEndTime, SWM_IfWriteOff, SWM_WriteOffClerk, SWM_WriteOffDateTime, SWM_Resumed, "
                                   "SWM_ResumeClerk, SWM_ResumeRoomNo, SWM_ResumeDateTime, SWM_ResumeNote) Values "
                                   "(%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, 10, 21, %13, %14, %15, %16, %17, %18, %19, %20)")
                        .arg(db::sqlQuote(card), nText(pick(Guests)),
                             db::sqlQuote(QStringLiteral("139%1").arg(random.bounded(100000000), 8, 10, QLatin1Char('0'))),
                             chance(30) ? db::sqlQuote(QStringLiteral("8%1").arg(counts.cards, 5, 10, QLatin1Char('0')))
                                        : QStringLiteral("''"))
                        .arg(1 + int(random.bounded(3)))
                        .arg(nText(clerk), nText(room), nText(QStringLiteral("收银员甲")),
                             cardTaken ? nText(QStringLiteral("收银员乙")) : QStringLiteral("NULL"),
                             chance(20) ? nText(QStringLiteral("客人要求冰镇")) : QStringLiteral("''"))
                        .arg(chance(50) ? 1 : 0)
                        .arg(chance(50) ? 1 : 0)
                        .arg(cancelledCard ? 1 : 0)
                        .arg(cancelledCard ? nText(QStringLiteral("经理王五")) : QStringLiteral("NULL"),
                             cancelledCard ? db::sqlQuote((lastTaken.isValid() ? lastTaken : day).toString(Qt::ISODate) +
                                                          QStringLiteral(" 23:40:00"))
                                           : QStringLiteral("NULL"))
                        .arg(cardTaken ? 1 : 0)
                        .arg(cardTaken ? nText(takenClerk) : QStringLiteral("NULL"), cardTaken ? nText(takenRoom) : QStringLiteral("NULL"),
                             cardTaken ? db::sqlQuote(lastTaken.toString(Qt::ISODate) + QStringLiteral(" 22:15:00")) : QStringLiteral("NULL"),
                             cardTaken ? nText(QStringLiteral("全部取走")) : QStringLiteral("NULL")));
            }
        }
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
    return counts;
}
