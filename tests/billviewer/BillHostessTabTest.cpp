#include "BillTabsFixture.h"

#include "billviewer/BillHostessTab.h"
#include "billviewer/HostessWineChart.h"
#include "personnel/StaffPhoto.h"
#include "core/ModalRunner.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"

#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>

namespace {

QByteArray encoded(const char *format)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Three hostesses at one bill of today and one history bill: one with trials on two days, one
// with none, one whose seat was cancelled; wine on the bill and in the personnel files.
class BillHostessTabTest : public BillTabsFixture
{
protected:
    void SetUp() override
    {
        BillTabsFixture::SetUp();
        Sysset->Rights[BillHostessTab::ViewPersonnelFileRight] = true;
        addDepartment("01", "公关一组");
        addHostess("G1", "0101", "小美");
        addHostess("G2", "0102", "小丽");
        addHostess("G3", "0103", "小芳");
        for (const char *billId : {"B1", "H1"}) {
            seatHostess(billId, "G1", 1);
            seatHostess(billId, "G2", 2);
            seatHostess(billId, "G3", 1, 1);
        }
        addBillOn("Master", "B1", "V01", BusinessDate);
        addBillOn("His_Master", "H1", "V05", HistoryDate);
        addTrial("G1", HistoryDate);
        addTrial("G1", HistoryDate);
        addTrial("G1", BusinessDate);
        addTrial("G3", BusinessDate);
    }


