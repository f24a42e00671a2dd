// A prepared report file (.rmp, the preview's "载入"): read, shown at the largest zoom, saved
// again (the preview's "保存") and read back as the same report.
#include "FuzzSupport.h"

#include "platform/report/PreparedReportFile.h"
#include "platform/report/ReportPageView.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = fuzzBytes(data, size);
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    PreparedReport report;
    QString error;
    if (!PreparedReportFile::read(file, QStringLiteral("fuzz.rmp"), report, &error)) {
        FUZZ_CHECK(!error.isEmpty());
        FUZZ_CHECK(report.pages.isEmpty());
        return 0;
    }

    ReportPageView view;
    view.setZoom(8);
    for (const PreparedPage &page : report.pages) {
        view.setPage(&page);
        FUZZ_CHECK(view.sizeHint().isValid());
    }
    view.setPage(nullptr);

    QByteArray saved;
    QBuffer out(&saved);
    out.open(QIODevice::WriteOnly);
    FUZZ_CHECK(PreparedReportFile::write(report, out));
    QBuffer again(&saved);
    again.open(QIODevice::ReadOnly);
    PreparedReport reread;
    FUZZ_CHECK(PreparedReportFile::read(again, QStringLiteral("saved.rmp"), reread, &error));
    FUZZ_CHECK(reread.pages.size() == report.pages.size());
    return 0;
}
