// "人事奖罚": the fines with their payment, and "交罚款", which never pays a fine twice.
#include "StaffTestSupport.h"

#include "controls/GridEmptyText.h"
#include "core/ModalRunner.h"
#include "db/SqlQuote.h"
#include "staff/frmJiaoFaKuan.h"
#include "staff/frmRenShiJiangFaList.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class StaffFinesTest : public StaffWindowFixture
{
protected:
    void SetUp() override
    {
        StaffWindowFixture::SetUp();
        setBusinessDate(QStringLiteral("2024-03-05"));
        sysset->OperatorName = QStringLiteral("王经理");
        addDepartment(QStringLiteral("01"), QStringLiteral("营业部"), 1);
        addPerson(QStringLiteral("A"), QStringLiteral("张三"), QStringLiteral("01"));
        setStaff(QStringLiteral("A"), QStringLiteral("DA_YiMing='小张'"));
        addPerson(QStringLiteral("M"), QStringLiteral("李经理"), QStringLiteral("01"));
        exec(QStringLiteral("Insert Into RS_FaKuanYuanYin (FKYY_ID, FKYY_Name) Values (1, '迟到'), (2, '仪容不整')"));
    }

    // A fine (kind -1 unless given) of A issued by `manager`; answers its JF_ID.
    int addFine(const QString &date, const QString &paidFlag, const QString &manager = QStringLiteral("M"), int reason = 1,
                int kind = -1)
    {
        exec(QStringLiteral("Insert Into RS_JiangFa (JF_DangAnID, JF_TheDate, JF_JiangFaLeiXing, FKYY_ID, JF_JiangFaJinE, "
                            "JF_KaiDanDangAnID, JF_LuRuRen, JF_LingFaBiaoZhi) Values ('A', %1, %2, %3, 50, %4, '录入员', %5)")
                 .arg(db::sqlQuote(date))
                 .arg(kind)
                 .arg(reason)
                 .arg(db::sqlQuote(manager), paidFlag));
        return scalar(QStringLiteral("Select Max(JF_ID) From RS_JiangFa")).toInt();
    }

    // flag|receiver|date|voucher of a fine.
    QString payment(int id)
    {
        return scalar(QStringLiteral("Select IsNull(Cast(JF_LingFaBiaoZhi As varchar(1)),'')+'|'+IsNull(JF_LingFaRenYuan,'')+'|'"
                                     "+IsNull(Convert(varchar(10),JF_LingFaRiQi,120),'')+'|'+IsNull(JF_JiaoKuanDanJuHao,'')"
                                     " From RS_JiangFa Where JF_ID=%1")
                          .arg(id));
    }

    static QStringList column(TfrmRenShiJiangFaList &window, const QString &field)
    {
        QStringList out;
        db::Dataset &rows = window.dataset();
        for (int row = 0; row < rows.recordCount(); ++row)
            out << rows.valueAt(row, rows.fieldIndex(field)).toString();
        return out;
    }
};

TEST_F(StaffFinesTest, TheListShowsFinesOnlyNewestFirstAndKeepsThoseWithoutManagerOrReason)
{
    const int older = addFine(QStringLiteral("2024-03-01"), QStringLiteral("1"));
    const int unpaid = addFine(QStringLiteral("2024-03-04"), QStringLiteral("0"));
    const int managerGone = addFine(QStringLiteral("2024-03-04"), QStringLiteral("Null"), QStringLiteral("GONE"));
    const int reasonGone = addFine(QStringLiteral("2024-03-02"), QStringLiteral("Null"), QStringLiteral("M"), 9);
    addFine(QStringLiteral("2024-03-05"), QStringLiteral("0"), QStringLiteral("M"), 1, 1); // a reward is no fine

    TfrmRenShiJiangFaList window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("人事奖罚"));
    EXPECT_EQ(column(window, QStringLiteral("JF_ID")),
              (QStringList{QString::number(unpaid), QString::number(managerGone), QString::number(reasonGone), QString::number(older)}));
    EXPECT_EQ(column(window, QStringLiteral("JiaoKuanZhuangTai")),
              (QStringList{QStringLiteral("未交款"), QStringLiteral("未交款"), QStringLiteral("未交款"), QStringLiteral("已交款")}));
    EXPECT_EQ(column(window, QStringLiteral("KaiDanJingLi")),
              (QStringList{QStringLiteral("李经理"), QString(), QStringLiteral("李经理"), QStringLiteral("李经理")}));
    EXPECT_EQ(column(window, QStringLiteral("FKYY_Name")),
              (QStringList{QStringLiteral("迟到"), QStringLiteral("迟到"), QString(), QStringLiteral("迟到")}));
    EXPECT_EQ(column(window, QStringLiteral("BM_Name")).value(0), QStringLiteral("营业部"));
    EXPECT_EQ(column(window, QStringLiteral("DA_YiMing")).value(0), QStringLiteral("小张"));
    EXPECT_TRUE(window.button(TfrmRenShiJiangFaList::PayCaption)->isEnabled());

    // "&D.取消" does nothing.
    const QByteArray before = databaseChecksum();
    QTest::mouseClick(window.button(QStringLiteral("&D.取消")), Qt::LeftButton);
    EXPECT_EQ(databaseChecksum(), before);
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(StaffFinesTest, AnEmptyListSaysSoAndOffersNoPayment)
{
    TfrmRenShiJiangFaList window;
    EXPECT_EQ(window.dataset().recordCount(), 0);
    EXPECT_EQ(window.emptyText()->text(), QStringLiteral("无奖罚记录信息"));
    EXPECT_FALSE(window.button(TfrmRenShiJiangFaList::PayCaption)->isEnabled());
}

