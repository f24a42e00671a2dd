#include "controls/QuerySectionView.h"

#include "controls/BandedResultGrid.h"
#include "controls/DeclaredBands.h"
#include "controls/GridEmptyText.h"
#include "controls/GroupedGrid.h"
#include "controls/QueryChartView.h"
#include "controls/WrappingFormLayout.h"
#include "core/BusyCursor.h"
#include "core/MessageBox.h"
#include "core/QueryHelpers.h"
#include "db/DatasetModel.h"
#include "db/DbError.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include <optional>

namespace {
// The least width of a label box; a longer text widens it.
constexpr int LabelBoxWidth = 90;
} // namespace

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
        if (!m_description.groupFields.isEmpty()) {
            m_grouped = new GroupedGrid(this);
            m_grouped->setLayout(m_description.groupFields, m_description.groupCaptions, m_description.columns.declared,
                                 m_description.columns.frozenColumns);
            m_grouped->setEmptyText(m_description.emptyText);
            layout->addWidget(m_grouped);
            break;
        }
        m_grid = new BandedResultGrid(this);
        m_grid->setTitle(m_description.title);
        m_grid->setMinimumHeight(ResultGrid::LeastHeightBesideCharts);
        if (m_description.alternatingRowColors)
            m_grid->view()->setAlternatingRowColors(true);
        if (!m_description.emptyText.isEmpty())
            m_emptyText = new GridEmptyText(m_grid, m_description.emptyText);
        layout->addWidget(m_grid);
        break;
    case QuerySection::Kind::Chart: {
        m_chart = new QueryChartView(m_description.chart, this);
        if (m_description.chart.seriesTicks) {
            auto *ticks = new QHBoxLayout;
            m_tickRows = new QVBoxLayout;
            m_tickRows->setSpacing(0);
            ticks->addLayout(m_tickRows, 1);
            m_tickAll = new QPushButton(QStringLiteral("&A全选"), this);
            m_tickNone = new QPushButton(QStringLiteral("&N全不选"), this);
            for (QPushButton *button : {m_tickAll, m_tickNone}) {
                button->setAutoDefault(false);
                button->hide(); // nothing to tick before the first result
                ticks->addWidget(button, 0, Qt::AlignTop);
            }
            // Every box at once, then one redraw.
            const auto tickAll = [this](bool ticked) {
                for (QCheckBox *box : std::as_const(m_ticks)) {
                    const QSignalBlocker quiet(box);
                    box->setChecked(ticked);
                }
                m_chart->showAllSeries(ticked);
            };
            connect(m_tickAll, &QPushButton::clicked, this, [tickAll] { tickAll(true); });
            connect(m_tickNone, &QPushButton::clicked, this, [tickAll] { tickAll(false); });
            connect(m_chart, &QueryChartView::reloaded, this, &QuerySectionView::rebuildTicks);
            layout->addLayout(ticks);
        }
        layout->addWidget(m_chart, 1);
        // Bars and lines show at a time what their plot can label and page the rest; a chart
        // described without page buttons shows them only while it has more than one page.
        const QueryChart &chart = m_description.chart;
        const bool describedPages = chart.pointsPerPage > 0 || !chart.pointsPerPageFilter.isEmpty() || chart.pageButtons;
        if (describedPages || chart.kind == QueryChart::Kind::Bar || chart.kind == QueryChart::Kind::Line) {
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
            m_chart->setPagesToFit(true);
            if (!describedPages) {
                const auto showWhenPaged = [this] {
                    const bool paged = m_chart->pages().pageCount() > 1;
                    m_previousPage->setVisible(paged);
                    m_nextPage->setVisible(paged);
                };
                connect(m_chart, &QueryChartView::pagesChanged, this, showWhenPaged);
                showWhenPaged();
            }
        }
        if (!m_description.chartOf.isEmpty())
            break;
        m_chartModel = new db::DatasetModel(&m_query, this);
        m_chart->bind(m_chartModel);
        break;
    }
    case QuerySection::Kind::ChartSet: {
        m_chartBox = new QScrollArea(this);
        m_chartBox->setWidgetResizable(true);
        m_chartBox->setMinimumWidth(420); // a chart (400 wide) and the scroll bar always show
        auto *column = new QWidget(m_chartBox);
        m_chartColumn = new QVBoxLayout(column);
        m_chartColumn->addStretch(1); // the charts stay at the top of a box taller than they are
        m_chartBox->setWidget(column);
        layout->addWidget(m_chartBox);
        if (m_description.chartOf.isEmpty())
            m_chartModel = new db::DatasetModel(&m_query, this);
        break;
    }
    case QuerySection::Kind::Labels: {
        auto *form = new QFormLayout;
        for (const QueryPanelText &text : std::as_const(m_description.labels)) {
            auto *box = new QLineEdit(this);
            box->setObjectName(text.objectName);
            box->setReadOnly(true);
            box->setMaximumWidth(text.width > 0 ? text.width : LabelBoxWidth);
            if (text.width > 0)
                box->setMinimumWidth(text.width);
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
    case QuerySection::Kind::Memo:
        m_memo = new QPlainTextEdit(this);
        m_memo->setObjectName(m_description.name + QStringLiteral("Memo"));
        m_memo->setReadOnly(true);
        layout->addWidget(m_memo);
        break;
    case QuerySection::Kind::Picture: {
        m_picture = new QLabel(this);
        m_picture->setObjectName(m_description.name + QStringLiteral("Picture"));
        m_picture->setFixedSize(m_description.picture.size);
        m_picture->setScaledContents(true); // stretched to the frame
        m_picture->setFrameShape(QFrame::Box);
        layout->addWidget(m_picture);
        break;
    }
    case QuerySection::Kind::Widget:
        m_widget = m_description.makeWidget ? m_description.makeWidget(this) : new QWidget(this);
        layout->addWidget(m_widget);
        break;
    }
}