    static QStringList byHostess(const db::Dataset &query, const QString &field)
    {
        QStringList rows;
        const QStringList ids = column(query, "DA_ID");
        const QStringList values = column(query, field);
        for (int i = 0; i < ids.size(); ++i)
            rows << ids[i] + "=" + values[i];
        rows.sort();
        return rows;
    }
};

TEST_F(BillHostessTabTest, ListsEveryHostessWithHerStateAndTrialCountsOfTheMode)
{
    struct Case
    {
        const char *billId;
        bool history;
        QStringList trials;
    };
    const Case cases[] = {
        // Today: every trial counts; a hostess without trials stays listed with 0.
        {"B1", false, {"G1=3", "G2=0", "G3=1"}},
        // A history bill: the trials of its own day only.
        {"H1", true, {"G1=2", "G2=0", "G3=0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.billId);
        BillHostessTab tab;
        tab.loadBill(billContext(c.billId, c.history));
        EXPECT_EQ(byHostess(*tab.qryHostesses, "ShiTaiCiShu"), c.trials);
        EXPECT_EQ(byHostess(*tab.qryHostesses, "GGD_State"), QStringList({"G1=上台", "G2=离台", "G3=取消"}));
        EXPECT_EQ(byHostess(*tab.qryHostesses, "BM_Name"), QStringList({"G1=公关一组", "G2=公关一组", "G3=公关一组"}));
    }
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join('\n').toStdString();
}

TEST_F(BillHostessTabTest, ThePhotoIsABitmapOrAJpegAndAnythingElseClearsIt)
{
    struct Case
    {
        const char *name;
        QVariant blob;
        bool shown;
    };
    const Case cases[] = {
        {"bitmap", encoded("BMP"), true},
        {"jpeg", encoded("JPEG"), true},
        {"null", QVariant(), false},
        {"empty", QByteArray(), false},
        {"garbage", QByteArray("\x01\x02garbage"), false},
        {"broken bitmap", QByteArray("BM not a bitmap"), false},
        {"png is no jpeg", encoded("PNG"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!DecodeStaffPhoto(c.blob).isNull(), c.shown);
    }

    // Scrolling shows each hostess's photo and clears a picture that does not decode, silently.
    setPhoto("G1", encoded("BMP"));
    setPhoto("G2", "\xff\xd8 garbage");
    BillHostessTab tab;
    tab.loadBill(billContext("B1", false));
    ASSERT_TRUE(tab.qryHostesses->locate("DA_ID", "G1"));
    EXPECT_FALSE(tab.imgPhoto->pixmap().isNull());
    ASSERT_TRUE(tab.qryHostesses->locate("DA_ID", "G2"));
    EXPECT_TRUE(tab.imgPhoto->pixmap().isNull());
    ASSERT_TRUE(tab.qryHostesses->locate("DA_ID", "G1"));
    ASSERT_TRUE(tab.qryHostesses->locate("DA_ID", "G3")); // no photo at all
    EXPECT_TRUE(tab.imgPhoto->pixmap().isNull());
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(BillHostessTabTest, TheWineChartSetsTheBillsWineBesideTheHostesses)
{
    exec("insert into Food (FD_No, FD_Name, FD_WineType) values ('W1', N'洋酒A', 1), ('W2', N'红酒A', 2), ('W3', N'啤酒A', 3), "
         "('K1', N'果盘', 0)");
    for (const char *table : {"Folio", "His_Folio"}) {
        const QString billId = QString(table) == "Folio" ? "B1" : "H1";
        addLine(table, billId, "N", "W1", "洋酒A", 100, 2);
        addLine(table, billId, "F", "W1", "洋酒A", 100, 1, "M1", "张经理");
        addLine(table, billId, "N", "W3", "啤酒A", 10, 12);
        addLine(table, billId, "N", "K1", "果盘", 50, 1);
    }
    addLine("His_Folio", "H1", "N", "W2", "红酒A", 300, 1);
    // Wine amounts are text in the personnel file: "1.5" and "2" sum to 3.5, a blank counts nothing.
    exec("update RS_DangAn set DA_YangJiuLiang='1.5', DA_HongJiuLiang=1, DA_PiJiuLiang=6 where DA_ID='G1'");
    exec("update RS_DangAn set DA_YangJiuLiang='2', DA_PiJiuLiang=12 where DA_ID='G2'");
    exec("update RS_DangAn set DA_YangJiuLiang='' where DA_ID='G3'");

    BillHostessTab tab;
    tab.loadBill(billContext("B1", false));
    EXPECT_EQ(HostessWineChart::kinds(), QStringList({"洋酒", "红酒", "啤酒"}));
    EXPECT_EQ(tab.wineChart->consumed(), QList<double>({3, 0, 12}));
    EXPECT_EQ(tab.wineChart->hostessAmounts(), QList<double>({3.5, 1, 18}));

    tab.loadBill(billContext("H1", true));
    EXPECT_EQ(tab.wineChart->consumed(), QList<double>({3, 1, 12}));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join('\n').toStdString();
}

TEST_F(BillHostessTabTest, ViewFileNeedsTheRightAndAHostessWithAnId)
{
    addHostess("", "0000", "无档案");
    addBillOn("Master", "B2", "V02", BusinessDate);
    seatHostess("B2", "");
    addBillOn("Master", "B3", "V03", BusinessDate);

    struct Case
    {
        const char *billId;
        bool right;
        bool enabled;
    };
    const Case cases[] = {
        {"B1", true, true},
        {"B1", false, false},
        {"B2", true, false}, // her DA_ID is empty
        {"B3", true, false}, // no hostess at all
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.billId) + (c.right ? " with right 89" : " without right 89"));
        Sysset->Rights[BillHostessTab::ViewPersonnelFileRight] = c.right;
        BillHostessTab tab;
        EXPECT_FALSE(tab.btnViewDangAn->isEnabled()); // nothing loaded yet
        tab.loadBill(billContext(c.billId, false));
        EXPECT_EQ(tab.btnViewDangAn->isEnabled(), c.enabled);
    }

    // The personnel-file window is opened through the registry with the hostess's id.
    Sysset->Rights[BillHostessTab::ViewPersonnelFileRight] = true;
    WindowRegistry::unregisterWindow("TfrmQueryRenShiDangAn");
    BillHostessTab tab;
    tab.loadBill(billContext("B1", false));
    ASSERT_TRUE(tab.qryHostesses->locate("DA_ID", "G2"));
    tab.btnViewDangAn->click();
    WindowRequest request;
    request.className = "TfrmQueryRenShiDangAn";
    request.caption = "人事档案查询";
    request.argument = "G2";
    EXPECT_EQ(messages->texts(), QStringList({WindowRegistry::missingWindowMessage(request)}));

    QString opened;
    WindowOpener opener;
    opener.create = [](QWidget *owner) { return new QDialog(owner); };
    opener.prepare = [&opened](QDialog *, const QString &argument) { opened = argument; };
    WindowRegistry::registerWindow("TfrmQueryRenShiDangAn", opener);
    ModalRunnerScope modal([](QDialog *) { return 2; });
    tab.btnViewDangAn->click();
    WindowRegistry::unregisterWindow("TfrmQueryRenShiDangAn");
    EXPECT_EQ(opened, "G2");
}

} // namespace
