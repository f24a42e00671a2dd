// "发送短信--历史常客": recipients from the client query's conditions, birthday reminders of the
// chosen year, rows queued whatever the send day, and the outbox of the window's clients.
#include "RegularClientFixture.h"

#include "clients/ClientWindowOptions.h"
#include "clients/frmSendMobileMsgOfHisClient.h"
#include "core/ModalRunner.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

class ClientSmsTest : public RegularClientFixture
{
protected:
    // Four clients born in February: 王一, 李二 on 29 February, 张三 without a number, 赵四; and
    // 钱五, born in May.
    void addClients()
    {
        const char *const rows[][4] = {{"1", "王一", "'13800000001'", "'1990-02-10'"},
                                       {"2", "李二", "'13800000002'", "'1992-02-29'"},
                                       {"3", "张三", "''", "'1985-02-15'"},
                                       {"4", "赵四", "'13800000004'", "'1988-02-20'"},
                                       {"5", "钱五", "'13800000005'", "'1991-05-10'"}};
        for (const auto &row : rows)
            addClient(QString::fromUtf8(row[0]).toInt(), QString::fromUtf8(row[1]), QStringLiteral("CM_PhoneNo, CM_Birthday"),
                      QString::fromUtf8(row[2]) + u',' + QString::fromUtf8(row[3]));
    }

    std::unique_ptr<TfrmSendMobileMsgOfHisClient> open(const QVariantMap &options)
    {
        auto window = std::make_unique<TfrmSendMobileMsgOfHisClient>();
        window->Prepare(options);
        return window;
    }
    static QVariantMap birthdays(int year, int month, const QString &conditions)
    {
        return {{ClientSmsOptions::ClientConditions, conditions},
                {ClientSmsOptions::BirthdayYear, year},
                {ClientSmsOptions::BirthdayMonth, month}};
    }
    QStringList queued(const char *columns = "MM_ClientMasterID, MM_Msg, MM_Type, MM_SendDateTime")
    {
        return rowOf(QStringLiteral("select %1 from MobileMsgs order by MM_ID").arg(QLatin1StringView(columns)));
    }
    void addQueued(int clientId, int sent)
    {
        exec(QStringLiteral("insert into MobileMsgs (MM_Msg, MM_MobileNo, MM_ReceiveOrSendFlag, MM_DateTime, MM_Type, "
                            "MM_SendDateTime, MM_IfSended, MM_ClientMasterID) values ('旧', '139', 'S', '2026-12-12', 1, "
                            "'2026-12-13', %1, %2)")
                 .arg(sent)
                 .arg(clientId));
    }
};

TEST_F(ClientSmsTest, FebruaryRemindersOfACommonYearCountOnlyTheRowsToBeQueued)
{
    addClients();
    const auto window = open(birthdays(2023, 2, QStringLiteral(" And (Month(CM_BirthDay)=2)")));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("发送短信--历史常客"));
    EXPECT_EQ(window->edtBirthDay->text(), QStringLiteral("2023年2月"));
    ASSERT_TRUE(window->rbSendType2->isEnabled());
    window->rbSendType2->setChecked(true);
    window->edtMsg->setPlainText(QStringLiteral("[G]:[SR]生日快乐[VT]"));
    answer(IDYES);
    window->send();

    EXPECT_EQ(messages->texts(), (QStringList{QStringLiteral("根据之前的查询选项,将发送:2条记录,是否确认?"),
                                              QStringLiteral("已加入短信队列:2条\n未加入:1条(手机号为空1)")}));
    EXPECT_EQ(queued("MM_ClientMasterID, MM_Msg, MM_MobileNo, MM_Type, MM_SendDateTime, MM_DateTime, MM_VCM_ID, MM_SendClerk"),
              (QStringList{QStringLiteral("1"), QStringLiteral("王一:2023-02-10生日快乐[VT]"), QStringLiteral("13800000001"),
                           QStringLiteral("2"), QStringLiteral("2023-02-09"), QStringLiteral("2026-12-12 00:00:00"), QStringLiteral("NULL"),
                           QStringLiteral("王经理"), QStringLiteral("4"), QStringLiteral("赵四:2023-02-20生日快乐[VT]"),
                           QStringLiteral("13800000004"), QStringLiteral("2"), QStringLiteral("2023-02-19"),
                           QStringLiteral("2026-12-12 00:00:00"), QStringLiteral("NULL"), QStringLiteral("王经理")}))
        << "李二 has no birthday in 2023, 张三 no number; the past send days are queued all the same";
    EXPECT_TRUE(window->rbTypeBirthday->isChecked());

    // An ordinary message to the same selection counts the same way.
    window->rbSendType1->setChecked(true);
    window->edtMsg->setPlainText(QStringLiteral("[G]您好"));
    answer(IDNO);
    window->send();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("根据之前的查询选项,将发送:2条记录,是否确认?")});
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MobileMsgs")), QStringLiteral("2"));
}