void QuerySectionView::keepRowsInView(int rows)
{
    if (m_grid) {
        m_grid->setMinimumHeight(0); // its rows decide its least height
        m_grid->setLeastRowsShown(rows);
    } else if (m_grouped) {
        // Its captions (bands included), the rows and a sideways scroll bar.
        m_grouped->setMinimumHeight(2 * m_grouped->frameWidth() + m_grouped->header()->sizeHint().height()
                                    + rows * (m_grouped->fontMetrics().height() + 4)
                                    + m_grouped->horizontalScrollBar()->sizeHint().height());
    }
}

QuerySectionView::~QuerySectionView()
{
    // The views let go of the rows before they go.
    if (m_grid)
        m_grid->detach();
    if (m_chart) {
        disconnect(m_chart, nullptr, this, nullptr); // no tick boxes made while going
        m_chart->bind(nullptr);
    }
    qDeleteAll(m_charts);
}

bool QuerySectionView::run(const QueryStepInput &input)
{
    if (m_memo) {
        // The followed row's text as it stands; nothing is read from the database.
        m_memo->setPlainText(input.row && input.row->isActive() && input.row->currentIndex() >= 0
                                 ? input.row->fieldByName(m_description.memoField).asString()
                                 : QString());
        emit shown();
        return true;
    }
    if (m_widget)
        return fillWidget(input);
    if (!m_description.statement || (m_description.runsWhen && !m_description.runsWhen(input.values)))
        return true;
    // The busy cursor is gone before a message shows.
    std::optional<QString> message;
    int messageFlags = 0;
    bool opened = false;
    {
        BusyCursor busy;
        try {
            const QString sql = m_description.statement(input);
            if (m_chart && m_description.chart.kindOf)
                m_chart->setKind(m_description.chart.kindOf(input.values));
            m_query.setConnection(input.context.connection);
            opened = open(sql);
            if (opened && m_chart && m_description.chart.titleOf)
                m_chart->setTitle(m_description.chart.titleOf(input.values));
        } catch (const QueryInputError &error) {
            message = error.message();
        } catch (const db::DbError &error) {
            // A direct step, or a probe of the statement builder: reported whatever the rule.
            message = error.message();
            messageFlags = MB_ICONWARNING; // as the application reports errors
        }
    }
    if (!opened) {
        if (m_description.failure != QuerySection::Failure::DirectKeepingRows || !m_query.isActive())
            clear();
        if (message)
            ShowMsg(*message, messageFlags);
        return false;
    }
    if (m_description.rowFilter) {
        const auto keeps = m_description.rowFilter;
        m_query.setFilter([keeps, values = input.values](const db::Dataset &row) { return keeps(row, values); });
    }
    if (!m_description.stopsWhenZero.isEmpty() && !m_query.isEmpty()
        && m_query.fieldByName(m_description.stopsWhenZero).asInteger() == 0) {
        clear(); // nothing to show: the steps after this one do not run
        return false;
    }
    show();
    return true;
}

