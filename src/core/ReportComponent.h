#pragma once

#include "core/ReportVariables.h"

#include <QByteArray>
#include <QFlags>
#include <QtCore/qnamespace.h>
#include <QString>

class QAbstractItemModel;
class QWidget;

namespace db {
class Connection;
class Dataset;
}

// The shared report component that every printout goes through: a layout is loaded into it,
// its variables are set by name, its data bands are fed from named queries, and it is
// previewed, printed or saved. The report engine of the platform layer implements it.
class ReportComponent
{
public:
    // The buttons of the preview window; a printout may offer fewer than all of them.
    enum PreviewButton {
        PreviewZoom = 0x01,
        PreviewSave = 0x02,      // save as a report file (shown again by Load) or as PDF
        PreviewPrint = 0x04,
        PreviewPageSetup = 0x08,
        PreviewExit = 0x10,
        PreviewSaveToXls = 0x20, // save as an Excel workbook
        PreviewExport = 0x40,    // export to PDF, CSV, HTML or Excel
        PreviewNavigator = 0x80, // first, previous, next and last page
        PreviewLoad = 0x100,     // show a saved report file instead
        PreviewFind = 0x200,     // go to the next page holding a text
        PreviewAllButtons = 0x3FF,
    };
    Q_DECLARE_FLAGS(PreviewButtons, PreviewButton)

    // The header role under which a model whose header shows captions answers its field names.
    static constexpr int FieldNameRole = Qt::UserRole + 0x0F00;

    virtual ~ReportComponent() = default;

    // Empties the layout (pages, bands, queries, page settings) and the data sources handed in;
    // the global variables stay.
    virtual void clear() = 0;
    // Loads a layout in its plain stored form. An empty stream gives an empty layout. False,
    // with errorText() and an empty layout, when the layout cannot be read.
    virtual bool loadFromStream(const QByteArray &plainLayout) = 0;
    virtual QString errorText() const = 0;
    // True when no layout with any band is loaded.
    virtual bool isEmpty() const = 0;

    // The one global variable list every layout reads.
    virtual ReportVariables &variables() = 0;

    // The connection on which the layout's own queries run.
    virtual void setConnection(db::Connection *connection) = 0;
    // Feeds the data bands bound to `name` from `model` (not owned; it must outlive the
    // printout). Fields are found by name in the model's horizontal header (a dataset model
    // gives all fields of its dataset).
    virtual void addDataSource(const QString &name, QAbstractItemModel *model) = 0;
    // The same for a dataset: its visible rows with all of its fields; texts outside its data
    // band read its current record.
    virtual void addDataSource(const QString &name, db::Dataset *dataset) = 0;

    // Which buttons the next preview window offers.
    virtual void setPreviewButtons(PreviewButtons buttons) = 0;
    // Prepares the report and shows it in the preview window until the user closes it.
    // False (the reason shown to the user) when it cannot be prepared.
    virtual bool showPreview(QWidget *parent = nullptr) = 0;
    // Prepares the report and prints `copies` copies at once without a preview.
    virtual bool print(int copies = 1) = 0;
    // Prepares the report and saves it as a PDF file.
    virtual bool exportPdf(const QString &fileName) = 0;
    // A preview control showing the prepared report inside `parent` (its owner), for windows
    // that show the report themselves; null when the report cannot be prepared.
    virtual QWidget *createPreviewWidget(QWidget *parent) = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ReportComponent::PreviewButtons)
