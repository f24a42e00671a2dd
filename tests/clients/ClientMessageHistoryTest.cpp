// The demo history's queued client messages.
#include "RegularClientFixture.h"

#include "ClientMessageHistory.h"

class ClientMessageHistoryTest : public RegularClientFixture
{
};

TEST_F(ClientMessageHistoryTest, FollowTheClientsPresentAndTheSeed)
{
    db::Connection &shared = sysset->acOkSys;
    const QDate businessDate(2026, 12, 12);
    const ClientMessageCounts none = AddClientMessages(shared, businessDate, 7);
    EXPECT_EQ(none.ordinary + none.birthday + none.sent, 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MobileMsgs")), QStringLiteral("0")) << "no clients, no messages";

    for (int id = 1; id <= 60; ++id) {
        const QString born = QStringLiteral("'19%1-%2-%3'").arg(70 + id % 30).arg(id % 3 == 0 ? 12 : 5).arg(1 + id % 28, 2, 10, QChar(u'0'));
        addClient(id, QStringLiteral("客%1").arg(id), QStringLiteral("CM_PhoneNo, CM_Birthday"),
                  (id % 10 == 0 ? QStringLiteral("''") : QStringLiteral("'1380000%1'").arg(id, 4, 10, QChar(u'0'))) + u',' + born);
    }
    const auto queued = [this] {
        return rowOf(QStringLiteral("select MM_ClientMasterID, MM_Msg, MM_MobileNo, MM_Type, MM_DateTime, MM_SendDateTime, MM_IfSended "
                                    "from MobileMsgs order by MM_ID"));
    };
    const ClientMessageCounts counts = AddClientMessages(shared, businessDate, 7);
    EXPECT_GT(counts.ordinary, 0);
    EXPECT_GT(counts.birthday, 0);
    EXPECT_GT(counts.sent, 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MobileMsgs")), QString::number(counts.ordinary + counts.birthday));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MobileMsgs M left join ClientMaster C on C.CM_ID=M.MM_ClientMasterID "
                                    "where C.CM_ID is null or isnull(C.CM_PhoneNo,'')='' or M.MM_MobileNo<>C.CM_PhoneNo")),
              QStringLiteral("0"))
        << "every row is a client's, to the client's first number";
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MobileMsgs where (MM_IfSended=1 and MM_SendDateTime>='2026-12-12') "
                                    "or (MM_IfSended=0 and MM_SendDateTime<'2026-12-12')")),
              QStringLiteral("0"))
        << "sent exactly when the send day has passed";
    const db::ResultSet reminders = connection.query(QStringLiteral(
        "select C.CM_Birthday, M.MM_SendDateTime from MobileMsgs M join ClientMaster C on C.CM_ID=M.MM_ClientMasterID "
        "where M.MM_Type=2"));
    for (int row = 0; row < reminders.rowCount(); ++row) {
        const QDate born = QDate::fromString(reminders.at(row, 0).toString().left(10), QStringLiteral("yyyy-MM-dd"));
        const QDate sendDay = QDate::fromString(reminders.at(row, 1).toString().left(10), QStringLiteral("yyyy-MM-dd"));
        EXPECT_EQ(sendDay, QDate(2026, born.month(), born.day()).addDays(-1)) << "a day ahead of this year's birthday";
        EXPECT_EQ(born.month(), 12) << "born in the business date's month";
    }

    const QStringList first = queued();
    exec(QStringLiteral("delete from MobileMsgs"));
    AddClientMessages(shared, businessDate, 7);
    EXPECT_EQ(queued(), first) << "the same seed gives the same rows";
}
