#include "staff/frmRenShiJiangFaList.h"

#include "controls/TouchDialog.h"
#include "core/BusyCursor.h"
#include "core/ModalRunner.h"
#include "core/TSysset.h"
#include "db/Command.h"
#include "staff/frmJiaoFaKuan.h"

#include <QDate>
#include <QDateTime>

using controls::GridColumn;
using controls::QueryAction;

const QString TfrmRenShiJiangFaList::PayCaption = QStringLiteral("&F.交罚款");

namespace {

// Fines only (kind -1) with the fined person's file and department; the issuing manager and the
// reason are outer-joined, so that a missing row never hides a fine.
const char kFinesSql[] =
    "Select JF.JF_ID,JF.JF_TheDate,BM.BM_Name,DA.DA_XingMing,DA.DA_YiMing,YY.FKYY_Name,JF.JF_JiangFaJinE,"
    "KD.DA_XingMing KaiDanJingLi,JF.JF_LuRuRen,JF.JF_LuRuRiQi,JF.JF_LingFaBiaoZhi,"
    "Case When JF.JF_LingFaBiaoZhi=1 Then '已交款' Else '未交款' End JiaoKuanZhuangTai,"
    "JF.JF_LingFaRenYuan,JF.JF_LingFaRiQi,JF.JF_JiaoKuanDanJuHao,JF.JF_BeiZhu "
    "From RS_JiangFa JF Inner Join RS_DangAn DA On DA.DA_ID=JF.JF_DangAnID "
    "Inner Join RS_BuMen BM On BM.BM_No=DA.DA_BuMenBianHao "
    "Left Join RS_DangAn KD On KD.DA_ID=JF.JF_KaiDanDangAnID "
    "Left Join RS_FaKuanYuanYin YY On YY.FKYY_ID=JF.FKYY_ID "
    "Where JF.JF_JiangFaLeiXing=-1 Order By JF.JF_TheDate Desc,JF.JF_ID";

QString dateText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    return value.toString().left(10);
}

bool currentFinePaid(const controls::QueryWindow &window)
{
    return window.currentValue(QStringLiteral("JF_LingFaBiaoZhi")).toInt() == 1;
}

} // namespace

controls::QueryWindowDescription TfrmRenShiJiangFaList::describe()
{
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("人事奖罚");
    d.statement = [](const controls::QueryFilterValues &, const controls::QueryContext &) { return QString::fromUtf8(kFinesSql); };
    d.queryOnOpen = true;
    d.quietFailures = true;
    d.keyField = QStringLiteral("JF_ID");
    d.emptyText = QStringLiteral("无奖罚记录信息");
    d.columns = controls::QueryColumns::fromDeclared(
        {GridColumn(QStringLiteral("JF_TheDate"), QStringLiteral("日  期"), QStringLiteral("yyyy-MM-dd")).withWidth(80),
         GridColumn(QStringLiteral("BM_Name"), QStringLiteral("部门")).withWidth(80),
         GridColumn(QStringLiteral("DA_XingMing"), QStringLiteral("姓名")).withWidth(70),
         GridColumn(QStringLiteral("DA_YiMing"), QStringLiteral("艺名")).withWidth(70),
         GridColumn(QStringLiteral("FKYY_Name"), QStringLiteral("罚款原因")).withWidth(110),
         GridColumn(QStringLiteral("JF_JiangFaJinE"), QStringLiteral("奖罚金额"), QStringLiteral("0.00")).withWidth(70),
         GridColumn(QStringLiteral("KaiDanJingLi"), QStringLiteral("开单经理")).withWidth(70),
         GridColumn(QStringLiteral("JF_LuRuRen"), QStringLiteral("录入人")).withWidth(70),
         GridColumn(QStringLiteral("JF_LuRuRiQi"), QStringLiteral("录入日期"), QStringLiteral("yyyy-MM-dd hh:mm")).withWidth(125),
         GridColumn(QStringLiteral("JiaoKuanZhuangTai"), QStringLiteral("已交款")).withWidth(60),
         GridColumn(QStringLiteral("JF_LingFaRenYuan"), QStringLiteral("收款人")).withWidth(70),
         GridColumn(QStringLiteral("JF_LingFaRiQi"), QStringLiteral("交款日期"), QStringLiteral("yyyy-MM-dd")).withWidth(80),
         GridColumn(QStringLiteral("JF_JiaoKuanDanJuHao"), QStringLiteral("交款单据号")).withWidth(90),
         GridColumn(QStringLiteral("JF_BeiZhu"), QStringLiteral("备注")).withWidth(150)});

    QueryAction pay;
    pay.caption = PayCaption;
    pay.run = &TfrmRenShiJiangFaList::payFine;
    pay.enabledWhen = [](const controls::QueryWindow &) { return true; }; // enabled while there is a row
    QueryAction cancel; // "&D.取消" has no action
    cancel.caption = QStringLiteral("&D.取消");
    cancel.needsRow = false;
    d.actions << pay << cancel;
    d.queryCaption.clear();
    d.exportCaption.clear();
    return d;
}

TfrmRenShiJiangFaList::TfrmRenShiJiangFaList(QWidget *parent)
    : QueryWindow(describe(), parent)
{
}

QString TfrmRenShiJiangFaList::alreadyPaidMessage(const controls::QueryWindow &window)
{
    return QStringLiteral("该罚款已交款(收款人:%1,交款日期:%2,单据号:%3),不能重复交款!")
        .arg(window.currentValue(QStringLiteral("JF_LingFaRenYuan")).toString(),
             dateText(window.currentValue(QStringLiteral("JF_LingFaRiQi"))),
             window.currentValue(QStringLiteral("JF_JiaoKuanDanJuHao")).toString());
}

void TfrmRenShiJiangFaList::payFine(controls::QueryWindow &window)
{
    if (currentFinePaid(window)) {
        ShowMsg(alreadyPaidMessage(window));
        return;
    }
    const QVariant fineId = window.currentValue(QStringLiteral("JF_ID"));
    TfrmJiaoFaKuan dialog(&window);
    if (RunModal(&dialog) != mrOk)
        return;
    int paid = 0;
    {
        BusyCursor busy;
        db::Command &command = Sysset->acCmd;
        command.clearParameters();
        // Only a fine still unpaid: a payment recorded elsewhere since the list was read stays.
        command.setCommandText(QStringLiteral("Update RS_JiangFa  Set JF_LingFaBiaoZhi=1, JF_LingFaRenYuan=:JF_LingFaRenYuan, "
                                              "JF_LingFaRiQi=:JF_LingFaRiQi, JF_JiaoKuanDanJuHao=:JF_JiaoKuanDanJuHao  Where JF_ID=%1"
                                              " And (JF_LingFaBiaoZhi Is Null Or JF_LingFaBiaoZhi<>1)")
                                   .arg(fineId.toLongLong()));
        command.setParameter(QStringLiteral("JF_LingFaRenYuan"), Sysset->OperatorName);
        command.setParameter(QStringLiteral("JF_LingFaRiQi"), Sysset->GetBusinessDate());
        command.setParameter(QStringLiteral("JF_JiaoKuanDanJuHao"), dialog.voucherNo());
        paid = command.execute();
    }
    window.reopen(); // back on the same fine
    if (paid > 0)
        return;
    const bool sameFine = window.currentValue(QStringLiteral("JF_ID")) == fineId;
    ShowMsg(sameFine && currentFinePaid(window) ? alreadyPaidMessage(window) : QStringLiteral("该罚款记录已不存在!"));
}
