#include "pickers/TickPickerDialog.h"

#include "pickers/TickList.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TickPickerDialog::TickPickerDialog(const QString &listCaption, const QStringList &captions, const QList<int> &widths,
                                   QWidget *parent)
    : TouchDialog(parent, true)
{
    gbList = new QGroupBox(listCaption, this);
    lstItems = new TickList(captions, widths, gbList);
    lstItems->setObjectName(QStringLiteral("lstItems"));
    auto *listLayout = new QVBoxLayout(gbList);
    listLayout->addWidget(lstItems);

    btnSelectAll = new QPushButton(QStringLiteral("&A全选"), this);
    btnSelectNone = new QPushButton(QStringLiteral("&N全不选"), this);
    btnOk = new QPushButton(QStringLiteral("&O确认"), this);
    btnCancel = new QPushButton(QStringLiteral("&C取消"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSelectAll);
    buttons->addWidget(btnSelectNone);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    for (QPushButton *button : {btnSelectAll, btnSelectNone, btnOk, btnCancel}) {
        button->setAutoDefault(false);
        button->setMinimumSize(90, 40);
    }

    m_body = new QHBoxLayout;
    m_body->addWidget(gbList, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_body, 1);
    layout->addLayout(buttons);
    resize(900, 560);

    connect(btnSelectAll, &QPushButton::clicked, this, &TickPickerDialog::btnSelectAllClick);
    connect(btnSelectNone, &QPushButton::clicked, this, &TickPickerDialog::btnSelectNoneClick);
    connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, &TickPickerDialog::reject);
}

void TickPickerDialog::setChooser(QWidget *chooser)
{
    m_body->insertWidget(0, chooser, 1);
}

QList<QStringList> TickPickerDialog::tickedRows() const
{
    return lstItems->tickedRows();
}

void TickPickerDialog::btnSelectAllClick()
{
    lstItems->setAllTicked(true);
}

void TickPickerDialog::btnSelectNoneClick()
{
    lstItems->setAllTicked(false);
}
