#include "members/frmViewVipMobileMsg.h"

#include "controls/GridEmptyText.h"
#include "controls/ResultGrid.h"
#include "core/WindowRegistry.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "members/VipMessageList.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmViewVipMobileMsg::TfrmViewVipMobileMsg(QWidget *parent)
    : QDialog(parent)
    , m_messages(new db::Dataset(nullptr, this))
{
    setWindowTitle(QStringLiteral("查看已发短信"));
    resize(760, 420);
    m_grid = new controls::ResultGrid(this);
    m_grid->setColumns(members::vipMessageColumns());
    m_grid->setDataset(m_messages);
    m_emptyText = new controls::GridEmptyText(m_grid, QStringLiteral("无短信信息"));
    auto *close = new QPushButton(QStringLiteral("&C.返回"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
}

void TfrmViewVipMobileMsg::ShowVipMessages(const QString &vipId)
{
    m_messages->close();
    m_messages->setConnection(Sysset ? &Sysset->acOkSys : nullptr);
    try {
        m_messages->open(members::vipMessagesStatement(vipId));
    } catch (const std::exception &error) {
        ShowExceptionMessage(error);
    }
    m_emptyText->update();
}
