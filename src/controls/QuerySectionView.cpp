#include "controls/QuerySectionView.h"

#include "controls/BandedResultGrid.h"
#include "controls/DeclaredBands.h"
#include "controls/GridEmptyText.h"
#include "controls/QueryChartView.h"
#include "core/MessageBox.h"
#include "core/QueryHelpers.h"
#include "core/WindowRegistry.h"
#include "db/DatasetModel.h"
#include "db/DbError.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace controls {

QuerySectionView::QuerySectionView(QuerySection description, db::Connection *connection, QWidget *parent)
    : QGroupBox(description.title, parent)
    , m_description(std::move(description))
    , m_query(connection)
{
    setObjectName(m_description.name);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    switch (m_description.kind) {
    case QuerySection::Kind::Grid:
        m_grid = new BandedResultGrid(this);
        m_grid->setTitle(m_description.title);
        if (!m_description.emptyText.isEmpty())
            m_emptyText = new GridEmptyText(m_grid, m_description.emptyText);
        layout->addWidget(m_grid);
        break;
    case QuerySection::Kind::Chart: {
        m_chart = new QueryChartView(m_description.chart, this);
        m_chart->setMinimumHeight(200);
        layout->addWidget(m_chart, 1);
        if (m_description.chart.pointsPerPage > 0) {
            auto *pages = new QHBoxLayout;
            m_previousPage = new QPushButton(QStringLiteral("上页"), this);
            m_nextPage = new QPushButton(QStringLiteral("下页"), this);
            for (QPushButton *button : {m_previousPage, m_nextPage})
                button->setAutoDefault(false);
            connect(m_previousPage, &QPushButton::clicked, m_chart, &QueryChartView::previousPage);
            connect(m_nextPage, &QPushButton::clicked, m_chart, &QueryChartView::nextPage);
            pages->addStretch(1);
            pages->addWidget(m_previousPage);
            pages->addWidget(m_nextPage);
            layout->addLayout(pages);
        }
        if (!m_description.chartOf.isEmpty())
            break;
        m_chartModel = new db::DatasetModel(&m_query, this);
        m_chart->bind(m_chartModel);
        break;
    }
    case QuerySection::Kind::Labels: {
        auto *form = new QFormLayout;
        for (const QueryPanelText &text : std::as_const(m_description.labels)) {
            auto *box = new QLineEdit(this);
            box->setObjectName(text.objectName);
            box->setReadOnly(true);
            box->setMaximumWidth(90);
            m_labels << box;
            auto *row = new QHBoxLayout;
            row->addWidget(box);
            if (!text.unit.isEmpty())
                row->addWidget(new QLabel(text.unit, this));
            row->addStretch();
            form->addRow(text.caption, row);
        }
        layout->addLayout(form);
        break;
    }
    }
}

QuerySectionView::~QuerySectionView()
{
    // The views let go of the rows before they go.
    if (m_grid)
        m_grid->detach();
    if (m_chart)
        m_chart->bind(nullptr);
}

bool QuerySectionView::run(const QueryStepInput &input)
{
    if (!m_description.statement)
        return true;
    QString sql;
    try {
        sql = m_description.statement(input);
    } catch (const QueryInputError &error) {
        clear();
        ShowMsg(error.message());
        return false;
    } catch (const db::DbError &error) {
        // A probe of the statement builder: reported whatever the section's rule.
        clear();
        ShowExceptionMessage(error);
        return false;
    }
    // The grid lets go of the rows first, so that it does not follow the reopening.
    if (m_grid)
        m_grid->detach();
    m_query.close();
    m_query.setConnection(input.context.connection);
    m_query.setSql(sql);
    bool opened = true;
    if (m_description.failure == QuerySection::Failure::Quiet) {
        opened = OpenQuerySafe(m_query);
    } else {
        try {
            m_query.open();
        } catch (const db::DbError &error) {
            clear();
            ShowExceptionMessage(error);
            return false;
        }
    }
    if (!opened) {
        clear();
        return false;
    }
    if (!m_description.stopsWhenZero.isEmpty() && !m_query.isEmpty()
        && m_query.fieldByName(m_description.stopsWhenZero).asInteger() == 0) {
        clear(); // nothing to show: the steps after this one do not run
        return false;
    }
    show();
    return true;
}

void QuerySectionView::show()
{
    if (m_grid) {
        const QueryColumns &columns = m_description.columns;
        if (columns.banded) {
            m_grid->buildBands(&m_query, columns.rules, columns.widthOf);
        } else {
            const DeclaredBands declared = DeclaredBands::of(columns.declared, columns.frozenColumns);
            m_grid->setColumns(declared.columns);
            m_grid->setDataset(&m_query);
            m_grid->setBands(declared.bands);
        }
        if (m_emptyText)
            m_emptyText->update();
    }
    const bool hasRow = m_query.isActive() && !m_query.isEmpty();
    for (int i = 0; i < m_labels.size(); ++i) {
        const QueryPanelText &text = m_description.labels[i];
        if (!hasRow)
            m_labels[i]->clear();
        else if (text.text)
            m_labels[i]->setText(text.text(m_query));
        else if (!text.field.isEmpty())
            m_labels[i]->setText(m_query.fieldByName(text.field).asString());
        else
            m_labels[i]->setText(QString::number(m_query.recordCount()));
    }
    emit shown();
}

void QuerySectionView::clear()
{
    if (m_grid) {
        // No half-filled view that looks complete: no rows, no columns, no footer sums.
        m_grid->detach();
        m_grid->setBands({});
        m_grid->setColumns({});
    }
    m_query.close();
    for (QLineEdit *box : std::as_const(m_labels))
        box->clear();
    if (m_emptyText)
        m_emptyText->update();
    emit shown();
}

void QuerySectionView::drawRowsOf(db::DatasetModel *model)
{
    if (m_chart)
        m_chart->bind(model);
}

QLineEdit *QuerySectionView::label(const QString &objectName) const
{
    for (QLineEdit *box : m_labels) {
        if (box->objectName() == objectName)
            return box;
    }
    return nullptr;
}

} // namespace controls
