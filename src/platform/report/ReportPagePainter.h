#pragma once

#include "platform/report/PreparedReport.h"

class QPainter;

// Draws one prepared page on any paint device (PDF writer, printer, preview image). The page
// is drawn from the painter's origin; `pixelsPerMm` converts layout millimetres to device
// pixels, and fonts keep their point sizes at the device's own resolution.
class ReportPagePainter
{
public:
    static void paint(QPainter &painter, const PreparedPage &page, double pixelsPerMm);
    // Pixels per millimetre of a paint device at its logical resolution.
    static double pixelsPerMm(const QPaintDevice &device);
};