TEST_F(StaffFinesTest, PayingAFineFollowsItsStateTheAnswerAndTheNumber)
{
    const struct
    {
        const char *flag; // JF_LingFaBiaoZhi as stored before
        bool ok;          // "&O确认" (else "&C取消")
        const char *number;
        bool dialogShown;
        const char *stored; // flag|receiver|date|voucher after
        const char *message;
    } cases[] = {
        {"Null", true, "F001", true, "1|王经理|2024-03-05|F001", ""},
        {"Null", true, "F'02", true, "1|王经理|2024-03-05|F'02", ""},
        {"Null", true, "", true, "|||", "请输入罚款单号!"},
        {"Null", false, "F001", true, "|||", ""},
        {"0", true, "F001", true, "1|王经理|2024-03-05|F001", ""},
        {"0", true, "F'02", true, "1|王经理|2024-03-05|F'02", ""},
        {"0", true, "", true, "0|||", "请输入罚款单号!"},
        {"0", false, "F'02", true, "0|||", ""},
        {"1", true, "F001", false, "1|赵会计|2024-03-01|F777", "该罚款已交款(收款人:赵会计,交款日期:2024-03-01,单据号:F777),不能重复交款!"},
        {"1", false, "", false, "1|赵会计|2024-03-01|F777", "该罚款已交款(收款人:赵会计,交款日期:2024-03-01,单据号:F777),不能重复交款!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.flag) + (c.ok ? " OK " : " Cancel ") + c.number);
        exec(QStringLiteral("Delete From RS_JiangFa"));
        addFine(QStringLiteral("2024-03-04"), QStringLiteral("0"));
        const int fine = addFine(QStringLiteral("2024-03-01"), QString::fromLatin1(c.flag));
        if (QLatin1String(c.flag) == QLatin1String("1"))
            exec(QStringLiteral("Update RS_JiangFa Set JF_LingFaRenYuan='赵会计', JF_LingFaRiQi='2024-03-01', JF_JiaoKuanDanJuHao='F777' "
                                "Where JF_ID=%1")
                     .arg(fine));
        TfrmRenShiJiangFaList window;
        window.dataset().setCurrentIndex(1); // the second fine
        MessageRecorder recorded;
        bool shown = false;
        ModalRunnerScope runner([&](QDialog *dialog) {
            auto *ask = qobject_cast<TfrmJiaoFaKuan *>(dialog);
            shown = ask != nullptr;
            if (!ask)
                return int(mrCancel);
            EXPECT_EQ(ask->windowTitle(), QStringLiteral("交罚款"));
            ask->edtDanJuHao->setText(QString::fromUtf8(c.number));
            QTest::mouseClick(c.ok ? ask->btnOk : ask->btnCancel, Qt::LeftButton);
            return ask->result() == 0 ? int(mrCancel) : ask->result(); // an empty number keeps it open: then cancelled
        });
        QTest::mouseClick(window.button(TfrmRenShiJiangFaList::PayCaption), Qt::LeftButton);
        EXPECT_EQ(shown, c.dialogShown);
        EXPECT_EQ(payment(fine), QString::fromUtf8(c.stored));
        EXPECT_EQ(recorded.texts(), *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        EXPECT_EQ(window.currentValue(QStringLiteral("JF_ID")).toInt(), fine) << "back on the same fine";
        EXPECT_EQ(window.currentValue(QStringLiteral("JiaoKuanZhuangTai")).toString(),
                  QString::fromUtf8(c.stored).startsWith(u'1') ? QStringLiteral("已交款") : QStringLiteral("未交款"));
    }
}

TEST_F(StaffFinesTest, APaymentRecordedElsewhereMeanwhileIsNeverOverwritten)
{
    const int fine = addFine(QStringLiteral("2024-03-04"), QStringLiteral("0"));
    TfrmRenShiJiangFaList window;
    exec(QStringLiteral("Update RS_JiangFa Set JF_LingFaBiaoZhi=1, JF_LingFaRenYuan='赵会计', JF_LingFaRiQi='2024-03-04', "
                        "JF_JiaoKuanDanJuHao='F900' Where JF_ID=%1")
             .arg(fine));
    ModalRunnerScope runner([](QDialog *dialog) {
        auto *ask = qobject_cast<TfrmJiaoFaKuan *>(dialog);
        ask->edtDanJuHao->setText(QStringLiteral("F001"));
        ask->btnOkClick();
        return ask->result();
    });
    MessageRecorder recorded;
    QTest::mouseClick(window.button(TfrmRenShiJiangFaList::PayCaption), Qt::LeftButton);
    EXPECT_EQ(payment(fine), QStringLiteral("1|赵会计|2024-03-04|F900"));
    EXPECT_EQ(recorded.texts(),
              QStringList{QStringLiteral("该罚款已交款(收款人:赵会计,交款日期:2024-03-04,单据号:F900),不能重复交款!")});
    EXPECT_EQ(window.currentValue(QStringLiteral("JiaoKuanZhuangTai")).toString(), QStringLiteral("已交款"));

    // A fine deleted meanwhile.
    const int deleted = addFine(QStringLiteral("2024-03-05"), QStringLiteral("0"));
    window.reopen();
    window.dataset().setCurrentIndex(0);
    ASSERT_EQ(window.currentValue(QStringLiteral("JF_ID")).toInt(), deleted);
    exec(QStringLiteral("Delete From RS_JiangFa Where JF_ID=%1").arg(deleted));
    QTest::mouseClick(window.button(TfrmRenShiJiangFaList::PayCaption), Qt::LeftButton);
    EXPECT_EQ(recorded.texts().value(1), QStringLiteral("该罚款记录已不存在!"));
}

} // namespace
