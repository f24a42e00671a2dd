#include "gifts/frmSelectFlowerGirls.h"

#include "controls/GridEmptyText.h"
#include "controls/PinyinKeyboard.h"
#include "pickers/StaffFilters.h"
#include "controls/ResultGrid.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "db/Dataset.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUWXYZ");
constexpr int kClerkLettersPerRow = 9;
const QString kEmptyList = QStringLiteral("无订房人");

controls::ResultGrid *listGrid(const char *name, db::Dataset *query, const QList<controls::GridColumn> &columns,
                               QWidget *parent)
{
    auto *grid = new controls::ResultGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setColumns(columns);
    grid->setDataset(query);
    grid->view()->horizontalHeader()->setStretchLastSection(true);
    grid->view()->verticalHeader()->setDefaultSectionSize(40);
    return grid;
}

QLabel *namePanel(const char *name, QWidget *parent)
{
    auto *panel = new QLabel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setMinimumHeight(32);
    return panel;
}

QHBoxLayout *captionedPanel(const QString &caption, QLabel *panel, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(caption, parent));
    row->addWidget(panel, 1);
    return row;
}

} // namespace

TfrmSelectFlowerGirls::TfrmSelectFlowerGirls(QWidget *parent)
    : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectFlowerGirls"));
    setWindowTitle(QStringLiteral("选择送花演员"));

    db::Connection *connection = Sysset ? &Sysset->acOkSys : nullptr;
    qryFlowerGirls = new db::Dataset(connection, this);
    qryFlowerGirls->setSql(QStringLiteral("Select * from FlowerGirls"));
    qryDeductClerk = new db::Dataset(connection, this);
    qryDeductClerk->setSql(deductClerkSql());

    auto *girls = new QGroupBox(QStringLiteral("选择送花演员"), this);
    grdFlowerGirls = listGrid("grdFlowerGirls", qryFlowerGirls,
                              {controls::GridColumn(QStringLiteral("FG_No"), QStringLiteral("编号")).withoutTitleSort(),
                               controls::GridColumn(QStringLiteral("FG_Name"), QStringLiteral("姓名")).withoutTitleSort()},
                              girls);
    flowerGirlsEmptyText = new controls::GridEmptyText(grdFlowerGirls, kEmptyList);
    pnlFlowerGirlName = namePanel("pnlFlowerGirlName", girls);
    auto *girlsLayout = new QVBoxLayout(girls);
    girlsLayout->addWidget(grdFlowerGirls, 1);
    girlsLayout->addLayout(captionedPanel(QStringLiteral("演员:"), pnlFlowerGirlName, girls));

    auto *clerks = new QGroupBox(QStringLiteral("选择提成经理"), this);
    grdDeductClerk = listGrid("grdDeductClerk", qryDeductClerk,
                              {controls::GridColumn(QStringLiteral("DA_XingMing"), QStringLiteral("姓名")).withoutTitleSort(),
                               controls::GridColumn(QStringLiteral("BM_Name"), QStringLiteral("部门")).withoutTitleSort()},
                              clerks);
    deductClerkEmptyText = new controls::GridEmptyText(grdDeductClerk, kEmptyList);
    pnlDeductClerkName = namePanel("pnlDeductClerkName", clerks);
    letterKeys = new PinyinKeyboard(kLetters, false, kClerkLettersPerRow, clerks);
    btnAll = new QPushButton(QStringLiteral("全部"), clerks);
    btnAll->setObjectName(QStringLiteral("btnAll"));
    btnAll->setFocusPolicy(Qt::NoFocus);
    btnAll->setAutoDefault(false);
    btnAll->setMinimumSize(80, 40);
    auto *keys = new QHBoxLayout;
    keys->addWidget(letterKeys, 1);
    keys->addWidget(btnAll);
    auto *clerksLayout = new QVBoxLayout(clerks);
    clerksLayout->addWidget(grdDeductClerk, 1);
    clerksLayout->addLayout(captionedPanel(QStringLiteral("提成人:"), pnlDeductClerkName, clerks));
    clerksLayout->addLayout(keys);

    btnOk = new QPushButton(QStringLiteral("&O.选择"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("&C.取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {btnOk, btnCancel}) {
        button->setAutoDefault(false);
        button->setMinimumSize(100, 48);
        buttons->addWidget(button);
    }

    auto *lists = new QHBoxLayout;
    lists->addWidget(girls, 2);
    lists->addWidget(clerks, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(900, 600);

    connect(letterKeys, &PinyinKeyboard::letterPressed, this, &TfrmSelectFlowerGirls::letterClick);
    connect(btnAll, &QPushButton::clicked, this, &TfrmSelectFlowerGirls::btnAllClick);
    connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSelectFlowerGirls::reject);
    for (auto [query, field, panel] : {std::tuple{qryFlowerGirls, QStringLiteral("FG_Name"), pnlFlowerGirlName},
                                       std::tuple{qryDeductClerk, QStringLiteral("DA_XingMing"), pnlDeductClerkName}}) {
        const auto show = [this, query, field, panel] { showCurrentName(query, field, panel); };
        connect(query, &db::Dataset::currentChanged, this, show);
        connect(query, &db::Dataset::reset, this, show);
    }
}

QString TfrmSelectFlowerGirls::flowerGirlsSql()
{
    return QStringLiteral("Select * from FlowerGirls  Where FG_IfUsed=1 Order By FG_No");
}

QString TfrmSelectFlowerGirls::deductClerkSql()
{
    return QStringLiteral("Select DA.DA_ID,DA.DA_XingMing,BM.BM_Name,DA_XingMingPinYin from RS_DangAn Da,RS_BuMen BM "
                          "Where DA.DA_BuMenBianHao=BM.BM_No");
}

void TfrmSelectFlowerGirls::LoadLists()
{
    qryFlowerGirls->close();
    qryFlowerGirls->setSql(flowerGirlsSql());
    OpenQuerySafe(*qryFlowerGirls);
    qryDeductClerk->close();
    qryDeductClerk->clearFilter();
    qryDeductClerk->setSql(deductClerkSql());
    OpenQuerySafe(*qryDeductClerk);
}

void TfrmSelectFlowerGirls::letterClick(QChar letter)
{
    if (qryDeductClerk->isActive())
        qryDeductClerk->setFilter(staff_filters::pinyin(QString(letter), QString()));
}

void TfrmSelectFlowerGirls::btnAllClick()
{
    qryDeductClerk->clearFilter();
}

void TfrmSelectFlowerGirls::showCurrentName(db::Dataset *query, const QString &field, QLabel *panel)
{
    if (!query->isActive() || query->currentIndex() < 0)
        panel->clear();
    else
        panel->setText(query->fieldByName(field).asString());
}
