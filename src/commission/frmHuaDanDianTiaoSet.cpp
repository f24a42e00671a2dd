#include "commission/frmHuaDanDianTiaoSet.h"

#include "commission/SettingsEdits.h"
#include "controls/GridEmptyText.h"
#include "controls/QuerySql.h"
#include "controls/ResultGrid.h"
#include "controls/SettingsList.h"
#include "core/MessageBox.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"
#include "db/WriteTransaction.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using controls::GridColumn;
using controls::NewRowReason;

TfrmHuaDanDianTiaoSet::TfrmHuaDanDianTiaoSet(QWidget *parent)
    : QDialog(parent)
    , m_connection(Sysset ? &Sysset->acOkSys : nullptr)
{
    setObjectName(QStringLiteral("frmHuaDanDianTiaoSet"));
    setWindowTitle(QStringLiteral("花单点跳提成设置"));
    buildList();
    QWidget *editor = buildEditor();
    QWidget *plans = buildPlans();
    auto *lower = new QWidget(this);
    auto *lowerLayout = new QHBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(editor, 3);
    lowerLayout->addWidget(plans, 2);
    lstSet->setEditor(lower);
    btnClose = lstSet->addExtraButton(QStringLiteral("返回(&C)"));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lstSet);
    resize(1000, 640);

    try {
        commission::fillCodedList(cbFood, *m_connection,
                                  QStringLiteral("Select FD_Name, FD_No From Food Where FD_IfFlowerItem=1 And FD_IfUsed=1"));
        commission::fillCodedList(cbTaiPiaoFangAn, *m_connection, QStringLiteral("Select GGTMP_Name, GGTMP_ID From GongGuanTicketMoneyPlan"));
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error);
    }
    connect(lstSet, &controls::SettingsList::rowChanged, this, &TfrmHuaDanDianTiaoSet::settingChanged);
    lstSet->reopen();
}

