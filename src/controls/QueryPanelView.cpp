#include "controls/QueryPanelView.h"

#include "controls/GridEmptyText.h"
#include "controls/ResultGrid.h"
#include "core/QueryHelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace controls {

QueryPanelView::QueryPanelView(QueryPanel description, db::Connection *connection, QWidget *parent)
    : QGroupBox(description.title, parent)
    , m_description(std::move(description))
    , m_query(connection)
{
    auto *form = new QFormLayout;
    for (const QueryPanelText &text : m_description.texts) {
        auto *box = new QLineEdit(this);
        box->setObjectName(text.objectName);
        box->setReadOnly(true);
        box->setMaximumWidth(90);
        m_texts << box;
        auto *row = new QHBoxLayout;
        row->addWidget(box);
        if (!text.unit.isEmpty())
            row->addWidget(new QLabel(text.unit, this));
        row->addStretch();
        form->addRow(text.caption, row);
    }
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(form);
    if (m_description.gridStatement) {
        m_grid = new ResultGrid(this);
        m_grid->setTitle(m_description.title);
        m_grid->setColumns(m_description.gridColumns);
        m_grid->setDataset(&m_query);
        if (!m_description.gridEmptyText.isEmpty())
            m_emptyText = new GridEmptyText(m_grid, m_description.gridEmptyText);
        // As tall as the texts beside it: the window's main grid takes the height there is.
        m_grid->setSizePolicy(m_grid->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        layout->addWidget(m_grid, 1);
    }
}

QueryPanelView::~QueryPanelView()
{
    if (m_grid)
        m_grid->setDataset(nullptr);
}

bool QueryPanelView::fillSummary(const QueryFilterValues &values, const QueryContext &context)
{
    if (!m_description.summary)
        return true;
    db::Dataset summary(context.connection);
    summary.setSql(m_description.summary(values, context));
    if (!OpenQuerySafe(summary))
        return false;
    for (int i = 0; i < m_texts.size(); ++i) {
        const QString &field = m_description.texts[i].field;
        if (!field.isEmpty())
            m_texts[i]->setText(summary.isEmpty() ? QString() : summary.fieldByName(field).asString());
    }
    return true;
}

void QueryPanelView::fillGrid(const QueryFilterValues &values, const QueryContext &context)
{
    if (!m_description.gridStatement)
        return;
    m_query.close();
    m_query.setConnection(context.connection);
    m_query.open(m_description.gridStatement(values, context));
    for (int i = 0; i < m_texts.size(); ++i) {
        if (m_description.texts[i].field.isEmpty())
            m_texts[i]->setText(QString::number(m_query.recordCount()));
    }
    if (m_emptyText)
        m_emptyText->update();
}

QLineEdit *QueryPanelView::text(const QString &objectName) const
{
    for (QLineEdit *box : m_texts) {
        if (box->objectName() == objectName)
            return box;
    }
    return nullptr;
}

} // namespace controls
