#pragma once

#include "core/TSysset.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreviewWindow.h"

#include <QDialog>
#include <QDir>
#include <QPrinter>
#include <QStringList>

#include <memory>

// The real engine, printing to PDF files in the test's folder, that keeps the texts of every
// page it printed or previewed.
class RecordingEngine : public ReportEngine
{
public:
    struct Output
    {
        bool preview;
        QStringList texts;
    };

    bool print(int copies = 1) override
    {
        printer().setOutputFormat(QPrinter::PdfFormat);
        printer().setOutputFileName(printerMissing ? QStringLiteral("/no/such/folder/bill.pdf")
                                                   : QDir(folder).filePath(QStringLiteral("print%1.pdf").arg(outputs.size())));
        if (!ReportEngine::print(copies))
            return false;
        outputs.append({false, texts()});
        return true;
    }

    bool showPreview(QWidget *parent = nullptr) override
    {
        const ReportPreviewWindow::ModalRunner previous =
            ReportPreviewWindow::setModalRunner([](ReportPreviewWindow &) { return int(QDialog::Rejected); });
        const bool shown = ReportEngine::showPreview(parent);
        ReportPreviewWindow::setModalRunner(previous);
        if (shown)
            outputs.append({true, texts()});
        return shown;
    }

    QStringList texts() const
    {
        QStringList out;
        for (const PreparedPage &page : lastPrepared().pages) {
            for (const PreparedItem &item : page.items) {
                if (item.kind == ReportObject::Text)
                    out << item.text;
            }
        }
        return out;
    }

    QString folder;
    bool printerMissing = false;
    QList<Output> outputs;
};

// Gives `sysset` a recording engine (on its database) that prints into `folder`; the context
// owns the engine, the caller keeps the pointer to read what it printed.
inline RecordingEngine *installRecordingEngine(TSysset &sysset, const QString &folder)
{
    auto owned = std::make_unique<RecordingEngine>();
    RecordingEngine *engine = owned.get();
    engine->folder = folder;
    sysset.setReportComponent(std::move(owned));
    return engine;
}