TEST_F(ClientSmsTest, RemindersWhoseSendDayHasPassedAreQueued)
{
    addClients();
    struct Reminder
    {
        int year;
        int month;
        int lead;
        QStringList rows;
    };
    const QList<Reminder> reminders{
        {2023, 5, 1, {QStringLiteral("5"), QStringLiteral("钱五2023-05-10"), QStringLiteral("2"), QStringLiteral("2023-05-09")}},
        {2024, 2, 3, {QStringLiteral("1"), QStringLiteral("王一2024-02-10"), QStringLiteral("2"), QStringLiteral("2024-02-07"),
                      QStringLiteral("2"), QStringLiteral("李二2024-02-29"), QStringLiteral("2"), QStringLiteral("2024-02-26"),
                      QStringLiteral("4"), QStringLiteral("赵四2024-02-20"), QStringLiteral("2"), QStringLiteral("2024-02-17")}},
    };
    for (const Reminder &reminder : reminders) {
        SCOPED_TRACE(reminder.year);
        exec(QStringLiteral("delete from MobileMsgs"));
        const auto window = open(birthdays(reminder.year, reminder.month,
                                           QStringLiteral(" And (Month(CM_BirthDay)=%1)").arg(reminder.month)));
        window->rbSendType2->setChecked(true);
        window->edtBirthDayBefore->setValue(reminder.lead);
        window->edtMsg->setPlainText(QStringLiteral("[G][SR]"));
        answer(IDYES);
        window->send();
        EXPECT_EQ(queued(), reminder.rows);
        EXPECT_EQ(messages->texts().value(0),
                  QStringLiteral("根据之前的查询选项,将发送:%1条记录,是否确认?").arg(reminder.rows.size() / 4));
    }
}

TEST_F(ClientSmsTest, ASingleClientBornOn29FebruaryGetsNoReminderInACommonYear)
{
    addClients();
    QVariantMap options = birthdays(2023, 2, QString());
    options.insert(ClientSmsOptions::ClientId, 2);
    options.insert(ClientSmsOptions::ClientName, QStringLiteral("李二"));
    const auto window = open(options);
    EXPECT_EQ(window->edtClientName->text(), QStringLiteral("李二"));
    window->rbSendType2->setChecked(true);
    window->edtMsg->setPlainText(QStringLiteral("[G][SR]"));
    answer(IDYES);
    window->send();
    EXPECT_EQ(messages->texts(), (QStringList{QStringLiteral("是否确认发送短信给常客:李二?"),
                                              QStringLiteral("已加入短信队列:0条\n未加入:1条(无生日日期1)")}));
    EXPECT_TRUE(queued().isEmpty());

    // Without a month chosen there are no reminders, and an ordinary message goes to a client
    // without a number to nobody.
    const auto plain = open({{ClientSmsOptions::ClientId, 3}, {ClientSmsOptions::ClientName, QStringLiteral("张三")}});
    EXPECT_FALSE(plain->rbSendType2->isEnabled());
    EXPECT_TRUE(plain->edtBirthDay->text().isEmpty());
    plain->edtMsg->setPlainText(QStringLiteral("[G]您好"));
    answer(IDYES);
    plain->send();
    EXPECT_EQ(messages->texts().value(1), QStringLiteral("已加入短信队列:0条\n未加入:1条(手机号为空1)"));
    EXPECT_TRUE(queued().isEmpty());
}

TEST_F(ClientSmsTest, TheOutboxOfOneClientListsAndDeletesOnlyHisRows)
{
    addClients();
    addQueued(1, 0);
    addQueued(1, 1);
    addQueued(4, 0);
    exec(QStringLiteral("insert into MobileMsgs (MM_Msg, MM_MobileNo, MM_ReceiveOrSendFlag, MM_DateTime, MM_Type, MM_SendDateTime, "
                        "MM_VCM_ID) values ('会员', '137', 'S', '2026-12-12', 1, '2026-12-13', 1)"));
    const auto single = open({{ClientSmsOptions::ClientId, 1}, {ClientSmsOptions::ClientName, QStringLiteral("王一")}});
    single->loadOutbox();
    ASSERT_EQ(single->qryHisMMsg->recordCount(), 2);
    EXPECT_EQ(single->qryHisMMsg->fieldByName(QStringLiteral("CM_GuestName")).asString(), QStringLiteral("王一"));
    answer(IDYES);
    single->deleteBatch();
    EXPECT_EQ(messages->texts().value(0), QStringLiteral("将批量删除:1条短信,已发送的是不会被删除的,是否确认?"));
    EXPECT_EQ(queued("MM_ClientMasterID, MM_VCM_ID, MM_IfSended"),
              (QStringList{QStringLiteral("1"), QStringLiteral("NULL"), QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("NULL"),
                           QStringLiteral("0"), QStringLiteral("NULL"), QStringLiteral("1"), QStringLiteral("0")}))
        << "the sent row, the other client's and the member's stay";

    const auto batch = open({{ClientSmsOptions::ClientConditions, QString()}});
    batch->loadOutbox();
    EXPECT_EQ(batch->qryHisMMsg->recordCount(), 2) << "every client message, no member message";
}

TEST_F(ClientSmsTest, TheClientListOpensTheWindowThroughTheRegistry)
{
    addClients();
    QString receiver, birthday;
    bool reminders = false;
    ModalRunnerScope runner([&](QDialog *dialog) {
        auto *window = qobject_cast<TfrmSendMobileMsgOfHisClient *>(dialog);
        EXPECT_NE(window, nullptr);
        if (window) {
            receiver = window->edtClientName->text();
            birthday = window->edtBirthDay->text();
            reminders = window->rbSendType2->isEnabled();
        }
        return int(QDialog::Rejected);
    });
    WindowRequest request{QStringLiteral("TfrmSendMobileMsgOfHisClient"), QStringLiteral("发送短信--历史常客"), true, QString(),
                          {{ClientSmsOptions::ClientConditions, QStringLiteral(" And (Month(CM_BirthDay)=5)")},
                           {ClientSmsOptions::ClientId, 5},
                           {ClientSmsOptions::ClientName, QStringLiteral("钱五")},
                           {ClientSmsOptions::BirthdayYear, 2027},
                           {ClientSmsOptions::BirthdayMonth, 5}}};
    EXPECT_EQ(WindowRegistry::showModal(request, nullptr), int(QDialog::Rejected));
    EXPECT_EQ(receiver, QStringLiteral("钱五"));
    EXPECT_EQ(birthday, QStringLiteral("2027年5月"));
    EXPECT_TRUE(reminders);
}
