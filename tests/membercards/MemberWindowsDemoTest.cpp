// The member search and the password entry rendered against the demo venue (demo/*.sql built
// by venue-db in name order, as scripts/demo builds it), and the demo cards' figures checked
// against their ledger. MEMBER_SCREENSHOT_DIR keeps the rendered windows as PNG files.
#include "membercards/FindVipfrm.h"
#include "membercards/VIPInputPassfrm.h"
#include "controls/GridEmptyText.h"
#include "core/Base64.h"
#include "core/TSysset.h"
#include "core/TextScrambler.h"
#include "db/Dataset.h"
#include "db/Schema.h"
#include "support/MessageRecorder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include "support/DemoVenueFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class MemberWindowsDemoTest : public DemoVenueFixture
{
protected:
    QString scalar(const QString &tsql)
    {
        const db::ResultSet rs = sysset->acOkSys.query(tsql);
        return rs.rowCount() > 0 ? rs.at(0, 0).toString() : QString();
    }

    // Keeps the rendered window where MEMBER_SCREENSHOT_DIR asks; answers whether it rendered.
    static bool render(QWidget &window, const QString &name)
    {
        window.show();
        QTest::qWait(50);
        const QPixmap picture = window.grab();
        const QString folder = qEnvironmentVariable("MEMBER_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
        return !picture.isNull() && picture.width() > 200;
    }
};

TEST_F(MemberWindowsDemoTest, MemberSearchFindsTheIssuedDemoCards)
{
    EXPECT_EQ(sysset->CashierCanSelectVip, 2);
    TfrmFindVip window;
    window.edtGuestName->setText(QStringLiteral("张"));
    window.btnQueryClick();
    QStringList found;
    for (window.qryFindVip->first(); !window.qryFindVip->eof(); window.qryFindVip->next())
        found << window.qryFindVip->fieldByName(QStringLiteral("VCM_CardNo")).asString();
    found.sort();
    EXPECT_EQ(found, (QStringList{"880001", "880002"})); // 880003 is not issued
    EXPECT_FALSE(window.emptyText->isShown());
    window.qryFindVip->first();
    EXPECT_TRUE(render(window, QStringLiteral("FindVip")));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(MemberWindowsDemoTest, PasswordEntryRenders)
{
    TfrmVIPInputPass window;
    window.setWindowTitle(QStringLiteral("请输入第一张会员卡的密码"));
    QTest::keyClicks(window.edtPassWord, QStringLiteral("8866"));
    EXPECT_TRUE(render(window, QStringLiteral("VIPInputPass")));
    // The demo card's stored password is the one the guest types.
    EXPECT_EQ(UnscrambleText(scalar(QStringLiteral("select VCM_PassWord from VIPCardMaster where VCM_ID=1001"))),
              window.edtPassWord->text());
}

TEST_F(MemberWindowsDemoTest, DemoCardBalancesAgreeWithTheirLedger)
{
    const db::ResultSet cards = sysset->acOkSys.query(QStringLiteral("select VCM_ID, VCM_Balance, VCM_BalanceE from VIPCardMaster"));
    ASSERT_GE(cards.rowCount(), 4);
    for (int row = 0; row < cards.rowCount(); ++row) {
        const QString id = cards.at(row, 0).toString();
        const double ledger = scalar(QStringLiteral("select IsNull(sum(case when VCD_Flag='C' then VCD_CRMoney else 0 end) "
                                                    "- sum(VCD_DRMoney) + sum(case when VCD_Flag='F' then VCD_KaZengBalance "
                                                    "else 0 end), 0) from VIPCardDetail where VCD_IfWriteOff=0 and VCM_ID=")
                                     + id)
                                  .toDouble();
        EXPECT_DOUBLE_EQ(cards.at(row, 1).toDouble(), ledger) << id.toStdString();
        EXPECT_EQ(cards.at(row, 2).toString(), Base64Encode(QString::number(ledger, 'f', 2).toLatin1()))
            << id.toStdString();
    }
    // One gift expired yesterday, one is valid from today.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from VIPCardDetail where VCD_Flag='F' and "
                                    "VCD_KaZengEndDate < Convert(varchar(10), GetDate(), 23)")),
              QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from VIPCardDetail where VCD_Flag='F' and "
                                    "VCD_KaZengBeginDate = Convert(varchar(10), GetDate(), 23)")),
              QStringLiteral("1"));
}

TEST_F(MemberWindowsDemoTest, CloudStoreHoldsTheSameCardsAsTheLocalTables)
{
    QFile file(QStringLiteral(DEMO_DIR "/member-cloud-store.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray cards = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("cards")).toArray();
    ASSERT_FALSE(cards.isEmpty());
    const QString today = QStringLiteral("Convert(varchar(10), GetDate(), 23)");
    for (const QJsonValue &value : cards) {
        const QJsonObject card = value.toObject();
        const QString id = card.value(QStringLiteral("VIPMasterID")).toString();
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(scalar(QStringLiteral("select VCM_CardNo from VIPCardMaster where VCM_IfWriteOff=0 and VCM_ID=") + id),
                  card.value(QStringLiteral("CardNo")).toString());
        const QString rows = QStringLiteral(" from VIPCardDetail where VCD_IfWriteOff=0 and VCM_ID=") + id;
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select IsNull(sum(case when VCD_Flag='C' then VCD_CRMoney else 0 end) - "
                                               "sum(VCD_DRMoney), 0)") + rows).toDouble(),
                         card.value(QStringLiteral("BalanceOfPayed")).toDouble());
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select IsNull(sum(VCD_KaZengBalance), 0)") + rows
                                + QStringLiteral(" and VCD_Flag='F' and VCD_KaZengBeginDate<=%1 and VCD_KaZengEndDate>=%1").arg(today))
                             .toDouble(),
                         card.value(QStringLiteral("BalanceOfKaZeng")).toDouble());
        EXPECT_EQ(scalar(QStringLiteral("select IsNull(sum(VJFD_JiFenBalance), 0) from VIP_JiFenDetail where VJFD_Flag='C' and "
                                        "VJFD_IfWriteOff=0 and VJFD_EndDate>=%1 and VCM_ID=").arg(today) + id)
                      .toInt(),
                  card.value(QStringLiteral("JiFenYuE")).toInt());
        EXPECT_EQ(UnscrambleText(card.value(QStringLiteral("PassWord")).toString()),
                  UnscrambleText(scalar(QStringLiteral("select VCM_PassWord from VIPCardMaster where VCM_ID=") + id)));
    }
}

} // namespace