void TfrmHuaDanDianTiaoSet::buildList()
{
    controls::SettingsListDescription d;
    d.keyField = QStringLiteral("GGHDTCS_ID");
    d.columns = {GridColumn(QStringLiteral("GGHDTCS_Descript"), QStringLiteral("描述")).withWidth(140),
                 GridColumn(QStringLiteral("FD_Name"), QStringLiteral("对应项目")).withWidth(140),
                 GridColumn(QStringLiteral("GGHDTCS_DingFangRen"), QStringLiteral("订房人")).withWidth(60),
                 GridColumn(QStringLiteral("GGHDTCS_DaiFangRen"), QStringLiteral("带房人")).withWidth(60),
                 GridColumn(QStringLiteral("GGHDTCS_BenRen"), QStringLiteral("本人")).withWidth(60),
                 GridColumn(QStringLiteral("GGHDTCS_LingDui"), QStringLiteral("领队")).withWidth(60),
                 GridColumn(QStringLiteral("GGHDTCS_GongSi"), QStringLiteral("公司")).withWidth(60),
                 GridColumn(QStringLiteral("GGHDTCS_Sale"), QStringLiteral("推单人")).withWidth(60),
                 GridColumn(QStringLiteral("SType"), QStringLiteral("分类")).withWidth(70),
                 GridColumn(QStringLiteral("LFA"), QStringLiteral("是否分组")).withWidth(70)};
    d.saveCaption = QStringLiteral("&保存");
    d.statement = [] {
        return QStringLiteral("Select S.*, FD.FD_Name, Case When S.GGHDTCS_Type=0 then N'花单类' else N'点跳类' end as SType,"
                              " Case When S.GGHDTCS_LimitTPFA=0 then N'不分组' else N'分组' end as LFA"
                              " From GongGuanHuaDanTiChengSet S Inner Join Food FD On S.GGHDTCS_FoodNo=FD.FD_No");
    };
    d.load = [this](const db::Dataset &row) {
        edtDescript->setText(row.fieldByName(QStringLiteral("GGHDTCS_Descript")).asString());
        commission::selectCode(cbFood, row.fieldByName(QStringLiteral("GGHDTCS_FoodNo")).value());
        edtDingFangRen->setValue(commission::wholeValue(row, QStringLiteral("GGHDTCS_DingFangRen")));
        edtDaiFangRen->setValue(commission::wholeValue(row, QStringLiteral("GGHDTCS_DaiFangRen")));
        edtBenRen->setValue(commission::wholeValue(row, QStringLiteral("GGHDTCS_BenRen")));
        edtLingDui->setValue(commission::wholeValue(row, QStringLiteral("GGHDTCS_LingDui")));
        edtGongSi->setValue(commission::wholeValue(row, QStringLiteral("GGHDTCS_GongSi")));
        edtSale->setValue(commission::wholeValue(row, QStringLiteral("GGHDTCS_Sale")));
        (commission::wholeValue(row, QStringLiteral("GGHDTCS_Type")) == 0 ? rbHuaDan : rbDianTiao)->setChecked(true);
        (commission::wholeValue(row, QStringLiteral("GGHDTCS_LimitTPFA")) == 0 ? rbTongYong : rbFenZu)->setChecked(true);
    };
    d.clearForNew = [this](NewRowReason) {
        // "推单人" and the type keep what they show.
        edtDescript->clear();
        cbFood->setCurrentIndex(-1);
        for (QSpinBox *edit : {edtDingFangRen, edtDaiFangRen, edtBenRen, edtLingDui, edtGongSi})
            edit->setValue(0);
        rbTongYong->setChecked(true);
    };
    d.check = [this] {
        if (edtDescript->text().trimmed().isEmpty()) {
            ShowMsg(QStringLiteral("请输入花单点跳的描述!"));
            edtDescript->setFocus();
            return false;
        }
        if (cbFood->currentIndex() < 0) {
            ShowMsg(QStringLiteral("必须选择花单点跳项对应的酒水项目!"));
            cbFood->setFocus();
            return false;
        }
        // The shares are of one order's money: together they cannot pay out more than it.
        const QList<QSpinBox *> shares{edtDingFangRen, edtDaiFangRen, edtBenRen, edtLingDui, edtGongSi, edtSale};
        if (const QString refusal = commission::sharesAboveWholeRefusal(shares); !refusal.isEmpty()) {
            ShowMsg(refusal);
            edtDingFangRen->setFocus();
            return false;
        }
        return true;
    };
    d.write = [this](db::Connection &c, const QVariant &id) -> QVariant {
        const QStringList values{controls::sqlNText(edtDescript->text()),
                                 db::sqlQuote(commission::chosenCode(cbFood).toString()),
                                 QString::number(edtDingFangRen->value()),
                                 QString::number(edtDaiFangRen->value()),
                                 QString::number(edtBenRen->value()),
                                 QString::number(edtLingDui->value()),
                                 QString::number(edtGongSi->value()),
                                 QString::number(edtSale->value()),
                                 rbHuaDan->isChecked() ? QStringLiteral("0") : QStringLiteral("1"),
                                 rbTongYong->isChecked() ? QStringLiteral("0") : QStringLiteral("1")};
        const QStringList columns{QStringLiteral("GGHDTCS_Descript"), QStringLiteral("GGHDTCS_FoodNo"),
                                  QStringLiteral("GGHDTCS_DingFangRen"), QStringLiteral("GGHDTCS_DaiFangRen"),
                                  QStringLiteral("GGHDTCS_BenRen"), QStringLiteral("GGHDTCS_LingDui"),
                                  QStringLiteral("GGHDTCS_GongSi"), QStringLiteral("GGHDTCS_Sale"),
                                  QStringLiteral("GGHDTCS_Type"), QStringLiteral("GGHDTCS_LimitTPFA")};
        return commission::writeSettingsRow(c, {QStringLiteral("GongGuanHuaDanTiChengSet"), QStringLiteral("GGHDTCS_ID"), columns, values}, id);
    };
    d.remove = [](db::Connection &c, const QVariant &id) {
        c.execute(QStringLiteral("Delete From GongGuanHuaDanTiChengTPFA Where GGHDTCS_ID=%1").arg(id.toLongLong()));
        c.execute(QStringLiteral("Delete From GongGuanHuaDanTiChengSet Where GGHDTCS_ID=%1").arg(id.toLongLong()));
    };
    lstSet = new controls::SettingsList(d, m_connection, this);
    lstSet->setObjectName(QStringLiteral("lstSet"));
}

QWidget *TfrmHuaDanDianTiaoSet::buildEditor()
{
    auto *editor = new QGroupBox(QStringLiteral("设置"), this);
    auto *form = new QFormLayout(editor);
    edtDescript = new QLineEdit(editor);
    cbFood = new QComboBox(editor);
    edtDingFangRen = commission::wholeNumberEdit(editor, 100);
    edtDaiFangRen = commission::wholeNumberEdit(editor, 100);
    edtBenRen = commission::wholeNumberEdit(editor, 100);
    edtLingDui = commission::wholeNumberEdit(editor, 100);
    edtGongSi = commission::wholeNumberEdit(editor, 100);
    edtSale = commission::wholeNumberEdit(editor, 100);
    form->addRow(QStringLiteral("描述:"), edtDescript);
    form->addRow(QStringLiteral("酒水项目:"), cbFood);
    auto *shares = new QHBoxLayout;
    const QList<QPair<QString, QSpinBox *>> edits{{QStringLiteral("订房人:"), edtDingFangRen}, {QStringLiteral("带房人:"), edtDaiFangRen},
                                                  {QStringLiteral("本人:"), edtBenRen},       {QStringLiteral("领队:"), edtLingDui},
                                                  {QStringLiteral("公司:"), edtGongSi},       {QStringLiteral("推单人:"), edtSale}};
    for (const auto &[caption, edit] : edits) {
        auto *row = new QFormLayout;
        row->addRow(caption, edit);
        shares->addLayout(row);
    }
    form->addRow(QStringLiteral("提成比例(%):"), shares);

    auto *kind = new QHBoxLayout;
    rbHuaDan = new QRadioButton(QStringLiteral("花单"), editor);
    rbDianTiao = new QRadioButton(QStringLiteral("点跳"), editor);
    auto *kindGroup = new QButtonGroup(editor);
    kindGroup->addButton(rbHuaDan);
    kindGroup->addButton(rbDianTiao);
    rbHuaDan->setChecked(true);
    kind->addWidget(rbHuaDan);
    kind->addWidget(rbDianTiao);
    kind->addStretch(1);
    form->addRow(QStringLiteral("分类:"), kind);

    auto *limit = new QHBoxLayout;
    rbTongYong = new QRadioButton(QStringLiteral("通用设置"), editor);
    rbFenZu = new QRadioButton(QStringLiteral("分组设定"), editor);
    auto *limitGroup = new QButtonGroup(editor);
    limitGroup->addButton(rbTongYong);
    limitGroup->addButton(rbFenZu);
    rbTongYong->setChecked(true);
    limit->addWidget(rbTongYong);
    limit->addWidget(rbFenZu);
    limit->addStretch(1);
    form->addRow(QString(), limit);
    return editor;
}