bool QuerySectionView::open(const QString &sql)
{
    const QuerySection::Failure failure = m_description.failure;
    // Rows fetched before anything is let go of: a failure leaves the view as it was.
    std::optional<db::ResultSet> fetched;
    if (failure == QuerySection::Failure::DirectKeepingRows)
        fetched = m_query.fetch(sql);
    if (m_description.reshape && !fetched) {
        try {
            fetched = m_query.fetch(sql);
        } catch (const db::DbError &) {
            if (failure != QuerySection::Failure::Quiet)
                throw;
            // As OpenQuerySafe: the step stops without a word.
            if (m_grid)
                m_grid->detach();
            m_query.close();
            return false;
        }
    }
    if (fetched && m_description.reshape)
        fetched = m_description.reshape(*fetched);
    // The grid lets go of the rows first, so that it does not follow the reopening.
    if (m_grid)
        m_grid->detach();
    m_query.close();
    m_query.setSql(sql);
    if (fetched) {
        m_query.adopt(sql, std::move(*fetched));
        return true;
    }
    if (failure == QuerySection::Failure::Quiet)
        return OpenQuerySafe(m_query);
    m_query.open();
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
            m_grid->setUpperBands(declared.upperBands);
        }
        if (m_emptyText)
            m_emptyText->update();
    }
    if (m_grouped && m_description.groupFieldsOf)
        m_grouped->setLayout(m_description.groupFieldsOf(m_query), m_description.groupCaptions, m_description.columns.declared,
                             m_description.columns.frozenColumns);
    if (m_grouped)
        m_grouped->show(&m_query);
    if (m_chartBox)
        rebuildCharts();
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
        // A longer text (a date range) widens its box rather than being cut.
        QLineEdit *box = m_labels[i];
        box->setMaximumWidth(std::max(LabelBoxWidth, box->fontMetrics().horizontalAdvance(box->text()) + 16));
    }
    if (m_picture) {
        const QuerySection::PictureField &picture = m_description.picture;
        const QImage image = hasRow && picture.decode ? picture.decode(m_query.fieldByName(picture.field).value()) : QImage();
        if (image.isNull())
            m_picture->clear();
        else
            m_picture->setPixmap(QPixmap::fromImage(image));
    }
    emit shown();
}

bool QuerySectionView::fillWidget(const QueryStepInput &input)
{
    if (!m_description.showRow)
        return true;
    std::optional<db::DbError> failure;
    {
        BusyCursor busy; // gone before a message shows
        try {
            m_description.showRow(m_widget, input);
        } catch (const db::DbError &error) {
            failure = error;
        }
    }
    if (!failure) {
        emit shown();
        return true;
    }
    clear();
    ShowMsg(failure->message(), MB_ICONWARNING);
    return false;
}

void QuerySectionView::clear()
{
    if (m_widget && m_description.showRow)
        m_description.showRow(m_widget, QueryStepInput{});
    if (m_grid) {
        // No half-filled view that looks complete: no rows, no columns, no footer sums.
        m_grid->detach();
        m_grid->setBands({});
        m_grid->setUpperBands({});
        m_grid->setColumns({});
    }
    m_query.close();
    if (m_grouped)
        m_grouped->show(nullptr);
    if (m_chartBox)
        rebuildCharts();
    for (QLineEdit *box : std::as_const(m_labels))
        box->clear();
    if (m_picture)
        m_picture->clear();
    if (m_memo)
        m_memo->clear();
    if (m_emptyText)
        m_emptyText->update();
    emit shown();
}

