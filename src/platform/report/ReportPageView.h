#pragma once

#include "platform/report/PreparedReport.h"

#include <QWidget>

// Paints one prepared page as a sheet of paper at a zoom factor (1 = actual size on screen).
class ReportPageView : public QWidget
{
    Q_OBJECT

public:
    explicit ReportPageView(QWidget *parent = nullptr);

    void setPage(const PreparedPage *page);
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    QSize sizeHint() const override;

    // The page as an image at `zoom` (96 pixels per inch at zoom 1).
    static QImage render(const PreparedPage &page, double zoom);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const PreparedPage *m_page = nullptr;
    double m_zoom = 1;
};
