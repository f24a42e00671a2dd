// The client record: the dialog's three modes, the checks and the save with its number check,
// the new client's key, and the list at the saved client.
#include "ClientRecordsFixture.h"

#include "clients/ClientConditions.h"
#include "clients/ClientRecord.h"
#include "clients/frmQueryClientMaster.h"
#include "clients/frmUpdateClientMaster.h"
#include "controls/MaskDate.h"
#include "controls/QueryFilterBar.h"
#include "core/ModalRunner.h"
#include "db/WriteTransaction.h"
#include "support/MessageRecorder.h"
#include "support/RecordingServer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <thread>

namespace {

class ClientRecordTest : public ClientRecordsFixture
{
protected:
    void SetUp() override
    {
        ClientRecordsFixture::SetUp();
        sysset->Rights[85] = true;
        addClient({1, "张三", "13800000001", {}, {}, "1990-02-14", 5, 1200, "2024-02-29", "王经理", 1, 0});
        addClient({3, "李四", "13500000003", {}, "13700000003", {}, 1, 100, {}, {}, 0, 0});
    }
    // Fills the boxes of a new client.
    static void fill(TfrmUpdateClientMaster &d, const QString &name, const QString &appellation, const QStringList &numbers)
    {
        d.edtXingMing->setText(name);
        d.edtChengHu->setEditText(appellation);
        QLineEdit *boxes[] = {d.edtMobileNo1, d.edtMobileNo2, d.edtMobileNo3};
        for (int i = 0; i < 3; ++i)
            boxes[i]->setText(numbers.value(i));
    }
    QString column(int id, const QString &name)
    {
        // Style 120: a date-time as yyyy-mm-dd hh:mi:ss, of which a date column keeps its first 10.
        const QString value = scalar(QStringLiteral("Select Case When %1 Is Null Then '<null>' Else Convert(varchar(19), %1, 120) End "
                                                    "From ClientMaster Where CM_ID=%2")
                                         .arg(name)
                                         .arg(id));
        return value;
    }
    QString day(int id, const QString &name) { return column(id, name).left(10); }
};

TEST_F(ClientRecordTest, TheThreeModes)
{
    struct Case
    {
        const char *caption;
        std::function<void(TfrmUpdateClientMaster &)> open;
        bool viewing;
    };
    const Case cases[] = {
        {"客户资料-新增", [](TfrmUpdateClientMaster &d) { d.PrepareAdd(); }, false},
        {"客户资料-修改", [](TfrmUpdateClientMaster &d) { ASSERT_TRUE(d.LoadClient(1, true)); }, false},
        {"客户资料-查看", [](TfrmUpdateClientMaster &d) { ASSERT_TRUE(d.LoadClient(1, false)); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        TfrmUpdateClientMaster dialog;
        c.open(dialog);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(dialog.pnlEdit->isEnabled(), !c.viewing);
        EXPECT_EQ(dialog.btnOK->isVisible(), !c.viewing);
        EXPECT_EQ(dialog.btnCancel->isVisible(), !c.viewing);
        EXPECT_EQ(dialog.pnlAudit->isVisible(), c.viewing);
        EXPECT_EQ(dialog.btnReturn->isVisible(), c.viewing);
        EXPECT_EQ(dialog.edtChengHu->count(), 4); // 先生, 女士, 小姐, 老板
        EXPECT_TRUE(dialog.edtChengHu->isEditable());
        EXPECT_EQ(dialog.edtXingMing->maxLength(), 15);
        EXPECT_EQ(dialog.edtMobileNo3->maxLength(), 11);
        EXPECT_EQ(dialog.edtVipCardNo->maxLength(), 20);
    }
    TfrmUpdateClientMaster shown;
    ASSERT_TRUE(shown.LoadClient(1, false));
    EXPECT_EQ(shown.edtXingMing->text(), QStringLiteral("张三"));
    EXPECT_EQ(shown.edtBirthday->date(), QDate(1990, 2, 14));
    EXPECT_DOUBLE_EQ(shown.edtTotalConsume->value(), 1200);
    EXPECT_TRUE(shown.chkVip->isChecked());
    EXPECT_FALSE(shown.save()); // view mode writes nothing

    MessageRecorder messages;
    TfrmUpdateClientMaster gone;
    EXPECT_FALSE(gone.LoadClient(99, true));
    EXPECT_EQ(messages.texts(), QStringList{"该客户资料已不存在,请重新查询!"});
}

TEST_F(ClientRecordTest, TheChecksStopInOrderWithTheFocusOnTheBox)
{
    struct Case
    {
        const char *name;
        const char *appellation;
        QStringList numbers;
        const char *message;
    };
    const Case cases[] = {
        {"  ", "", {}, "请输入姓名!"},
        {"王五", " ", {}, "请选择称呼!"},
        {"王五", "先生", {" "}, "请输入电话号码!"},
        {"王五", "先生", {"13900000009", "13700000003"}, "号码:13700000003 已经被用户:李四 使用了!"},
        {"王五", "先生", {"13800000001"}, "号码:13800000001 已经被用户:张三 使用了!"},
    };
    const QString before = clientTables();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        MessageRecorder messages;
        TfrmUpdateClientMaster dialog;
        dialog.PrepareAdd();
        dialog.show();
        fill(dialog, QString::fromUtf8(c.name), QString::fromUtf8(c.appellation), c.numbers);
        EXPECT_FALSE(dialog.save());
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(dialog.edtXingMing->text(), QString::fromUtf8(c.name)); // the input stays
        const QString message = QString::fromUtf8(c.message);
        QWidget *expected = dialog.edtMobileNo1;
        if (message == QStringLiteral("请输入姓名!"))
            expected = dialog.edtXingMing;
        else if (message == QStringLiteral("请选择称呼!"))
            expected = dialog.edtChengHu;
        else if (message.contains(QStringLiteral("13700000003")))
            expected = dialog.edtMobileNo2;
        QWidget *focused = dialog.focusWidget();
        EXPECT_TRUE(focused == expected || (focused && focused->parentWidget() == expected));
    }
    EXPECT_EQ(clientTables(), before);
}

TEST_F(ClientRecordTest, SavesAsATable)
{
    struct Case
    {
        const char *what;
        int client; // 0: a new one
        QStringList numbers;
        bool saved;
    };
    const Case cases[] = {
        {"new with numbers of its own", 0, {"13900000001", "13900000002"}, true},
        {"new with 手机号2 equal to another's 手机号3", 0, {"13900000003", "13700000003"}, false},
        {"a change keeping its own numbers", 3, {"13500000003", {}, "13700000003"}, true},
        {"a change moving its numbers between boxes", 3, {"13700000003", "13500000003"}, true},
        {"a change taking another's number", 3, {"13500000003", "13800000001"}, false},
        {"new with 手机号3 equal to another's 手机号1", 0, {"13900000005", {}, "13800000001"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MessageRecorder messages;
        const QString before = clientTables();
        const int count = scalar(QStringLiteral("Select Count(*) From ClientMaster")).toInt();
        TfrmUpdateClientMaster dialog;
        if (c.client == 0)
            dialog.PrepareAdd();
        else
            ASSERT_TRUE(dialog.LoadClient(c.client, true));
        fill(dialog, QStringLiteral("王五"), QStringLiteral("先生"), c.numbers);
        EXPECT_EQ(dialog.save(), c.saved);
        if (!c.saved) {
            EXPECT_EQ(clientTables(), before);
            continue;
        }
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(',').toStdString();
        const int id = dialog.savedId();
        EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From ClientMaster")).toInt(), count + (c.client == 0 ? 1 : 0));
        EXPECT_EQ(column(id, QStringLiteral("CM_PhoneNo")), c.numbers.value(0).trimmed());
        if (c.client == 0) {
            EXPECT_GT(id, 3);
            EXPECT_EQ(column(id, QStringLiteral("CM_CreateFlag")), QStringLiteral("1"));
            EXPECT_EQ(day(id, QStringLiteral("CM_CreateDate")), QStringLiteral("2024-05-31"));
            EXPECT_EQ(column(id, QStringLiteral("CM_InputClerk")), QStringLiteral("经理甲"));
            EXPECT_EQ(column(id, QStringLiteral("CM_InputDateTime")), QStringLiteral("2024-05-31 10:00:00"));
            EXPECT_EQ(column(id, QStringLiteral("CM_ModifyClerk")), QStringLiteral("<null>"));
        } else {
            EXPECT_EQ(id, c.client);
            EXPECT_EQ(column(id, QStringLiteral("CM_ModifyClerk")), QStringLiteral("经理甲"));
            EXPECT_EQ(column(id, QStringLiteral("CM_ModifyDateTime")), QStringLiteral("2024-05-31 10:00:00"));
            EXPECT_EQ(column(id, QStringLiteral("CM_CreateFlag")), QStringLiteral("0")); // as it was
        }
    }
}

TEST_F(ClientRecordTest, EmptyDatesStayEmpty)
{
    MessageRecorder messages;
    // A new client with no dates, the birthday box showing its mask only.
    TfrmUpdateClientMaster add;
    add.PrepareAdd();
    fill(add, QStringLiteral("王五"), QStringLiteral("先生"), {QStringLiteral("13900000001")});
    add.edtBirthday->setText(QString());
    ASSERT_TRUE(add.save());
    for (const char *date : {"CM_Birthday", "CM_FirstDate", "CM_LastDate"})
        EXPECT_EQ(column(add.savedId(), QLatin1String(date)), QStringLiteral("<null>")) << date;

    // Client 3 has no birthday and no visit dates: they load empty and are saved empty.
    TfrmUpdateClientMaster change;
    ASSERT_TRUE(change.LoadClient(3, true));
    EXPECT_FALSE(change.edtBirthday->date().isValid());
    EXPECT_FALSE(change.edtFirstDate->date().isValid());
    ASSERT_TRUE(change.save());
    for (const char *date : {"CM_Birthday", "CM_FirstDate", "CM_LastDate"})
        EXPECT_EQ(column(3, QLatin1String(date)), QStringLiteral("<null>")) << date;

    // A cleared birthday is stored as none; the visit dates keep what is stored when left empty.
    TfrmUpdateClientMaster clear;
    ASSERT_TRUE(clear.LoadClient(1, true));
    clear.btnClearBirthday->click();
    clear.edtLastDate->setDate({});
    ASSERT_TRUE(clear.save());
    EXPECT_EQ(column(1, QStringLiteral("CM_Birthday")), QStringLiteral("<null>"));
    EXPECT_EQ(day(1, QStringLiteral("CM_LastDate")), QStringLiteral("2024-02-29"));

    // Part of a date is refused rather than dropped.
    TfrmUpdateClientMaster partial;
    ASSERT_TRUE(partial.LoadClient(1, true));
    partial.edtBirthday->setDate({});
    QTest::keyClicks(partial.edtBirthday, QStringLiteral("19900"));
    ASSERT_FALSE(partial.edtBirthday->date().isValid());
    EXPECT_FALSE(partial.save());
    EXPECT_EQ(messages.texts(), QStringList{"生日不是有效的日期!"});
}

TEST_F(ClientRecordTest, AFailedPostKeepsTheDialogAndItsInput)
{
    MessageRecorder messages;
    const QString before = clientTables();
    TfrmUpdateClientMaster dialog;
    dialog.PrepareAdd();
    fill(dialog, QStringLiteral("王五"), QStringLiteral("老板"), {QStringLiteral("13900000001")});
    for (int statement = 0; statement < 2; ++statement) { // the number check, the insert
        sysset->acOkSys.injectGeneralFailure(1, statement + 1, db::DbErrorKind::Database); // after GetDate()
        EXPECT_FALSE(dialog.save());
        sysset->acOkSys.injectGeneralFailure(0);
        EXPECT_EQ(clientTables(), before);
    }
    sysset->acOkSys.injectCommitFailure();
    EXPECT_FALSE(dialog.save());
    sysset->acOkSys.injectCommitFailure(false);
    EXPECT_EQ(clientTables(), before);
    EXPECT_EQ(messages.texts().size(), 3);
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.edtXingMing->text(), QStringLiteral("王五"));
    EXPECT_EQ(dialog.edtChengHu->currentText(), QStringLiteral("老板"));
    EXPECT_TRUE(dialog.save());
    EXPECT_EQ(column(dialog.savedId(), QStringLiteral("CM_Appellation")), QStringLiteral("老板"));
}

TEST_F(ClientRecordTest, TwoStationsSavingOneNewNumber)
{
    // The other station holds its save open (the number written, not yet committed) while this
    // one saves the same number; this one's check waits for the other's commit and then finds it.
    db::Connection other;
    ASSERT_TRUE(other.open(connectionString()));
    clients::ClientRecord first;
    first.guestName = QStringLiteral("甲");
    first.appellation = QStringLiteral("先生");
    first.phone1 = QStringLiteral("18800000001");
    clients::ClientRecord second = first;
    second.guestName = QStringLiteral("乙");
    second.phone3 = first.phone1;
    second.phone1 = QStringLiteral("18800000002");

    std::optional<db::WriteTransaction> held;
    held.emplace(other);
    other.execute(QStringLiteral("Insert Into ClientMaster (CM_GuestName, CM_PhoneNo) Values (N'甲', '18800000001')"));

    std::optional<clients::SaveOutcome> outcome;
    QString error;
    const QString file = connectionString();
    std::thread station([&] {
        db::Connection mine;
        if (!mine.open(file)) {
            error = mine.lastError();
            return;
        }
        try {
            outcome = clients::ClientRecords(mine).save(second, QStringLiteral("经理乙"), QDateTime(QDate(2024, 5, 31), QTime(10, 0)));
        } catch (const db::DbError &e) {
            error = e.message();
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    held->commit();
    held.reset();
    station.join();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_TRUE(outcome.has_value());
    ASSERT_TRUE(outcome->taken.has_value());
    EXPECT_EQ(outcome->taken->number, QStringLiteral("18800000001"));
    EXPECT_EQ(outcome->taken->ownerName, QStringLiteral("甲"));
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From ClientMaster Where CM_PhoneNo='18800000001' Or CM_PhoneNo2='18800000001' "
                                    "Or CM_PhoneNo3='18800000001'")),
              QStringLiteral("1"));
}

// SQL Server: answers the identity of a batch that inserts and reads SCOPE_IDENTITY() together.
class IdentityServer : public RecordingServer
{
public:
    explicit IdentityServer(QStringList &sent) : RecordingServer(sent, QStringLiteral("15.0.2000.5"), 0) {}
    db::ResultSet run(const QString &sql) override
    {
        db::ResultSet result = RecordingServer::run(sql);
        if (sql.contains(QLatin1StringView("SCOPE_IDENTITY()"))) {
            result.hasColumns = true;
            result.fields.append({QStringLiteral("NewID")});
            result.values.push_back(QVariant(4711));
        }
        return result;
    }
};

TEST_F(ClientRecordTest, TheNewKeyIsReadInTheInsertsOwnBatch)
{
    QStringList sent;
    db::Connection server;
    server.openSession(std::make_unique<IdentityServer>(sent), db::Engine::SqlServer);
    clients::ClientRecord record;
    record.guestName = QStringLiteral("王五");
    record.appellation = QStringLiteral("先生");
    record.phone1 = QStringLiteral("13900000001");
    const clients::SaveOutcome outcome =
        clients::ClientRecords(server).save(record, QStringLiteral("经理甲"), QDateTime(QDate(2024, 5, 31), QTime(10, 0)));
    EXPECT_EQ(outcome.id, 4711);
    ASSERT_EQ(sent.size(), 2) << sent.join('\n').toStdString();
    // The number check locks what it reads to the end of the save.
    EXPECT_TRUE(sent[0].contains(QStringLiteral("From ClientMaster with(UPDLOCK, HOLDLOCK) Where"))) << sent[0].toStdString();
    EXPECT_TRUE(sent[1].startsWith(QStringLiteral("Insert Into ClientMaster ("))) << sent[1].toStdString();
    EXPECT_TRUE(sent[1].endsWith(QStringLiteral(";Select SCOPE_IDENTITY() As NewID"))) << sent[1].toStdString();
    EXPECT_TRUE(sent[1].contains(QStringLiteral("N'王五'")));
    EXPECT_FALSE(sent.join('\n').contains(QStringLiteral("@@IDENTITY")));

    // On the embedded engine the same batch answers the row's own key.
    clients::ClientRecord local = record;
    const clients::SaveOutcome saved = clients::ClientRecords(sysset->acOkSys).save(local, QStringLiteral("经理甲"), QDateTime::currentDateTime());
    EXPECT_EQ(saved.id, scalar(QStringLiteral("Select Max(CM_ID) From ClientMaster")).toInt());
    EXPECT_EQ(column(saved.id, QStringLiteral("CM_GuestName")), QStringLiteral("王五"));
}

TEST_F(ClientRecordTest, TheListStandsAtTheSavedClient)
{
    TfrmQueryClientMaster list;
    list.openSteps();
    ASSERT_TRUE(list.runQuery());
    ASSERT_EQ(list.dataset().recordCount(), 2);
    int added = 0;
    {
        ModalRunnerScope runner([&added](QDialog *dialog) {
            auto *record = qobject_cast<TfrmUpdateClientMaster *>(dialog);
            if (!record)
                return int(QDialog::Rejected);
            fill(*record, QStringLiteral("王五"), QStringLiteral("先生"), {QStringLiteral("13900000001")});
            record->save();
            added = record->savedId();
            return record->result();
        });
        list.button(QStringLiteral("&添加(&A)"))->click();
    }
    ASSERT_GT(added, 0);
    EXPECT_EQ(list.dataset().recordCount(), 3);
    EXPECT_EQ(list.currentValue(QStringLiteral("CM_ID")).toInt(), added);

    list.dataset().first();
    const int changed = list.currentValue(QStringLiteral("CM_ID")).toInt();
    {
        ModalRunnerScope runner([](QDialog *dialog) {
            auto *record = qobject_cast<TfrmUpdateClientMaster *>(dialog);
            record->memNote->setPlainText(QStringLiteral("常客"));
            record->save();
            return record->result();
        });
        list.button(QStringLiteral("&修改(&M)"))->click();
    }
    EXPECT_EQ(list.currentValue(QStringLiteral("CM_ID")).toInt(), changed);
    EXPECT_EQ(list.currentValue(QStringLiteral("CM_Note")).toString(), QStringLiteral("常客"));
}

} // namespace
