// The member lookups at payment driven offscreen: the member search with its authorisation, the
// password entry, the fingerprint identification and the one-time password sender.
#include "support/BillsFixture.h"
#include "RecordingFingerprintEngine.h"

#include "membercards/FindVipfrm.h"
#include "membercards/VIPInputPassfrm.h"
#include "payment/VipFingerprints.h"
#include "payment/VipPasswordSender.h"
#include "authorisation/frmSelectAuthorizeClerk.h"
#include "controls/GridEmptyText.h"
#include "core/ModalRunner.h"
#include "core/TextScrambler.h"
#include "db/Dataset.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

class MemberLookupWindowsTest : public BillsFixture
{
protected:
    void SetUp() override
    {
        BillsFixture::SetUp();
        exec(QStringLiteral("insert into VipCardType (VCT_No, VCT_Name) values ('01', '金卡')"));
        exec(QStringLiteral(
            "insert into VIPCardMaster (VCM_ID, VCT_No, VCM_CardNo, VCM_GuestName, VCM_MobileNo, VCM_EndDate, "
            "VCM_IfWriteOff, VCM_PassWordMode, VCM_PassWord, VCM_ZhiWen1, VCM_ZhiWen2) values "
            "(1001, '01', 'A1001', '张三', '13800000001', '2027-06-30', 0, 1, NULL, 'fp-1001-a', 'fp-1001-b'), "
            "(1002, '01', 'A1002', '张四', '13800000002', NULL, 0, 0, '%1', 'fp-1002-a', ''), "
            "(1003, '01', 'A1003', '张五', '13800000003', NULL, 1, 0, NULL, 'fp-1003-a', 'fp-1003-b'), "
            "(1004, '01', 'A1004', '王六', '', NULL, 0, 1, NULL, 'fp-1004-a', 'fp-1004-b')")
                 .arg(ScrambleText(QStringLiteral("8866"))));
    }

    static QStringList cardsFound(const TfrmFindVip &window)
    {
        QStringList cards;
        db::Dataset &query = *window.qryFindVip;
        if (!query.isActive())
            return cards;
        for (query.first(); !query.eof(); query.next())
            cards << query.fieldByName(QStringLiteral("VCM_ID")).asString();
        cards.sort();
        return cards;
    }

    QStringList cardRow(const QString &vipId)
    {
        return rowOf(QStringLiteral("select VCM_PassWordTmp, VCM_PassWordDateTime from VIPCardMaster where VCM_ID=") + vipId);
    }
};

