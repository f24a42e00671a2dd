#include "clients/frmClientHeBing.h"

#include "clients/ClientMerge.h"
#include "clients/frmClientHeBingConfirm.h"
#include "controls/DialogLayout.h"
#include "core/MessageBox.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/DbError.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kIdColumn = 4;

QTreeWidgetItem *rowItem(const db::Dataset &rows)
{
    auto *item = new QTreeWidgetItem;
    const char *const columns[] = {"CM_GuestName", "CM_PhoneNo", "CM_PhoneNo2", "CM_PhoneNo3", "CM_ID"};
    for (int column = 0; column <= kIdColumn; ++column)
        item->setText(column, rows.fieldByName(QLatin1StringView(columns[column])).asString());
    // Ticks are set by a click on the row (see the lists' handlers), never by the box alone.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

} // namespace

TfrmClientHeBing::TfrmClientHeBing(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("合并客史档案"));
    lvLeft = makeList("lvLeft");
    lvRight = makeList("lvRight");
    auto *lists = new QHBoxLayout;
    for (const auto &[caption, list] : {std::pair{QStringLiteral("合并前资料"), lvLeft}, std::pair{QStringLiteral("合并后资料"), lvRight}}) {
        auto *group = new QGroupBox(caption, this);
        auto *inside = new QVBoxLayout(group);
        inside->addWidget(list);
        lists->addWidget(group);
    }
    btnOk = dialogButton(QStringLiteral("&O确认合并"), "btnOk", this);
    btnClose = dialogButton(QStringLiteral("&C返回"), "btnClose", this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttonRow({btnOk, btnClose}));

    connect(lvLeft, &QTreeWidget::itemClicked, this, [](QTreeWidgetItem *item) {
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    connect(lvRight, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *clicked) {
        for (int row = 0; row < lvRight->topLevelItemCount(); ++row) {
            QTreeWidgetItem *item = lvRight->topLevelItem(row);
            item->setCheckState(0, item == clicked ? Qt::Checked : Qt::Unchecked);
        }
    });
    connect(btnOk, &QPushButton::clicked, this, &TfrmClientHeBing::confirmChoice);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(980, 560);
}

QTreeWidget *TfrmClientHeBing::makeList(const char *name)
{
    auto *list = new QTreeWidget(this);
    list->setObjectName(QLatin1StringView(name));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({QStringLiteral("姓名"), QStringLiteral("电话1"), QStringLiteral("电话2"), QStringLiteral("电话3"),
                           QStringLiteral("CM_ID")});
    list->setColumnHidden(kIdColumn, true);
    list->header()->resizeSection(0, 120);
    return list;
}

void TfrmClientHeBing::SetClientQuery(const QString &statement)
{
    m_statement = statement;
    fillLists();
}

void TfrmClientHeBing::fillLists()
{
    lvLeft->clear();
    lvRight->clear();
    if (m_statement.trimmed().isEmpty())
        return;
    db::Dataset rows(&Sysset->acOkSys);
    try {
        rows.open(m_statement);
    } catch (const db::DbError &error) {
        ShowMsg(error.message());
        return;
    }
    for (rows.first(); !rows.eof(); rows.next()) {
        lvLeft->addTopLevelItem(rowItem(rows));
        lvRight->addTopLevelItem(rowItem(rows));
    }
}

QList<qint64> TfrmClientHeBing::tickedIds(const QTreeWidget *list)
{
    QList<qint64> ids;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = list->topLevelItem(row);
        if (item->checkState(0) == Qt::Checked)
            ids.append(item->text(kIdColumn).toLongLong());
    }
    return ids;
}

void TfrmClientHeBing::confirmChoice()
{
    QList<qint64> sources = tickedIds(lvLeft);
    const QList<qint64> targets = tickedIds(lvRight);
    if (sources.isEmpty()) {
        ShowMsg(QStringLiteral("请选择合并前资料!"));
        return;
    }
    if (targets.isEmpty()) {
        ShowMsg(QStringLiteral("请选择合并后资料!"));
        return;
    }
    if (targets.size() > 1) {
        ShowMsg(QStringLiteral("合并后资料只能选择一个!"));
        return;
    }
    const qint64 target = targets.first();
    sources.removeAll(target);
    if (sources.isEmpty()) {
        ShowMsg(QStringLiteral("无效选择:合并前与合并后选择的是同一个!"));
        return;
    }
    QVariantList sourceIds;
    for (const qint64 id : std::as_const(sources))
        sourceIds.append(id);
    bool vanished = false;
    const int result = WindowRegistry::showModal(
        {QStringLiteral("TfrmClientHeBingConfirm"), QStringLiteral("确定合并档案"), true, QString::number(target),
         {{ClientMergeConfirmOptions::SourceIds, sourceIds}}},
        this, [&vanished](QDialog *window, int) { vanished = static_cast<TfrmClientHeBingConfirm *>(window)->targetVanished(); });
    // Merged, or the target found gone (the dialog said so): the lists show the clients as they are now.
    if (result == QDialog::Accepted || result == -1 || vanished)
        fillLists();
}
