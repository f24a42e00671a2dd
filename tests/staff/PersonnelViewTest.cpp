// "人事档案" for reading: what each kind of box shows, the lists read when it is made, the
// editing aids, and that nothing is ever written.
#include "StaffTestSupport.h"

#include "core/WindowRegistry.h"
#include "db/DbError.h"
#include "personnel/StaffPhoto.h"
#include "personnel/frmQueryRenShiDangAn.h"
#include "staff/StaffWindows.h"
#include "staff/frmRenShiDangAnView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class PersonnelViewTest : public StaffWindowFixture
{
protected:
    void SetUp() override
    {
        StaffWindowFixture::SetUp();
        addDepartment(QStringLiteral("01"), QStringLiteral("营销部"), 1);
        addDepartment(QStringLiteral("0101"), QStringLiteral("一组"), 2);
        addDepartment(QStringLiteral("010101"), QStringLiteral("一班"), 3);
        exec(QStringLiteral("Insert Into RS_PaiBanFangAn (PBFA_ID, PBFA_MiaoShu) Values (1, '早班方案'), (2, '晚班方案')"));
        exec(QStringLiteral("Insert Into RS_PaiBanBanCi (PBBC_ID, PBFA_ID, PBBC_BanCiMingCheng, PBBC_BanCiJianChen) Values "
                            "(1, 1, '早班全称', '早'), (2, 2, '晚班全称', '晚')"));
        exec(QStringLiteral("Insert Into RS_ZhiWu (ZW_Name) Values ('公关'), ('模特')"));
        exec(QStringLiteral("Insert Into RS_WaiYuJiNeng (WYJN_Name) Values ('英语')"));
        exec(QStringLiteral("Insert Into RS_XueLi (XL_Name) Values ('大专')"));
        exec(QStringLiteral("Insert Into GongGuanTicketMoneyPlan (GGTMP_ID, GGTMP_Name) Values (1, '标准台票')"));
        addPerson(QStringLiteral("D1"), QStringLiteral("总监甲"), QStringLiteral("01"));
        setStaff(QStringLiteral("D1"), QStringLiteral("DA_YuanGongFenLei=4"));
        addPerson(QStringLiteral("H1"), QStringLiteral("小红"), QStringLiteral("010101"));
        setStaff(QStringLiteral("H1"), QStringLiteral("DA_YuanGongFenLei=2, DA_ZhiWu='公关', DA_XingBie='女', DA_YangJiuLiang='0.60', "
                                                      "DA_PaiBanFangAnID=2, DA_MoRenBanCi='晚', GGTMP_ID=1, "
                                                      "DA_YeJiGuiShuRenDangAnID='D1', DA_ShengFen='湖南', DA_ZhengZhiMianMao=1"));
    }

    QComboBox *box(TfrmRenShiDangAnView &window, const char *column)
    {
        return qobject_cast<QComboBox *>(window.fieldWidget(QLatin1String(column)));
    }
};

} // namespace

