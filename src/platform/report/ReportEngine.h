#pragma once

#include "core/ReportComponent.h"
#include "db/Connection.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportLayout.h"

#include <QHash>
#include <QPointer>
#include <memory>
#include <vector>

class QPrinter;
class ReportRowSource;

// The report engine: holds one layout, the global variables and the queries handed in, runs
// the layout into pages, and previews, prints or saves them. Failures are shown through
// ShowMsg and answered false; nothing is thrown.
class ReportEngine : public ReportComponent
{
public:
    ReportEngine();
    ~ReportEngine() override;

    void clear() override;
    bool loadFromStream(const QByteArray &plainLayout) override;
    QString errorText() const override { return m_error; }
    bool isEmpty() const override { return m_layout.isEmpty(); }
    ReportVariables &variables() override { return m_variables; }
    void setConnection(db::Connection *connection) override { m_connection = connection; }
    void addDataSource(const QString &name, QAbstractItemModel *model) override;
    void addDataSource(const QString &name, db::Dataset *dataset) override;
    void setPreviewButtons(PreviewButtons buttons) override { m_previewButtons = buttons; }
    bool showPreview(QWidget *parent = nullptr) override;
    bool print(int copies = 1) override;
    bool exportPdf(const QString &fileName) override;
    QWidget *createPreviewWidget(QWidget *parent) override;

    const ReportLayout &layout() const { return m_layout; }
    PreviewButtons previewButtons() const { return m_previewButtons; }
    // Runs the layout over the variables and queries into pages; false with errorText() (not shown).
    bool prepare(PreparedReport &report);
    // The pages of the last preview, print or save.
    const PreparedReport &lastPrepared() const { return m_prepared; }
    // Page set-up: the paper, orientation and margins of the loaded layout.
    void setPageLayout(const QPageLayout &page);
    // The printer that print() uses (the system's default printer unless changed).
    QPrinter &printer();
    // Prints prepared pages on printer(); shows the reason and answers false when it cannot.
    bool printPrepared(const PreparedReport &report, int copies);

private:
    bool prepareOrShow();
    bool runQueries(QHash<QString, const ReportRowSource *> &sources,
                    std::vector<std::unique_ptr<ReportRowSource>> &owned);

    ReportLayout m_layout;
    ReportVariables m_variables;
    QPointer<db::Connection> m_connection;
    QHash<QString, std::shared_ptr<ReportRowSource>> m_sources; // lower-case name -> rows handed in
    PreviewButtons m_previewButtons = PreviewAllButtons;
    std::unique_ptr<QPrinter> m_printer;
    PreparedReport m_prepared;
    QString m_error;
};
