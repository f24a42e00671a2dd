#include "storedwine/SelectStoreWineItemfrm.h"

#include "controls/ResultGrid.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "db/Dataset.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QGroupBox *grouped(const QString &title, QWidget *content, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}

} // namespace

TfrmSelectStoreWineItem::TfrmSelectStoreWineItem(QWidget *parent)
    : TouchDialog(parent, true)
{
    setObjectName(QStringLiteral("frmSelectStoreWineItem"));
    setWindowTitle(QStringLiteral("选择存酒项目"));

    db::Connection *connection = Sysset ? &Sysset->acOkSys : nullptr;
    qryType = new db::Dataset(connection, this);
    qryFood = new db::Dataset(connection, this);

    grdType = new controls::ResultGrid(this);
    grdType->setObjectName(QStringLiteral("grdType"));
    grdType->setColumns({controls::GridColumn(QStringLiteral("FT_Name"), QStringLiteral("存酒类别")).withWidth(160)});
    grdType->setDataset(qryType);

    grdFood = new controls::ResultGrid(this);
    grdFood->setObjectName(QStringLiteral("grdFood"));
    grdFood->setColumns({
        controls::GridColumn(QStringLiteral("FD_No"), QStringLiteral("项目代码")).withWidth(80),
        controls::GridColumn(QStringLiteral("FD_Name"), QStringLiteral("项目名称")).withWidth(200),
        controls::GridColumn(QStringLiteral("FD_Monad"), QStringLiteral("单位")).withWidth(60),
    });
    grdFood->setDataset(qryFood);
    grdFood->view()->installEventFilter(this);

    btnSelect = new QPushButton(QStringLiteral("选择(&S)"), this);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnCancel = new QPushButton(QStringLiteral("返回(&C)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {btnSelect, btnCancel}) {
        button->setAutoDefault(false);
        button->setMinimumSize(90, 32);
        buttons->addWidget(button);
    }
    auto *body = new QHBoxLayout;
    body->addWidget(grouped(QStringLiteral("存酒类别"), grdType, this), 1);
    body->addWidget(grouped(QStringLiteral("存酒项目"), grdFood, this), 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(640, 460);

    connect(grdFood, &controls::ResultGrid::rowDoubleClicked, this, &TfrmSelectStoreWineItem::btnSelectClick);
    connect(btnSelect, &QPushButton::clicked, this, &TfrmSelectStoreWineItem::btnSelectClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSelectStoreWineItem::reject);

    qryType->setSql(categoriesSql());
    qryFood->setSql(drinksSql());
    if (OpenQuerySafe(*qryType) && OpenQuerySafe(*qryFood)) {
        // Every storable drink shows until the category row moves.
        connect(qryType, &db::Dataset::currentChanged, this, [this] { showCategory(); });
    }
}

QString TfrmSelectStoreWineItem::categoriesSql()
{
    return QStringLiteral("Select * from FoodType  Where FT_No In  (Select FT_No From Food Where (FD_CanStore=1))");
}

QString TfrmSelectStoreWineItem::drinksSql()
{
    return QStringLiteral("Select * from Food Where (FD_CanStore=1)");
}

void TfrmSelectStoreWineItem::showCategory()
{
    if (!qryFood->isActive() || !qryType->isActive() || qryType->currentIndex() < 0)
        return;
    // Codes compare as the database compares them: without regard to case or trailing blanks.
    const QString code = qryType->fieldByName(QStringLiteral("FT_No")).asString().trimmed();
    qryFood->setFilter([code](const db::Dataset &row) {
        return row.fieldByName(QStringLiteral("FT_No")).asString().trimmed().compare(code, Qt::CaseInsensitive) == 0;
    });
}

void TfrmSelectStoreWineItem::btnSelectClick()
{
    done(mrOk);
}

bool TfrmSelectStoreWineItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grdFood->view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnSelect->setFocus();
            return true;
        }
    }
    return TouchDialog::eventFilter(watched, event);
}

QString TfrmSelectStoreWineItem::currentText(const QString &field) const
{
    if (!qryFood->isActive() || qryFood->currentIndex() < 0)
        return {};
    return qryFood->fieldByName(field).asString();
}

QString TfrmSelectStoreWineItem::FoodNo() const
{
    return currentText(QStringLiteral("FD_No"));
}

QString TfrmSelectStoreWineItem::FoodName() const
{
    return currentText(QStringLiteral("FD_Name"));
}