TEST_F(MemberLookupWindowsTest, SearchRules)
{
    struct Case
    {
        const char *name;
        const char *cardNo;
        const char *mobileNo;
        QStringList found;
    };
    const QList<Case> cases = {
        {"张", "", "", {"1001", "1002"}},               // a prefix; the written-off 1003 is never found
        {"张", "", "13800000002", {"1002"}},            // name and mobile must both match
        {"张", "A1004", "", {}},
        {"", "A1003", "", {}},
        {"", "A1004", "", {"1004"}},
        {"三", "", "", {}},                             // a prefix, not a part
        {"O'Brien", "", "", {}},                        // a quote is data
    };
    TfrmFindVip window;
    for (const Case &c : cases) {
        window.edtGuestName->setText(QString::fromUtf8(c.name));
        window.edtCardNo->setText(QLatin1String(c.cardNo));
        window.edtMobileNo->setText(QLatin1String(c.mobileNo));
        window.btnQueryClick();
        EXPECT_EQ(cardsFound(window), c.found) << c.name << "/" << c.cardNo << "/" << c.mobileNo;
        EXPECT_EQ(window.emptyText->isShown(), c.found.isEmpty()) << c.name << "/" << c.cardNo;
    }
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(MemberLookupWindowsTest, BlankEditsLeaveTheGridAsItWas)
{
    TfrmFindVip window;
    EXPECT_TRUE(window.emptyText->isShown());
    EXPECT_EQ(window.emptyText->text(), QStringLiteral("无转并房记录"));
    window.edtGuestName->setText(QStringLiteral("张"));
    window.btnQueryClick();
    window.edtGuestName->setText(QStringLiteral("   "));
    window.edtCardNo->setText(QStringLiteral(" "));
    window.btnQueryClick();
    EXPECT_EQ(cardsFound(window), (QStringList{"1001", "1002"}));
    EXPECT_TRUE(TfrmFindVip::searchSql(QStringLiteral(" "), {}, QStringLiteral("\t")).isEmpty());
}

TEST_F(MemberLookupWindowsTest, EnterMovesFromNameToCardToMobileToQuery)
{
    TfrmFindVip window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.edtGuestName->setFocus();
    QTest::keyClick(window.edtGuestName, Qt::Key_Return);
    EXPECT_TRUE(window.edtCardNo->hasFocus());
    QTest::keyClick(window.edtCardNo, Qt::Key_Enter);
    EXPECT_TRUE(window.edtMobileNo->hasFocus());
    QTest::keyClick(window.edtMobileNo, Qt::Key_Return);
    EXPECT_TRUE(window.btnQuery->hasFocus());
    EXPECT_TRUE(window.isVisible()); // Enter never closes the search
}

TEST_F(MemberLookupWindowsTest, ChoosingNeedsRowsAndWhereAskedAManagersAuthorisation)
{
    struct Case
    {
        int canSelect;
        int authorizeMode;
        int managerAnswer; // 0: no authorisation expected
        int result;
    };
    const QList<Case> cases = {
        {1, 0, 0, mrOk},
        {3, 0, 0, mrOk},
        {2, 1, mrOk, mrOk},
        {2, 2, mrOk, mrOk},
        {2, 0, mrCancel, 0}, // cancelled: the search stays open
    };
    for (const Case &c : cases) {
        sysset->CashierCanSelectVip = qint16(c.canSelect);
        sysset->AuthorizeMode = c.authorizeMode;
        TfrmFindVip window;
        window.MasterID = QStringLiteral("M0001");
        window.RoomNo = QStringLiteral("V01");
        window.setResult(0);
        window.btnSelectClick(); // no search yet: nothing happens
        EXPECT_EQ(window.result(), 0);

        window.edtCardNo->setText(QStringLiteral("A1002"));
        window.btnQueryClick();
        int asked = 0;
        ModalRunnerScope runner([&](QDialog *dialog) {
            auto *authorisation = qobject_cast<TfrmSelectAuthorizeClerk *>(dialog);
            if (!authorisation)
                return int(mrCancel);
            ++asked;
            EXPECT_EQ(authorisation->OperateType, 13);
            EXPECT_EQ(authorisation->MasterID, QStringLiteral("M0001"));
            EXPECT_EQ(authorisation->RoomNo, QStringLiteral("V01"));
            EXPECT_TRUE(authorisation->AuthorizeClerkName.isEmpty());
            EXPECT_EQ(authorisation->Description, QStringLiteral(" 房台:V01[M0001] 会员卡号:A1002"));
            EXPECT_TRUE(authorisation->btnSelect->isHidden());
            EXPECT_EQ(authorisation->edtPassWord->isReadOnly(), c.authorizeMode == 1);
            return c.managerAnswer;
        });
        window.btnSelectClick();
        EXPECT_EQ(asked, c.managerAnswer ? 1 : 0) << c.canSelect << "/" << c.authorizeMode;
        EXPECT_EQ(window.result(), c.result) << c.canSelect << "/" << c.authorizeMode;
        EXPECT_EQ(window.qryFindVip->fieldByName(QStringLiteral("VCM_ID")).asString(), QStringLiteral("1002"));
    }
}

TEST_F(MemberLookupWindowsTest, PasswordEntryConfirmsOnEnter)
{
    TfrmVIPInputPass window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("输入会员密码"));
    EXPECT_EQ(window.edtPassWord->echoMode(), QLineEdit::Password);
    window.show();
    QTest::keyClicks(window.edtPassWord, QStringLiteral("8866"));
    QTest::keyClick(window.edtPassWord, Qt::Key_Return);
    EXPECT_EQ(window.result(), mrOk);
    EXPECT_EQ(window.edtPassWord->text(), QStringLiteral("8866"));

    TfrmVIPInputPass cancelled;
    cancelled.btnCancel->click();
    EXPECT_EQ(cancelled.result(), mrCancel);
}

TEST_F(MemberLookupWindowsTest, FingerprintsOfIssuedCardsUnderTwoIdsEach)
{
    RecordingFingerprintEngine engine;
    {
        VipFingerprints fingerprints(engine, sysset->acOkSys);
        EXPECT_EQ(engine.cachesCreated, 1);
        EXPECT_TRUE(engine.autoIdentify);
        EXPECT_EQ(engine.identifyMode, 8);
        EXPECT_TRUE(engine.started);
        const QList<std::pair<int, QString>> expected = {
            {1, "fp-1001-a"}, {2, "fp-1001-b"}, {3, "fp-1002-a"}, {4, ""}, {5, "fp-1004-a"}, {6, "fp-1004-b"}};
        EXPECT_EQ(engine.added, expected);

        QSignalSpy identified(&fingerprints, &VipFingerprints::cardIdentified);
        engine.capture(5);
        engine.capture(4);
        engine.capture(7); // no such template: nothing
        engine.capture(0);
        ASSERT_EQ(identified.size(), 2);
        EXPECT_EQ(identified[0].at(0).toString(), QStringLiteral("1004"));
        EXPECT_EQ(identified[1].at(0).toString(), QStringLiteral("1002"));
        EXPECT_EQ(engine.cachesFreed, 0);
    }
    EXPECT_EQ(engine.cachesFreed, 1);
}

