#include "pickers/frmSelectWave.h"

#include "pickers/GoodsCategoryTree.h"
#include "pickers/GoodsListFilters.h"
#include "controls/GridEmptyText.h"
#include "controls/QuerySql.h"
#include "controls/ResultGrid.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmSelectWave::TfrmSelectWave(QWidget *parent)
    : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectWave"));
    setWindowTitle(QStringLiteral("货品选择"));

    gbHuoPinLeiBie = new QGroupBox(QStringLiteral("货品类别"), this);
    tvHuoPinLeiBie = new GoodsCategoryTree(gbHuoPinLeiBie);
    auto *treeLayout = new QVBoxLayout(gbHuoPinLeiBie);
    treeLayout->addWidget(tvHuoPinLeiBie);

    edtWaveName = new QLineEdit(this);
    edtWaveName->setObjectName(QStringLiteral("edtWaveName"));
    edtInputCode = new QLineEdit(this);
    edtInputCode->setObjectName(QStringLiteral("edtInputCode"));
    btnQuery = new QPushButton(QStringLiteral("&Q.查找"), this);
    btnQuery->setObjectName(QStringLiteral("btnQuery"));
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("货品名:"), this));
    search->addWidget(edtWaveName, 1);
    search->addWidget(new QLabel(QStringLiteral("助记码:"), this));
    search->addWidget(edtInputCode, 1);
    search->addWidget(btnQuery);

    qryWave = new db::Dataset(Sysset ? &Sysset->acOkSys : nullptr, this);
    grdWave = new controls::ResultGrid(this);
    grdWave->setObjectName(QStringLiteral("grdWave"));
    grdWave->setColumns({
        controls::GridColumn(QStringLiteral("HP_No"), QStringLiteral("编号"), QStringLiteral("00000")).withWidth(60),
        controls::GridColumn(QStringLiteral("HP_Name"), QStringLiteral("货品名称")).withWidth(160),
        controls::GridColumn(QStringLiteral("HPLB_Name"), QStringLiteral("分类")).withWidth(90),
        controls::GridColumn(QStringLiteral("HP_ZhuJiMa"), QStringLiteral("助记码")).withWidth(80),
        controls::GridColumn(QStringLiteral("HP_PinPai"), QStringLiteral("品牌")).withWidth(80),
        controls::GridColumn(QStringLiteral("HP_DanWei"), QStringLiteral("单位")).withWidth(50),
        controls::GridColumn(QStringLiteral("HP_LastInPrice"), QStringLiteral("单价"), QStringLiteral("0.00")).withWidth(70),
        controls::GridColumn(QStringLiteral("HP_GuiGe"), QStringLiteral("规格")).withWidth(70),
        controls::GridColumn(QStringLiteral("HP_HuoGuiHao"), QStringLiteral("货柜号")).withWidth(70),
    });
    grdWave->setDataset(qryWave);
    grdWave->view()->installEventFilter(this);
    m_emptyText = new controls::GridEmptyText(grdWave, QStringLiteral("无货品信息"));

    btnOk = new QPushButton(QStringLiteral("选择(&S)"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("返回(&C)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {btnOk, btnCancel}) {
        button->setAutoDefault(false);
        button->setMinimumSize(90, 32);
        buttons->addWidget(button);
    }

    auto *right = new QVBoxLayout;
    right->addLayout(search);
    right->addWidget(grdWave, 1);
    auto *body = new QHBoxLayout;
    body->addWidget(gbHuoPinLeiBie, 1);
    body->addLayout(right, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(960, 560);

    connect(tvHuoPinLeiBie, &QTreeWidget::itemClicked, this, &TfrmSelectWave::tvHuoPinLeiBieClick);
    connect(edtWaveName, &QLineEdit::textEdited, this, &TfrmSelectWave::edtWaveNameKeyUp);
    connect(edtInputCode, &QLineEdit::textEdited, this, &TfrmSelectWave::edtInputCodeKeyUp);
    connect(btnQuery, &QPushButton::clicked, this, [this] {
        try {
            btnQueryClick();
        } catch (const std::exception &error) {
            ShowExceptionMessage(error);
        }
    });
    connect(grdWave, &controls::ResultGrid::rowDoubleClicked, this, [this] { done(mrOk); });
    connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSelectWave::reject);

    tvHuoPinLeiBie->load(qryWave->connection());
    qryWave->open(goodsListSql());
}

QString TfrmSelectWave::goodsListSql()
{
    return QStringLiteral("Select HP.*,HPLB.HPLB_Name  from CK_HuoPin HP,CK_HuoPinLeiBie HPLB Where HPLB.HPLB_ID=HP.HPLB_ID");
}

void TfrmSelectWave::tvHuoPinLeiBieClick(QTreeWidgetItem *node)
{
    const GoodsCategoryRec *category = tvHuoPinLeiBie->record(node);
    if (!category)
        return;
    gbHuoPinLeiBie->setTitle(category->HPLB_Name);
    if (category->HPLB_ID.isEmpty())
        qryWave->clearFilter();
    else
        qryWave->setFilter(pickers::fieldBeginsWith(QStringLiteral("HPLB_ID"), category->HPLB_ID));
}

void TfrmSelectWave::edtWaveNameKeyUp()
{
    const QString name = edtWaveName->text().trimmed();
    if (!name.isEmpty())
        qryWave->setFilter(pickers::fieldContains(QStringLiteral("HP_Name"), name));
}

void TfrmSelectWave::edtInputCodeKeyUp()
{
    const QString code = edtInputCode->text().trimmed();
    if (!code.isEmpty())
        qryWave->setFilter(pickers::fieldContains(QStringLiteral("HP_ZhuJiMa"), code.toUpper()));
}

void TfrmSelectWave::btnQueryClick()
{
    QString sql = QStringLiteral(
        "Select HPLB.HPLB_Name,HP.* from CK_HuoPinLeiBie HPLB,CK_HuoPin HP Where HPLB.HPLB_ID=HP.HPLB_ID");
    const QString name = edtWaveName->text().trimmed();
    if (!name.isEmpty())
        sql += QStringLiteral(" And (HP.HP_Name Like ") + controls::sqlLikeContains(name) + QStringLiteral(")");
    const QString code = edtInputCode->text().trimmed();
    if (!code.isEmpty())
        sql += QStringLiteral("  And (HP_ZhuJiMa Like ") + controls::sqlLikeContains(code) + QStringLiteral(")");
    qryWave->close();
    qryWave->open(sql); // the list's narrowing stays in force on the new rows
}

bool TfrmSelectWave::hasRows() const
{
    return qryWave->isActive() && qryWave->recordCount() > 0;
}

QString TfrmSelectWave::currentText(const QString &field) const
{
    if (!hasRows() || qryWave->currentIndex() < 0)
        return {};
    return qryWave->fieldByName(field).asString();
}

QString TfrmSelectWave::GoodsNo() const
{
    return currentText(QStringLiteral("HP_No"));
}

QString TfrmSelectWave::GoodsName() const
{
    return currentText(QStringLiteral("HP_Name"));
}

bool TfrmSelectWave::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grdWave->view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            done(mrOk);
            return true;
        }
    }
    return TouchDialog::eventFilter(watched, event);
}
