#include "platform/report/ReportEngine.h"

#include "core/MessageBox.h"
#include "db/Connection.h"
#include "db/DatasetModel.h"
#include "db/DbError.h"
#include "platform/report/DatasetRowSource.h"
#include "platform/report/ModelRowSource.h"
#include "platform/report/ReportLayoutParser.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreparer.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPreviewWindow.h"
#include "platform/report/ReportQueryBinder.h"
#include "platform/report/ResultSetRowSource.h"

#include <QPrinter>

ReportEngine::ReportEngine() = default;

ReportEngine::~ReportEngine() = default;

void ReportEngine::clear()
{
    m_layout = ReportLayout();
    m_sources.clear();
    m_prepared = PreparedReport();
    m_error.clear();
}

bool ReportEngine::loadFromStream(const QByteArray &plainLayout)
{
    m_error.clear();
    ReportLayoutParser parser;
    if (!parser.parse(plainLayout, m_layout)) {
        m_layout = ReportLayout();
        m_error = parser.errorText();
        return false;
    }
    return true;
}

void ReportEngine::addDataSource(const QString &name, QAbstractItemModel *model)
{
    auto *datasetModel = qobject_cast<db::DatasetModel *>(model);
    if (datasetModel && datasetModel->dataset())
        m_sources.insert(name.toLower(), std::make_shared<DatasetRowSource>(datasetModel->dataset()));
    else
        m_sources.insert(name.toLower(), std::make_shared<ModelRowSource>(model));
}

void ReportEngine::addDataSource(const QString &name, db::Dataset *dataset)
{
    m_sources.insert(name.toLower(), std::make_shared<DatasetRowSource>(dataset));
}

bool ReportEngine::runQueries(QHash<QString, const ReportRowSource *> &sources,
                              std::vector<std::unique_ptr<ReportRowSource>> &owned)
{
    for (const ReportQuery &query : m_layout.queries) {
        if (sources.contains(query.name.toLower()))
            continue; // a query handed in takes the place of the layout's own
        if (!m_connection || !m_connection->isConnected()) {
            m_error = QStringLiteral("报表查询“%1”无法执行: 没有连接数据库").arg(query.name);
            return false;
        }
        QString sql;
        QString reason;
        if (!BindReportQuery(query.sql, m_variables, sql, &reason)) {
            m_error = QStringLiteral("报表查询“%1”无法执行: %2").arg(query.name, reason);
            return false;
        }
        try {
            owned.push_back(std::make_unique<ResultSetRowSource>(m_connection->query(sql)));
        } catch (const db::DbError &e) {
            m_error = QStringLiteral("报表查询“%1”失败: %2").arg(query.name, e.message());
            return false;
        }
        sources.insert(query.name.toLower(), owned.back().get());
    }
    return true;
}

bool ReportEngine::prepare(PreparedReport &report)
{
    m_error.clear();
    QHash<QString, const ReportRowSource *> sources;
    for (auto it = m_sources.cbegin(); it != m_sources.cend(); ++it)
        sources.insert(it.key(), it.value().get());
    std::vector<std::unique_ptr<ReportRowSource>> owned;
    if (!runQueries(sources, owned)) {
        report = PreparedReport();
        return false;
    }
    ReportPreparer preparer(m_layout, m_variables, sources);
    if (!preparer.run(report)) {
        m_error = preparer.errorText();
        return false;
    }
    return true;
}

bool ReportEngine::prepareOrShow()
{
    if (prepare(m_prepared))
        return true;
    ShowMsg(m_error);
    return false;
}

bool ReportEngine::showPreview(QWidget *parent)
{
    if (!prepareOrShow())
        return false;
    ReportPreviewWindow window(*this, m_prepared, parent);
    ReportPreviewWindow::runModal(window);
    return true;
}

bool ReportEngine::print(int copies)
{
    return prepareOrShow() && printPrepared(m_prepared, copies);
}

bool ReportEngine::printPrepared(const PreparedReport &report, int copies)
{
    if (!ReportOutput::print(report, printer(), copies, &m_error)) {
        ShowMsg(m_error);
        return false;
    }
    return true;
}

bool ReportEngine::exportPdf(const QString &fileName)
{
    if (!prepareOrShow())
        return false;
    if (!ReportOutput::writePdf(m_prepared, fileName, &m_error)) {
        ShowMsg(m_error);
        return false;
    }
    return true;
}

QWidget *ReportEngine::createPreviewWidget(QWidget *parent)
{
    if (!prepareOrShow())
        return nullptr;
    auto *preview = new ReportPreview(parent);
    preview->setEngine(this);
    preview->setReport(m_prepared);
    return preview;
}

void ReportEngine::setPageLayout(const QPageLayout &page)
{
    m_layout.page = page;
}

QPrinter &ReportEngine::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}
