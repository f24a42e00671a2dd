// "修改订房人" as a manager uses it: which changes need a manager's approval in each change mode,
// whether the manager may be picked from the staff list, and a refusal writing nothing.
#include "support/BillsFixture.h"
#include "summary/frmModifyReserveClerk.h"
#include "authorisation/frmSelectAuthorizeClerk.h"
#include "pickers/StaffLookupBox.h"
#include "core/ModalRunner.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class ModifyReserveClerkWindowTest : public BillsFixture
{
protected:
    void SetUp() override
    {
        BillsFixture::SetUp();
        exec(QStringLiteral("insert into RS_BuMen (BM_No, BM_Name, BM_DengJi) values ('01', '营销部', 1), ('02', '公关部', 1)"));
        exec(QStringLiteral("insert into RS_DangAn (DA_ID, DA_XingMing, DA_XingMingPinYin, DA_BuMenBianHao, DA_RenShiZhuangTai, DA_YuanGongFenLei) values "
                            "('S1', '张三', 'ZS', '01', 0, 3), ('S2', '李四', 'LS', '01', 0, 3), ('G1', '小美', 'XM', '02', 0, 1)"));
        exec(QStringLiteral("insert into Clerk (C_No, C_Name, C_CanReserveRoom) values ('S1', '张三', 1), ('S2', '李四', 1)"));
        addBill(QStringLiteral("His_Master"), QStringLiteral("H1"));
        exec(QStringLiteral("update His_Master set MT_ReserveClerkNo='S1', MT_ReserveClerk='张三', MT_ReserveClerkGroup='营销部', MT_ReserveFlag=1, "
                            "MT_MultiReserveRateMode=0 where MT_ID='H1'"));
        sysset->OperatorName = QStringLiteral("收银员");
    }

    QString billRow()
    {
        return rowOf(QStringLiteral("select IsNull(MT_ReserveClerkNo, ''), MT_ReserveClerk, MT_ReserveFlag, IsNull(MT_GongGuanLeaderNo, '') "
                                    "from His_Master where MT_ID='H1'"))
            .join(u'|');
    }
};

struct ModeCase
{
    const char *name;
    int mode;
    const char *salesman; // typed into the salesman box, or null to leave it
    bool walkIn;          // "散客" chosen
    bool leader;          // the 带房人 changed to S2
    bool approve;         // the manager approves
    QStringList approvals; // per approval asked: the salesman's with the staff-list button on or off, the state's with its description
    QStringList messages;
    const char *written;   // the bill row after OK
};

} // namespace

TEST_F(ModifyReserveClerkWindowTest, EachChangeModeAsksForTheApprovalsItNames)
{
    const QString salesmanMsg = QStringLiteral("你已修改了订房人,需经理授权!");
    const QString stateMsg = QStringLiteral("你已修改了订房状态,需经理授权!");
    const ModeCase cases[] = {
        {"mode 0 salesman", 0, "李四", false, false, true, {}, {}, "S2|李四|1|"},
        {"mode 0 walk-in", 0, nullptr, true, false, true, {}, {}, "S1|张三|0|"},
        {"mode 1 salesman, no staff list", 1, "李四", false, false, true, {"select off"}, {salesmanMsg}, "S2|李四|1|"},
        {"mode 1 walk-in", 1, nullptr, true, false, true, {"state 房台:V01 原状态:有预订 新状态:无预订"}, {stateMsg}, "S1|张三|0|"},
        {"mode 1 both", 1, "李四", true, false, true, {"select off", "state 房台:V01 原状态:有预订 新状态:无预订"}, {salesmanMsg, stateMsg}, "S2|李四|0|"},
        {"mode 1 refused", 1, "李四", false, false, false, {"select off"}, {salesmanMsg}, "S1|张三|1|"},
        {"mode 2 salesman, staff list", 2, "李四", false, false, true, {"select on"}, {salesmanMsg}, "S2|李四|1|"},
        {"mode 2 walk-in needs nobody", 2, nullptr, true, false, true, {}, {}, "S1|张三|0|"},
        {"mode 1 only the leader", 1, nullptr, false, true, true, {}, {}, "S1|张三|1|S2"},
        // A typed name that is no salesman's turns the caption red and is written without a number.
        {"mode 0 name of nobody", 0, "路人甲", false, false, true, {}, {}, "|路人甲|1|"},
    };
    for (const ModeCase &c : cases) {
        exec(QStringLiteral("update His_Master set MT_ReserveClerkNo='S1', MT_ReserveClerk='张三', MT_ReserveFlag=1, MT_GongGuanLeaderNo=NULL, "
                            "MT_GongGuanLeaderName=NULL where MT_ID='H1'"));
        sysset->ReserveClerkChangeMode = c.mode;
        messages->messages.clear();
        QStringList approvals;
        ModalRunnerScope runner([&](QDialog *dialog) {
            auto *authorisation = qobject_cast<TfrmSelectAuthorizeClerk *>(dialog);
            if (!authorisation)
                return int(QDialog::Rejected);
            // The state's approval leaves the staff-list button as the dialog sets it.
            if (authorisation->Description.contains(QStringLiteral("原状态:")))
                approvals << QStringLiteral("state ") + authorisation->Description.trimmed();
            else
                approvals << QStringLiteral("select ") + (authorisation->btnSelect->isEnabled() ? "on" : "off");
            return c.approve ? mrOk : int(QDialog::Rejected);
        });
        TfrmModifyReserveClerk window;
        window.IsHistory = true;
        window.LoadReserveInfo(QStringLiteral("H1"));
        if (c.salesman) {
            window.edtCheckInClerk->setText(QString::fromUtf8(c.salesman));
            window.edtCheckInClerkCloseUp(-1);
        }
        if (c.walkIn)
            window.rbNotReserve->setChecked(true);
        if (c.leader) {
            window.edtLeaderClerkName->setText(QStringLiteral("李四"));
            window.edtLeaderClerkNameCloseUp(-1);
        }
        window.btnOkClick();

        EXPECT_EQ(approvals, c.approvals) << c.name;
        EXPECT_EQ(messages->texts(), c.messages) << c.name;
        EXPECT_EQ(billRow(), QString::fromUtf8(c.written)) << c.name;
        EXPECT_EQ(window.result() == mrOk, c.approve) << c.name;
    }
}

TEST_F(ModifyReserveClerkWindowTest, ANameOfNobodyTurnsTheCaptionRedAndKeepsNoNumber)
{
    TfrmModifyReserveClerk window;
    window.IsHistory = true;
    window.LoadReserveInfo(QStringLiteral("H1"));
    EXPECT_TRUE(window.lblCheckInClerk->styleSheet().isEmpty());

    window.edtCheckInClerk->setText(QStringLiteral("路人甲"));
    window.edtCheckInClerkCloseUp(-1);
    EXPECT_TRUE(window.salesmanNo().isEmpty());
    EXPECT_TRUE(window.edtCheckInClerkGroup->text().isEmpty());
    EXPECT_TRUE(window.lblCheckInClerk->styleSheet().contains(QStringLiteral("red")));

    window.edtCheckInClerk->setText(QStringLiteral("李四"));
    window.edtCheckInClerkCloseUp(-1);
    EXPECT_EQ(window.salesmanNo(), QStringLiteral("S2"));
    EXPECT_EQ(window.edtCheckInClerkGroup->text(), QStringLiteral("营销部"));
    EXPECT_TRUE(window.lblCheckInClerk->styleSheet().isEmpty());
}