TEST_F(MemberLookupWindowsTest, FingerprintCacheIsFreedWhenTheCardsCannotBeRead)
{
    RecordingFingerprintEngine engine;
    sysset->acOkSys.injectGeneralFailure();
    EXPECT_THROW(VipFingerprints(engine, sysset->acOkSys), db::DbError);
    EXPECT_EQ(engine.cachesFreed, 1);
    EXPECT_FALSE(engine.started);
}

TEST_F(MemberLookupWindowsTest, NoDeviceIdentifiesNobody)
{
    NoFingerprintDevice engine;
    VipFingerprints fingerprints(engine, sysset->acOkSys);
    QSignalSpy identified(&fingerprints, &VipFingerprints::cardIdentified);
    EXPECT_EQ(fingerprints.cardOf(1), QStringLiteral("1001")); // loaded all the same
    EXPECT_TRUE(identified.isEmpty());
}

TEST_F(MemberLookupWindowsTest, OneTimePasswordIsSentAndKeptScrambled)
{
    VipPasswordSender sender(sysset->acOkSys);
    ASSERT_TRUE(sender.send(QStringLiteral("1001")));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("密码已经发送!")});
    const QStringList sms = rowOf(QStringLiteral("select MM_Msg, MM_MobileNo from MobileMsgs"));
    ASSERT_EQ(sms.size(), 2);
    EXPECT_EQ(sms[1], QStringLiteral("13800000001"));
    const QString prefix = QStringLiteral("尊贵的会员,本次交易的密码为:");
    const QString code = sms[0].mid(prefix.size(), 6);
    EXPECT_EQ(sms[0], prefix + code + QStringLiteral(",请妥善保管!"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(code).hasMatch()) << code.toStdString();
    const QStringList card = cardRow(QStringLiteral("1001"));
    EXPECT_EQ(UnscrambleText(card[0]), code);
    // Stamped with the server's time, which the password lookup compares with.
    EXPECT_LE(std::abs(QDateTime::fromString(card[1].left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                           .secsTo(QDateTime::currentDateTime())),
              120);
}

TEST_F(MemberLookupWindowsTest, PermanentPasswordIsSentWithoutChangingTheCard)
{
    const QStringList before = cardRow(QStringLiteral("1002"));
    ASSERT_TRUE(VipPasswordSender(sysset->acOkSys).send(QStringLiteral("1002")));
    EXPECT_EQ(scalar(QStringLiteral("select MM_Msg from MobileMsgs")), QStringLiteral("尊贵的会员,本次交易的密码为:8866,请妥善保管!"));
    EXPECT_EQ(cardRow(QStringLiteral("1002")), before);
}

TEST_F(MemberLookupWindowsTest, SendingThatFailsSaysSoAndKeepsNoNewCode)
{
    VipPasswordSender sender(sysset->acOkSys);
    const QStringList before = cardRow(QStringLiteral("1004"));
    EXPECT_FALSE(sender.send(QStringLiteral("1004")));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("会员没有登记手机号码!")});
    EXPECT_EQ(cardRow(QStringLiteral("1004")), before);

    messages->messages.clear();
    exec(QStringLiteral("update VIPCardMaster set VCM_MobileNo='13800000004' where VCM_ID=1004"));
    const int statements = expectUnchangedOnEveryFailure(
        [] {}, [&sender] { sender.send(QStringLiteral("1004")); },
        [this] {
            return cardRow(QStringLiteral("1004")) + QStringList{scalar(QStringLiteral("select count(*) from MobileMsgs"))};
        });
    EXPECT_GE(statements, 3);
    for (const QString &text : messages->texts().mid(0, messages->texts().size() - 1))
        EXPECT_EQ(text, QStringLiteral("密码发送失败!"));
    EXPECT_EQ(messages->texts().last(), QStringLiteral("密码已经发送!"));

    messages->messages.clear();
    EXPECT_FALSE(sender.send(QStringLiteral("9999"))); // no card: nothing at all
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(MemberLookupWindowsTest, CodesAreSixDigitsFromTheWholeRange)
{
    QSet<QString> codes;
    for (int i = 0; i < 200; ++i) {
        const QString code = VipPasswordSender::newCode();
        ASSERT_EQ(code.size(), 6);
        ASSERT_TRUE(code.toInt() >= 0 && code.toInt() <= 999999);
        codes.insert(code);
    }
    EXPECT_GT(codes.size(), 190); // not a clock-seeded handful
}

} // namespace