QWidget *TfrmHuaDanDianTiaoSet::buildPlans()
{
    gbTPFA = new QGroupBox(QStringLiteral("适用的台票方案"), this);
    cbTaiPiaoFangAn = new QComboBox(gbTPFA);
    btnAddTPFA = new QPushButton(QStringLiteral("&添加"), gbTPFA);
    btnDeleteTPFA = new QPushButton(QStringLiteral("&删除"), gbTPFA);
    qryTPFA = new db::Dataset(m_connection, this);
    grdTPFA = new controls::ResultGrid(gbTPFA);
    grdTPFA->setDataset(qryTPFA);
    grdTPFA->setColumns({GridColumn(QStringLiteral("GGTMP_Name"), QStringLiteral("台票方案")).withWidth(200)});
    auto *choose = new QHBoxLayout;
    choose->addWidget(cbTaiPiaoFangAn, 1);
    choose->addWidget(btnAddTPFA);
    choose->addWidget(btnDeleteTPFA);
    auto *layout = new QVBoxLayout(gbTPFA);
    layout->addLayout(choose);
    layout->addWidget(grdTPFA, 1);
    connect(btnAddTPFA, &QPushButton::clicked, this, &TfrmHuaDanDianTiaoSet::btnAddTPFAClick);
    connect(btnDeleteTPFA, &QPushButton::clicked, this, &TfrmHuaDanDianTiaoSet::btnDeleteTPFAClick);
    return gbTPFA;
}

void TfrmHuaDanDianTiaoSet::settingChanged()
{
    gbTPFA->setEnabled(!lstSet->isAdding());
    reopenPlans();
}

void TfrmHuaDanDianTiaoSet::reopenPlans()
{
    qryTPFA->close();
    const QVariant id = lstSet->currentId();
    if (id.isNull())
        return;
    try {
        qryTPFA->open(QStringLiteral("Select P.GGHDTCTPFA_ID, P.GGTMP_ID, T.GGTMP_Name From GongGuanHuaDanTiChengTPFA P"
                                     " Inner Join GongGuanTicketMoneyPlan T On P.GGTMP_ID=T.GGTMP_ID Where P.GGHDTCS_ID=%1")
                          .arg(id.toLongLong()));
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error);
    }
}

void TfrmHuaDanDianTiaoSet::btnAddTPFAClick()
{
    const QVariant setting = lstSet->currentId();
    if (setting.isNull())
        return;
    if (cbTaiPiaoFangAn->currentIndex() < 0) {
        ShowMsg(QStringLiteral("先选择台票方案!"));
        cbTaiPiaoFangAn->setFocus();
        return;
    }
    const qint64 plan = commission::chosenCode(cbTaiPiaoFangAn).toLongLong();
    try {
        db::WriteTransaction transaction(*m_connection);
        const db::ResultSet present = m_connection->query(
            QStringLiteral("Select Count(*) From GongGuanHuaDanTiChengTPFA Where GGHDTCS_ID=%1 And GGTMP_ID=%2").arg(setting.toLongLong()).arg(plan));
        if (present.at(0, 0).toInt() > 0) {
            transaction.commit();
            ShowMsg(QStringLiteral("该台票方案已经添加到适用方案里!"));
            return;
        }
        m_connection->execute(QStringLiteral("Insert Into GongGuanHuaDanTiChengTPFA (GGHDTCS_ID, GGTMP_ID) Values (%1, %2)")
                                  .arg(setting.toLongLong())
                                  .arg(plan));
        transaction.commit();
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error);
        return;
    }
    reopenPlans();
}

void TfrmHuaDanDianTiaoSet::btnDeleteTPFAClick()
{
    if (!qryTPFA->isActive() || qryTPFA->isEmpty() || qryTPFA->currentIndex() < 0)
        return;
    const qint64 row = qryTPFA->fieldByName(QStringLiteral("GGHDTCTPFA_ID")).value().toLongLong();
    try {
        db::WriteTransaction transaction(*m_connection);
        m_connection->execute(QStringLiteral("Delete From GongGuanHuaDanTiChengTPFA Where GGHDTCTPFA_ID=%1").arg(row));
        transaction.commit();
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error);
        return;
    }
    reopenPlans();
}
