#include "MemberCardActivity.h"

#include "messages/MobileMsgRow.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"

#include <QStringList>

namespace {

constexpr int kCards = 4;

int nextId(db::Connection &connection, const QString &table, const QString &column)
{
    const db::ResultSet rs = connection.query(QStringLiteral("Select IsNull(Max(%1),0)+1 From %2").arg(column, table));
    return rs.at(0, 0).toInt();
}

QStringList valuesOfColumn(const db::ResultSet &rs, int index)
{
    QStringList values;
    for (int row = 0; row < rs.rowCount(); ++row)
        values << rs.at(row, index).toString();
    return values;
}

} // namespace

MemberCardActivityCounts AddMemberCardActivity(db::Connection &connection, const QDate &businessDate)
{
    MemberCardActivityCounts counts;
    const db::ResultSet cards = connection.query(
        QStringLiteral("Select Top %1 VCM_ID,VCM_GuestName,VCM_MobileNo,VCM_CardNo From VIPCardMaster Order By VCM_ID").arg(kCards));
    const QStringList drinks = valuesOfColumn(connection.query(QStringLiteral("Select Top 3 FD_No From Food Order By FD_No")), 0);
    const db::ResultSet pastBills =
        connection.query(QStringLiteral("Select Top %1 MT_ID,MT_Date From His_Master Order By MT_ID").arg(kCards * 2));
    const db::ResultSet todaysBills = connection.query(QStringLiteral("Select Top %1 MT_ID From Master Order By MT_ID").arg(kCards));
    const QString day = businessDate.toString(QStringLiteral("yyyy-MM-dd"));
    int ledgerId = nextId(connection, QStringLiteral("VIPCardDetail"), QStringLiteral("VCD_ID"));
    int logId = nextId(connection, QStringLiteral("VIP_Log"), QStringLiteral("VL_ID"));
    int wineId = nextId(connection, QStringLiteral("StoredWine"), QStringLiteral("SW_ID"));

    connection.beginTransaction(true);
    try {
        for (int card = 0; card < cards.rowCount(); ++card) {
            const int vipId = cards.at(card, 0).toInt();
            const QString name = cards.at(card, 1).toString();
            const QString mobile = cards.at(card, 2).toString();
            const QString vip = QString::number(vipId);
            ++counts.cards;

            // Spending on two past bills and one of the business date, points for each, one exchange.
            const auto spend = [&](const QString &billId, const QString &sysDate, int money, int free) {
                connection.execute(QStringLiteral(
                    "Insert Into VIPCardDetail (VCD_ID,VCM_ID,VCD_Flag,VCD_SysDate,VCD_DateTime,VCD_FolioMasterID,VCD_Descript,"
                    "VCD_CRMoney,VCD_DRMoney,VCD_DRMoneyOfFree,VCD_ClerkName,VCD_IfWriteOff) Values (%1,%2,'D',%3,%4,%5,N'会员消费',0,%6,%7,N'收银员',0)")
                                       .arg(ledgerId++).arg(vip, db::sqlQuote(sysDate), db::sqlQuote(sysDate + QStringLiteral(" 22:30:00")),
                                            db::sqlQuote(billId)).arg(money).arg(free));
                connection.execute(QStringLiteral(
                    "Insert Into VIPCardDetail (VCD_ID,VCM_ID,VCD_Flag,VCD_SysDate,VCD_DateTime,VCD_FolioMasterID,VCD_Descript,"
                    "VCD_JiFen_BaoFang,VCD_JiFen_JiuBa,VCD_JiFen_Zong,VCD_JiFenYuE_Zong,VCD_ClerkName) Values (%1,%2,'G',%3,%4,%5,N'消费积分',%6,%7,%8,%9,N'收银员')")
                                       .arg(ledgerId++).arg(vip, db::sqlQuote(sysDate), db::sqlQuote(sysDate + QStringLiteral(" 22:31:00")),
                                            db::sqlQuote(billId)).arg(money / 20).arg(free / 20).arg((money + free) / 20).arg(100 + money / 10));
                counts.ledgerRows += 2;
            };
            for (int bill = card * 2; bill < card * 2 + 2 && bill < pastBills.rowCount(); ++bill)
                spend(pastBills.at(bill, 0).toString(), pastBills.at(bill, 1).toString().left(10), 200 + 80 * bill, 20 * bill);
            if (card < todaysBills.rowCount())
                spend(todaysBills.at(card, 0).toString(), day, 360, 40);
            if (!drinks.isEmpty()) {
                connection.execute(QStringLiteral(
                    "Insert Into VIPCardDetail (VCD_ID,VCM_ID,VCD_Flag,VCD_SysDate,VCD_DateTime,VCD_Descript,VCD_ExchangeFoodNo,"
                    "VCD_JiFen_Zong,VCD_JiFenYuE_Zong,VCD_ClerkName) Values (%1,%2,'E',%3,%4,N'积分兑换',%5,-50,60,N'收银员')")
                                       .arg(ledgerId++).arg(vip, db::sqlQuote(day), db::sqlQuote(day + QStringLiteral(" 21:00:00")),
                                            db::sqlQuote(drinks.first())));
                ++counts.ledgerRows;
            }

            // Stored wine: a whole bottle, an opened one and one taken back.
            const QString wineCard = QStringLiteral("SW%1").arg(vipId);
            connection.execute(QStringLiteral("Insert Into StoredWineMain (SWM_No,SWM_GuestName,SWM_TelNo,SWM_VipCardNo,SWM_VIPID,SWM_StoreType,"
                                              "SWM_StoreClerk,SWM_StoreRoomNo) Values (%1,%2,%3,%4,%5,0,N'吧台',N'V01')")
                                   .arg(db::sqlQuote(wineCard), db::sqlQuote(name), db::sqlQuote(mobile), db::sqlQuote(cards.at(card, 3).toString()), vip));
            for (int bottle = 0; bottle < 3 && !drinks.isEmpty(); ++bottle) {
                const QDate stored = businessDate.addDays(-10 * (bottle + 1) - card);
                const bool taken = bottle == 2;
                connection.execute(QStringLiteral(
                    "Insert Into StoredWine (SW_ID,SW_No,SWM_No,FD_No,SW_OpenedFlag,SW_Quantity,SW_CanceledFlag,SW_StoreDate,SW_EndDate,"
                    "SW_StoreRoomNo,SW_StoreClerk,SW_Resumed,SW_ResumeDate,SW_ResumeClerk,SW_ResumeRoomNo) Values "
                    "(%1,%2,%3,%4,%5,%6,0,%7,%8,N'V0%9',N'吧台',%10,%11,%12,%13)")
                                       .arg(wineId++)
                                       .arg(db::sqlQuote(wineCard + QStringLiteral("-%1").arg(bottle + 1)), db::sqlQuote(wineCard),
                                            db::sqlQuote(drinks.value(bottle % drinks.size())))
                                       .arg(bottle == 1 ? 1 : 0)
                                       .arg(bottle == 1 ? QStringLiteral("0.5") : QStringLiteral("1"))
                                       .arg(db::sqlQuote(stored.toString(QStringLiteral("yyyy-MM-dd"))),
                                            db::sqlQuote(stored.addMonths(3).toString(QStringLiteral("yyyy-MM-dd"))))
                                       .arg(bottle + 1)
                                       .arg(taken ? 1 : 0)
                                       .arg(taken ? db::sqlQuote(businessDate.addDays(-2).toString(QStringLiteral("yyyy-MM-dd"))) : QStringLiteral("NULL"),
                                            taken ? QStringLiteral("N'服务员'") : QStringLiteral("NULL"),
                                            taken ? QStringLiteral("N'V02'") : QStringLiteral("NULL")));
                ++counts.storedWine;
            }

            // The operation log.
            const std::pair<const char16_t *, const char16_t *> logs[] = {
                {u"办卡", u"办理会员卡"}, {u"充值", u"会员充值"}, {u"修改资料", u"修改手机号"}, {u"挂失", u"挂失后解挂"}};
            for (int entry = 0; entry < 4; ++entry) {
                const QString at = businessDate.addDays(-30 + 7 * entry).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 20:1%1:00").arg(entry);
                connection.execute(QStringLiteral("Insert Into VIP_Log (VL_ID,VCM_ID,VL_Type,VL_Descript,VL_DateTime,VL_OperaterClerk,"
                                                  "VL_AuthorizeClerk) Values (%1,%2,%3,%4,%5,N'收银员',%6)")
                                       .arg(logId++).arg(vip, QStringLiteral("N") + db::sqlQuote(QString::fromUtf16(logs[entry].first)),
                                                        QStringLiteral("N") + db::sqlQuote(QString::fromUtf16(logs[entry].second)),
                                                        db::sqlQuote(at), entry == 3 ? QStringLiteral("N'王经理'") : QStringLiteral("NULL")));
                ++counts.logRows;
            }

            // Messages through the queue writer: the member SMS window's (ordinary, birthday)
            // and the lost-member query's.
            if (mobile.trimmed().isEmpty())
                continue;
            MobileMsgRow ordinary;
            ordinary.msg = QStringLiteral("尊敬的会员%1,本周末酒水八折,欢迎光临!").arg(name);
            ordinary.mobileNo = mobile;
            ordinary.dateTime = day;
            ordinary.type = 1;
            ordinary.sendDay = businessDate.addDays(1);
            ordinary.sendBeginTime = 17;
            ordinary.sendEndTime = 18;
            ordinary.vipId = vipId;
            ordinary.sendClerk = QStringLiteral("王经理");
            InsertMobileMsg(connection, ordinary);
            MobileMsgRow birthday = ordinary;
            birthday.msg = QStringLiteral("%1,祝您生日快乐!").arg(name);
            birthday.type = 2;
            birthday.sendDay = businessDate.addDays(3 + card);
            InsertMobileMsg(connection, birthday);
            MobileMsgRow lost;
            lost.msg = QStringLiteral("%1,好久不见,本店新到一批好酒,期待您的光临。").arg(name);
            lost.mobileNo = mobile;
            lost.dateTime = QStringLiteral("%1 1%2:25:00").arg(day).arg(card);
            lost.vipId = vipId;
            lost.sendClerk = QStringLiteral("王经理");
            InsertMobileMsg(connection, lost);
            counts.messages += 3;
        }
        // The station has sent the lost-member messages.
        connection.execute(QStringLiteral("Update MobileMsgs Set MM_IfSended=1,MM_IfSuccess=1 Where MM_Type Is Null And Not MM_VCM_ID Is Null"));
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }

    // Gift drinks of top-ups live in the member tables of subsystem 4; a database without them
    // goes without.
    const bool giftDrinks =
        connection.query(QStringLiteral("Select Count(*) From sysobjects Where name='Vip_FreeFoodDetail'")).at(0, 0).toInt() > 0;
    if (giftDrinks && drinks.size() >= 2) {
        for (int card = 0; card < cards.rowCount(); ++card)
            connection.execute(QStringLiteral(
                    "Insert Into Vip_FreeFoodDetail (VCM_ID,FD_No,VFFD_Count,VFFD_Flag,VFFD_CancelFlag,VFFD_SysDate,VFFD_DateTime,"
                    "VFFD_Descript,VFFD_RoomNo,VFFD_ClerkName) Values (%1,%2,6,'F',0,%4,%5,N'充值赠送','',N'收银员'),"
                    "(%1,%2,-2,'D',0,%4,%5,N'消费赠送酒水','V01',N'收银员'),(%1,%3,2,'F',0,%4,%5,N'充值赠送','',N'收银员')")
                                       .arg(cards.at(card, 0).toString(), db::sqlQuote(drinks.at(0)), db::sqlQuote(drinks.at(1)),
                                            db::sqlQuote(day), db::sqlQuote(day + QStringLiteral(" 20:00:00"))));
    }
    return counts;
}
