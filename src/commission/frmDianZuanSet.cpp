#include "commission/frmDianZuanSet.h"

#include "commission/SettingsEdits.h"
#include "controls/QuerySql.h"
#include "controls/SettingsList.h"
#include "core/MessageBox.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using controls::GridColumn;
using controls::NewRowReason;

namespace {

// The share columns with their edits' captions.
const QStringList kShareColumns{QStringLiteral("GGDZS_DingFangRen"), QStringLiteral("GGDZS_DaiFangRen"), QStringLiteral("GGDZS_BenRen"),
                                QStringLiteral("GGDZS_LingDui"), QStringLiteral("GGDZS_GongSi")};

} // namespace

TfrmDianZuanSet::TfrmDianZuanSet(QWidget *parent)
    : QDialog(parent)
    , m_connection(Sysset ? &Sysset->acOkSys : nullptr)
{
    setObjectName(QStringLiteral("frmDianZuanSet"));
    setWindowTitle(QStringLiteral("点钻提成设置"));
    buildList();
    lstSet->setEditor(buildEditor());
    btnClose = lstSet->addExtraButton(QStringLiteral("返回(&C)"));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lstSet);
    resize(900, 600);
    try {
        commission::fillCodedList(cbFood, *m_connection,
                                  QStringLiteral("Select FD_Name, FD_No From Food Where FD_DianZuanFlag=1 And FD_IfUsed=1"));
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error);
    }
    lstSet->reopen();
}

void TfrmDianZuanSet::buildList()
{
    controls::SettingsListDescription d;
    d.keyField = QStringLiteral("GGDZS_ID");
    d.columns = {GridColumn(QStringLiteral("GGDZS_MingCheng"), QStringLiteral("钻石名称")).withWidth(120),
                 GridColumn(QStringLiteral("FD_Name"), QStringLiteral("对应项目")).withWidth(140),
                 GridColumn(QStringLiteral("GGDZS_Price"), QStringLiteral("单价"), QStringLiteral("0")).withWidth(70),
                 GridColumn(QStringLiteral("GGDZS_MaxCount"), QStringLiteral("上限数")).withWidth(60),
                 GridColumn(QStringLiteral("GGDZS_DingFangRen"), QStringLiteral("订房人")).withWidth(60),
                 GridColumn(QStringLiteral("GGDZS_DaiFangRen"), QStringLiteral("带房人")).withWidth(60),
                 GridColumn(QStringLiteral("GGDZS_BenRen"), QStringLiteral("本人")).withWidth(60),
                 GridColumn(QStringLiteral("GGDZS_LingDui"), QStringLiteral("领队")).withWidth(60),
                 GridColumn(QStringLiteral("GGDZS_GongSi"), QStringLiteral("公司")).withWidth(60)};
    d.saveCaption = QStringLiteral("&保存");
    d.statement = [] {
        return QStringLiteral("Select S.*, FD.FD_Name From GongGuanDianZuanSet S Inner Join Food FD On S.GGDZS_FoodNo=FD.FD_No");
    };
    d.load = [this](const db::Dataset &row) {
        edtMingCheng->setText(row.fieldByName(QStringLiteral("GGDZS_MingCheng")).asString());
        commission::selectCode(cbFood, row.fieldByName(QStringLiteral("GGDZS_FoodNo")).value());
        edtPrice->setValue(commission::wholeValue(row, QStringLiteral("GGDZS_Price")));
        edtMaxCount->setValue(commission::wholeValue(row, QStringLiteral("GGDZS_MaxCount")));
        const QList<QSpinBox *> shares{edtDingFangRen, edtDaiFangRen, edtBenRen, edtLingDui, edtGongSi};
        for (int i = 0; i < shares.size(); ++i)
            shares[i]->setValue(commission::wholeValue(row, kShareColumns[i]));
    };
    d.clearForNew = [this](NewRowReason) {
        edtMingCheng->clear();
        cbFood->setCurrentIndex(-1);
        for (QSpinBox *edit : {edtPrice, edtMaxCount, edtDingFangRen, edtDaiFangRen, edtBenRen, edtLingDui, edtGongSi})
            edit->setValue(0);
    };
    d.check = [this] {
        if (edtMingCheng->text().trimmed().isEmpty()) {
            ShowMsg(QStringLiteral("请输入钻石名称!"));
            edtMingCheng->setFocus();
            return false;
        }
        if (cbFood->currentIndex() < 0) {
            ShowMsg(QStringLiteral("必须选择点钻项对应的酒水项目!"));
            cbFood->setFocus();
            return false;
        }
        // The shares are of one diamond's money: together they cannot pay out more than it.
        const QList<QSpinBox *> shares{edtDingFangRen, edtDaiFangRen, edtBenRen, edtLingDui, edtGongSi};
        if (const QString refusal = commission::sharesAboveWholeRefusal(shares); !refusal.isEmpty()) {
            ShowMsg(refusal);
            edtDingFangRen->setFocus();
            return false;
        }
        return true;
    };
    d.write = [this](db::Connection &c, const QVariant &id) -> QVariant {
        QStringList columns{QStringLiteral("GGDZS_MingCheng"), QStringLiteral("GGDZS_FoodNo"), QStringLiteral("GGDZS_Price"),
                            QStringLiteral("GGDZS_MaxCount")};
        columns << kShareColumns;
        QStringList values{controls::sqlNText(edtMingCheng->text()), db::sqlQuote(commission::chosenCode(cbFood).toString()),
                           QString::number(edtPrice->value()), QString::number(edtMaxCount->value())};
        for (QSpinBox *edit : {edtDingFangRen, edtDaiFangRen, edtBenRen, edtLingDui, edtGongSi})
            values << QString::number(edit->value());
        return commission::writeSettingsRow(c, {QStringLiteral("GongGuanDianZuanSet"), QStringLiteral("GGDZS_ID"), columns, values}, id);
    };
    d.remove = [](db::Connection &c, const QVariant &id) {
        c.execute(QStringLiteral("Delete From GongGuanDianZuanSet Where GGDZS_ID=%1").arg(id.toLongLong()));
    };
    lstSet = new controls::SettingsList(d, m_connection, this);
    lstSet->setObjectName(QStringLiteral("lstSet"));
}

