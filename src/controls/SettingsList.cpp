#include "controls/SettingsList.h"

#include "controls/GridEmptyText.h"
#include "controls/ResultGrid.h"
#include "core/MessageBox.h"
#include "core/WindowRegistry.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/WriteTransaction.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace controls {

SettingsList::SettingsList(SettingsListDescription description, db::Connection *connection, QWidget *parent)
    : QWidget(parent)
    , m_description(std::move(description))
    , m_connection(connection)
    , m_query(new db::Dataset(connection, this))
    , m_grid(new ResultGrid(this))
    , m_layout(new QVBoxLayout(this))
    , m_buttons(new QHBoxLayout)
    , m_addButton(new QPushButton(m_description.addCaption, this))
    , m_saveButton(new QPushButton(m_description.saveCaption, this))
    , m_deleteButton(new QPushButton(m_description.deleteCaption, this))
{
    m_grid->setDataset(m_query);
    m_grid->setColumns(m_description.columns);
    m_emptyText = new GridEmptyText(m_grid, m_description.emptyText);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_grid, 1);
    m_buttons->addStretch(1);
    m_buttons->addWidget(m_addButton);
    m_buttons->addWidget(m_saveButton);
    m_buttons->addWidget(m_deleteButton);
    m_layout->addLayout(m_buttons);
    m_deleteButton->setEnabled(false);

    connect(m_addButton, &QPushButton::clicked, this, &SettingsList::add);
    connect(m_saveButton, &QPushButton::clicked, this, &SettingsList::save);
    connect(m_deleteButton, &QPushButton::clicked, this, &SettingsList::removeCurrent);
    connect(m_query, &db::Dataset::currentChanged, this, [this] {
        if (!m_reopening)
            followCurrentRow();
    });
}

SettingsList::~SettingsList() = default;

void SettingsList::setEditor(QWidget *editor)
{
    m_layout->insertWidget(1, editor);
}

QPushButton *SettingsList::addExtraButton(const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    m_buttons->addWidget(button);
    return button;
}

bool SettingsList::hasRows() const
{
    return m_query->isActive() && !m_query->isEmpty();
}

QVariant SettingsList::currentId() const
{
    if (m_adding || !hasRows() || m_query->currentIndex() < 0)
        return {};
    return m_query->fieldByName(m_description.keyField).value();
}

bool SettingsList::reopen(const QVariant &id)
{
    try {
        {
            const QScopedValueRollback busy(m_reopening, true);
            m_query->close();
            m_query->setSql(m_description.statement());
            m_query->open();
            if (id.isNull() || !m_query->locate(m_description.keyField, id))
                m_query->first();
        }
        m_emptyText->update();
        followCurrentRow();
        return true;
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error);
        return false;
    }
}

void SettingsList::clear()
{
    {
        const QScopedValueRollback busy(m_reopening, true);
        m_query->close();
    }
    m_emptyText->update();
    beginNewRow(NewRowReason::NoRows);
}

void SettingsList::followCurrentRow()
{
    if (!hasRows() || m_query->currentIndex() < 0) {
        beginNewRow(NewRowReason::NoRows);
        return;
    }
    m_adding = false;
    m_deleteButton->setEnabled(true);
    if (m_description.load)
        m_description.load(*m_query);
    emit rowChanged();
}

void SettingsList::beginNewRow(NewRowReason reason)
{
    m_adding = true;
    m_deleteButton->setEnabled(false);
    if (m_description.clearForNew)
        m_description.clearForNew(reason);
    emit rowChanged();
}

void SettingsList::add()
{
    beginNewRow(NewRowReason::AddPressed);
}

bool SettingsList::runWrite(const std::function<void(db::Connection &)> &write)
{
    try {
        db::WriteTransaction transaction(*m_connection);
        write(*m_connection);
        transaction.commit();
        return true;
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error);
        return false;
    }
}

bool SettingsList::save()
{
    if (m_description.check && !m_description.check())
        return false;
    const QVariant id = currentId();
    QVariant written;
    if (!runWrite([&](db::Connection &connection) { written = m_description.write(connection, id); }))
        return false;
    reopen(written);
    return true;
}

bool SettingsList::removeCurrent()
{
    const QVariant id = currentId();
    if (id.isNull())
        return false;
    const QString question = m_description.deleteQuestion ? m_description.deleteQuestion(*m_query)
                                                           : QStringLiteral("是否确认删除?");
    if (ShowMsg(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    if (!runWrite([&](db::Connection &connection) { m_description.remove(connection, id); }))
        return false;
    reopen();
    return true;
}

QVariant insertedId(db::Connection &connection)
{
    const db::ResultSet result = connection.query(QStringLiteral("Select SCOPE_IDENTITY()"));
    if (result.rowCount() == 0 || result.at(0, 0).isNull())
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("The insert gave no identity value"));
    return result.at(0, 0).toLongLong();
}

} // namespace controls
