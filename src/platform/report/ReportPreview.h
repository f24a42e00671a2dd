#pragma once

#include "platform/report/PreparedReport.h"

#include <QWidget>
#include <functional>

class QPrinter;
class QScrollArea;
class ReportEngine;
class ReportPageView;

// The preview control: shows the pages of a prepared report one at a time, with zoom and page
// navigation, and prints them after the print dialog. The preview window holds one; a window
// that shows a report itself embeds one.
class ReportPreview : public QWidget
{
    Q_OBJECT

public:
    // Asks for the printer and the number of copies; false when the user cancels.
    using PrintDialog = std::function<bool(QPrinter &printer, int &copies, QWidget *parent)>;

    explicit ReportPreview(QWidget *parent = nullptr);
    ~ReportPreview() override;

    // The engine that prints (and prepares again after a page set-up).
    void setEngine(ReportEngine *engine) { m_engine = engine; }
    ReportEngine *engine() const { return m_engine; }

    void setReport(const PreparedReport &report);
    const PreparedReport &report() const { return m_report; }

    int pageCount() const { return int(m_report.pages.size()); }
    // The page shown, from 0.
    int currentPage() const { return m_page; }
    void setCurrentPage(int page);
    void firstPage() { setCurrentPage(0); }
    void previousPage() { setCurrentPage(m_page - 1); }
    void nextPage() { setCurrentPage(m_page + 1); }
    void lastPage() { setCurrentPage(pageCount() - 1); }

    double zoom() const;
    // 1 = actual size; kept between 0.1 and 8.
    void setZoom(double zoom);
    void zoomToPageWidth();
    void zoomToWholePage();

    // The shown page as an image at the current zoom.
    QImage renderCurrentPage() const;

    // Prints through the print dialog and the engine's printer; false when cancelled or failed.
    bool print();

    // Replaces the print dialog (tests); answers the previous one.
    static PrintDialog setPrintDialog(PrintDialog dialog);

signals:
    void pageChanged(int page);
    void zoomChanged(double zoom);

private:
    void showPage();

    ReportEngine *m_engine = nullptr;
    PreparedReport m_report;
    int m_page = 0;
    QScrollArea *m_scroll;
    ReportPageView *m_view;
};