QWidget *TfrmDianZuanSet::buildEditor()
{
    auto *editor = new QGroupBox(QStringLiteral("设置"), this);
    auto *form = new QFormLayout(editor);
    edtMingCheng = new QLineEdit(editor);
    cbFood = new QComboBox(editor);
    edtPrice = commission::wholeNumberEdit(editor);
    edtMaxCount = commission::wholeNumberEdit(editor);
    edtDingFangRen = commission::wholeNumberEdit(editor, 100);
    edtDaiFangRen = commission::wholeNumberEdit(editor, 100);
    edtBenRen = commission::wholeNumberEdit(editor, 100);
    edtLingDui = commission::wholeNumberEdit(editor, 100);
    edtGongSi = commission::wholeNumberEdit(editor, 100);
    form->addRow(QStringLiteral("钻石名称:"), edtMingCheng);
    form->addRow(QStringLiteral("酒水项目:"), cbFood);
    form->addRow(QStringLiteral("钻石单价:"), edtPrice);
    form->addRow(QStringLiteral("最多数量:"), edtMaxCount);
    form->addRow(QStringLiteral("订房人:"), edtDingFangRen);
    form->addRow(QStringLiteral("带房人:"), edtDaiFangRen);
    form->addRow(QStringLiteral("本人:"), edtBenRen);
    form->addRow(QStringLiteral("领队:"), edtLingDui);
    form->addRow(QStringLiteral("公司:"), edtGongSi);
    return editor;
}