void QuerySectionView::rebuildTicks()
{
    m_ticks.clear();
    qDeleteAll(m_tickRowWidgets); // the boxes with their rows
    m_tickRowWidgets.clear();
    const QStringList titles = m_chart->seriesTitles();
    for (int s = 0; s < titles.size(); ++s) {
        const int rowNumber = m_description.chart.tickRowOf ? std::max(0, m_description.chart.tickRowOf(titles[s])) : 0;
        while (m_tickRowWidgets.size() <= rowNumber) {
            // Many series wrap onto further lines rather than widening the window.
            auto *row = new QWidget(this);
            auto *boxes = new WrappingFormLayout(row);
            boxes->setContentsMargins(0, 0, 0, 0);
            boxes->setColumnSpacing(8);
            boxes->setPreferredColumns(int(titles.size()));
            m_tickRows->addWidget(row);
            m_tickRowWidgets << row;
        }
        QWidget *row = m_tickRowWidgets[rowNumber];
        auto *box = new QCheckBox(titles[s], row);
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, m_chart, [this, s](bool ticked) { m_chart->setSeriesShown(s, ticked); });
        static_cast<WrappingFormLayout *>(row->layout())->addPair(nullptr, box);
        m_ticks << box;
    }
    const bool anyResult = m_chart->hasResult();
    m_tickAll->setVisible(anyResult);
    m_tickNone->setVisible(anyResult);
}

void QuerySectionView::rebuildCharts()
{
    // Deleted at once, not later: nothing of the last result stays in the box.
    qDeleteAll(m_charts);
    m_charts.clear();
    qDeleteAll(m_chartRows);
    m_chartRows.clear();
    db::DatasetModel *model = m_description.chartOf.isEmpty() ? m_chartModel : m_rowsOf.data();
    const db::Dataset *rows = model ? model->dataset() : nullptr;
    if (!rows || !rows->isActive() || !m_description.chartsOf)
        return;
    const QList<QueryChart> charts = m_description.chartsOf(*rows);
    QWidget *column = m_chartBox->widget();
    const auto make = [this, model](const QueryChart &description, QWidget *parent) {
        auto *chart = new QueryChartView(description, parent);
        chart->setMinimumSize(400, 235);
        chart->bind(model);
        m_charts << chart;
        return chart;
    };
    for (int i = 0; i < charts.size(); ++i) {
        if (!m_description.chartRowOf) { // one under another, straight in the column
            m_chartColumn->insertWidget(m_chartColumn->count() - 1, make(charts[i], column));
            continue;
        }
        // Rows side by side, each kept at the left and wrapped onto further lines where the box
        // is narrower than the row; a row asked for makes the rows before it.
        const int rowNumber = std::max(0, m_description.chartRowOf(i, charts[i]));
        while (m_chartRows.size() <= rowNumber) {
            auto *row = new QWidget(column);
            auto *side = new WrappingFormLayout(row);
            side->setContentsMargins(0, 0, 0, 0);
            side->setColumnSpacing(6);
            side->setRowSpacing(6);
            side->setPreferredColumns(int(charts.size()));
            m_chartColumn->insertWidget(m_chartColumn->count() - 1, row);
            m_chartRows << row;
        }
        QueryChartView *chart = make(charts[i], m_chartRows[rowNumber]);
        chart->setFixedSize(400, 235);
        static_cast<WrappingFormLayout *>(m_chartRows[rowNumber]->layout())->addPair(nullptr, chart);
    }
}

std::function<QList<QueryChart>(const db::Dataset &rows)>
QuerySection::chartPerSeries(QueryChart pattern, std::function<QStringList(const QStringList &fieldNames)> pick,
                             std::function<QString(const QString &field)> titleOf)
{
    return [pattern = std::move(pattern), pick = std::move(pick), titleOf = std::move(titleOf)](const db::Dataset &rows) {
        QStringList names;
        for (const db::FieldDef &def : rows.fieldDefs())
            names << def.name;
        QList<QueryChart> charts;
        for (const QString &field : pick(names)) {
            QueryChart chart = pattern;
            chart.title = titleOf ? titleOf(field) : field;
            chart.valueFields = {field};
            chart.seriesTitles = {chart.title};
            chart.valueFieldsOf = {};
            charts << chart;
        }
        return charts;
    };
}

void QuerySectionView::drawRowsOf(db::DatasetModel *model)
{
    if (m_chart)
        m_chart->bind(model);
    if (m_chartBox) {
        m_rowsOf = model;
        rebuildCharts();
    }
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
