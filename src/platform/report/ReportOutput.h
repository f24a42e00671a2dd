#pragma once

#include "platform/report/PreparedReport.h"

#include <QString>

class QPrinter;

// Puts prepared pages on paper or into a PDF file, each page in its own size.
class ReportOutput
{
public:
    static bool writePdf(const PreparedReport &report, const QString &fileName, QString *error = nullptr);
    // Prints `copies` copies (at least one), collated.
    static bool print(const PreparedReport &report, QPrinter &printer, int copies, QString *error = nullptr);
    // The paper of a prepared page, upright or turned as its size says.
    static QPageLayout pageLayoutOf(const PreparedPage &page);
};
