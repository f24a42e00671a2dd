#pragma once

#include "core/ReportVariables.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportRowSource.h"

#include <QDateTime>
#include <QHash>
#include <vector>

// Runs a layout over its variables and named queries and lays the bands out on pages:
// the report title, page headers and footers, each data band once per row with its group
// headers and footers, and the summary.
class ReportPreparer
{
public:
    // `sources` maps lower-case query names to their rows.
    ReportPreparer(const ReportLayout &layout, const ReportVariables &variables,
                   const QHash<QString, const ReportRowSource *> &sources);

    // False with errorText() when the layout names a query or field that is not there.
    bool run(PreparedReport &report);
    QString errorText() const { return m_error; }

private:
    // Which rows a SUM or COUNT covers: the whole query, the current group or the current page.
    enum class Scope {
        All,
        Group,
        Page,
    };

    struct Range
    {
        int first = -1;
        int last = -1;
    };

    bool checkReferences();
    bool checkTemplate(const ReportTemplate &text);
    const ReportRowSource *source(const QString &name) const;

    void startPage();
    void finishPage();
    void placeBand(const ReportBand &band, Scope scope);
    void emitBand(const ReportBand &band, double top, Scope scope);
    void runDataBand(const ReportDataBand &data);
    void placeGroupBand(const ReportBand &band, const QString &dataset, Range range);

    QString evaluate(const ReportTemplate &text, Scope scope, QVariant *single = nullptr);
    QVariant evaluate(const ReportExpression &expression, Scope scope);
    QVariant aggregate(const ReportExpression &expression, Scope scope);
    QImage pictureOf(const ReportObject &object, Scope scope);

    const ReportLayout &m_layout;
    const ReportVariables &m_variables;
    const QHash<QString, const ReportRowSource *> &m_sources;

    PreparedReport *m_report = nullptr;
    double m_y = 0;
    double m_limit = 0;
    bool m_pageHasBody = false;
    QHash<QString, int> m_currentRow; // lower-case query name -> row being printed
    QHash<QString, Range> m_pageRows; // lower-case query name -> its rows on the current page
    QString m_groupDataset;           // lower-case
    Range m_groupRows;
    int m_lineNumber = 0;
    QDateTime m_now;
    QString m_error;
};