TEST_F(PersonnelViewTest, AFileShowsEachKindOfBox)
{
    TfrmRenShiDangAnView window;
    window.ShowDangAn(QStringLiteral("H1"));
    const struct
    {
        const char *column;
        const char *shown;
    } cases[] = {
        {"DA_XingMing", "小红"},
        {"DA_BuMenBianHao", "....一班"}, // a level-3 department: four dots
        {"DA_ZhiWu", "公关"},
        {"DA_XingBie", "女"},
        {"DA_YangJiuLiang", "0"}, // "0.60" is no offered amount
        {"DA_PaiBanFangAnID", "晚班方案"},
        {"DA_MoRenBanCi", "晚"}, // the plan's shifts by short name
        {"GGTMP_ID", "标准台票"},
        {"DA_YeJiGuiShuRenDangAnID", "总监甲"},
        {"DA_ShengFen", "湖南"},
        {"DA_YuanGongFenLei", "公关模特"},
        {"DA_ZhengZhiMianMao", "团员"},
        {"DA_RuZhiRiQi", ""}, // NULL dates stay empty
        {"DA_BiYeShiJian", ""},
        {"DA_TiZhong", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(window.shownText(QLatin1String(c.column)), QString::fromUtf8(c.shown)) << c.column;
    const QComboBox *shifts = box(window, "DA_MoRenBanCi");
    ASSERT_EQ(shifts->count(), 1);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(PersonnelViewTest, UnknownIdsDepartmentsAndPlansLeaveBoxesEmpty)
{
    addPerson(QStringLiteral("X1"), QStringLiteral("无部门"), QStringLiteral("99"));
    TfrmRenShiDangAnView unknown;
    unknown.ShowDangAn(QStringLiteral("NOBODY"));
    EXPECT_TRUE(unknown.shownText(QStringLiteral("DA_XingMing")).isEmpty());
    EXPECT_EQ(unknown.shownText(QStringLiteral("DA_YuanGongFenLei")), QStringLiteral("管理"));
    EXPECT_EQ(unknown.shownText(QStringLiteral("DA_ZhengZhiMianMao")), QStringLiteral("无党派"));

    TfrmRenShiDangAnView noPlan;
    noPlan.ShowDangAn(QStringLiteral("X1"));
    EXPECT_EQ(noPlan.shownText(QStringLiteral("DA_XingMing")), QStringLiteral("无部门"));
    EXPECT_TRUE(noPlan.shownText(QStringLiteral("DA_BuMenBianHao")).isEmpty());
    EXPECT_TRUE(noPlan.shownText(QStringLiteral("GGTMP_ID")).isEmpty());
    // Without a plan the shift box lists the short names of every shift.
    const QComboBox *shifts = box(noPlan, "DA_MoRenBanCi");
    ASSERT_EQ(shifts->count(), 2);
    EXPECT_EQ(shifts->itemText(0), QStringLiteral("早"));
    EXPECT_EQ(shifts->itemText(1), QStringLiteral("晚"));
}

TEST_F(PersonnelViewTest, PhotosOfEveryKindShowOrLeaveAnEmptyFrame)
{
    const struct
    {
        const char *id;
        QByteArray photo;
        bool shown;
    } cases[] = {
        {"PB", encodedImage("BMP"), true},
        {"PJ", encodedImage("JPEG"), true},
        {"PR", QByteArray("\x01\x02random bytes", 14), false},
        {"PN", QByteArray(), false},
    };
    for (const auto &c : cases) {
        addPerson(QLatin1String(c.id), QStringLiteral("照片"), QStringLiteral("01"));
        if (!c.photo.isNull())
            setPhoto(QLatin1String(c.id), c.photo);
    }
    TfrmRenShiDangAnView window;
    for (const auto &c : cases) {
        window.ShowDangAn(QLatin1String(c.id));
        EXPECT_EQ(!window.photo().isNull(), c.shown) << c.id;
        EXPECT_EQ(!DecodeStaffPhoto(c.photo.isNull() ? QVariant() : QVariant(c.photo)).isNull(), c.shown) << c.id;
    }
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(PersonnelViewTest, AFailedListLeavesTheLaterListsEmptyAndTheWindowOpens)
{
    exec(QStringLiteral("Drop Table RS_PaiBanFangAn"));
    TfrmRenShiDangAnView window;
    EXPECT_EQ(window.listsOpened(), 2);
    EXPECT_EQ(box(window, "DA_WaiYuJiNeng")->count(), 1);
    EXPECT_EQ(box(window, "DA_BuMenBianHao")->count(), 3);
    for (const char *later : {"DA_PaiBanFangAnID", "DA_MoRenBanCi", "DA_XueLi", "DA_ZhiWu", "DA_ShengFen"})
        EXPECT_EQ(box(window, later)->count(), 0) << later;
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(PersonnelViewTest, EachWindowReadsItsListsInItsOwnOrder)
{
    // Posts come before the distinct lists here, after them in the file query.
    exec(QStringLiteral("Drop Table RS_ZhiWu"));
    TfrmRenShiDangAnView view;
    EXPECT_EQ(box(view, "DA_ShengFen")->count(), 0);
    TfrmQueryRenShiDangAn fileQuery;
    EXPECT_EQ(qobject_cast<QComboBox *>(fileQuery.fieldWidget(QStringLiteral("DA_ShengFen")))->count(), 1);
    EXPECT_EQ(qobject_cast<QComboBox *>(fileQuery.fieldWidget(QStringLiteral("DA_ZhiWu")))->count(), 0);
}

TEST_F(PersonnelViewTest, AFileThatCannotBeReadEndsTheOpening)
{
    exec(QStringLiteral("Drop Table RS_DangAn"));
    TfrmRenShiDangAnView window;
    EXPECT_THROW(window.ShowDangAn(QStringLiteral("H1")), db::DbError);

    RegisterStaffWindows();
    EXPECT_EQ(WindowRegistry::showModal({QStringLiteral("TfrmRenShiDangAnView"), QStringLiteral("人事档案"), true, QStringLiteral("H1")},
                                        nullptr),
              -1);
    EXPECT_FALSE(messages->texts().isEmpty());
}

TEST_F(PersonnelViewTest, LeavingBoxesFillsTheEmptyOnesAndNothingIsWritten)
{
    const QByteArray before = databaseChecksum();
    TfrmRenShiDangAnView window;
    window.show();
    auto *name = qobject_cast<QLineEdit *>(window.fieldWidget(QStringLiteral("DA_XingMing")));
    auto *initials = qobject_cast<QLineEdit *>(window.fieldWidget(QStringLiteral("DA_XingMingPinYin")));
    auto *stageName = qobject_cast<QLineEdit *>(window.fieldWidget(QStringLiteral("DA_YiMing")));
    auto *card = qobject_cast<QLineEdit *>(window.fieldWidget(QStringLiteral("DA_CardID")));
    const struct
    {
        const char *initials;
        const char *stageName;
        const char *wantInitials;
        const char *wantStageName;
    } cases[] = {
        {"", "", "ZS", "张三"},       // both empty: both filled
        {"X", "", "X", "张三"},       // initials kept
        {"", "芳芳", "ZS", "芳芳"},    // stage name kept
    };
    for (const auto &c : cases) {
        name->setText(QStringLiteral("张三"));
        initials->setText(QString::fromUtf8(c.initials));
        stageName->setText(QString::fromUtf8(c.stageName));
        window.edtYiMingPinYin->clear();
        Q_EMIT name->editingFinished();
        EXPECT_EQ(initials->text(), QString::fromUtf8(c.wantInitials)) << c.initials << c.stageName;
        EXPECT_EQ(stageName->text(), QString::fromUtf8(c.wantStageName)) << c.initials << c.stageName;
    }
    stageName->setText(QStringLiteral("芳芳"));
    Q_EMIT stageName->editingFinished();
    EXPECT_EQ(window.edtYiMingPinYin->text(), QStringLiteral("FF"));

    // Enter moves from the name to its initials.
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(window.focusWidget(), initials);

    // The status relabels the leaving date.
    box(window, "DA_RenShiZhuangTai")->setCurrentIndex(1);
    EXPECT_EQ(window.captionOf(QStringLiteral("DA_TingLiZhiRiQi")), QStringLiteral("停职日期:"));
    box(window, "DA_RenShiZhuangTai")->setCurrentIndex(2);
    EXPECT_EQ(window.captionOf(QStringLiteral("DA_TingLiZhiRiQi")), QStringLiteral("离职日期:"));

    window.ShowDangAn(QStringLiteral("H1"));
    card->setText(QStringLiteral("C-1"));
    window.btnClearCard->click();
    EXPECT_TRUE(card->text().isEmpty());
    window.close();
    EXPECT_EQ(databaseChecksum(), before);
}
