#include "platform/report/ReportPreviewWindow.h"

#include "core/MessageBox.h"
#include "core/SaveFileDialog.h"
#include "core/WindowPlacement.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportExporter.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/PreparedReportFile.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kFitWidth = -1;
constexpr int kWholePage = -2;

int execWindow(ReportPreviewWindow &window)
{
    WindowPlacement::fitToScreen(&window);
    return window.exec();
}

QString askFileName(QWidget *parent, const QString &caption, const QString &filter, const QString &extension)
{
    SaveFileDialog dialog(parent, caption, filter, extension);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QString askOpenFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

void openFile(const QString &fileName)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}

ReportPreviewWindow::ModalRunner &modalRunner()
{
    static ReportPreviewWindow::ModalRunner runner = execWindow;
    return runner;
}

ReportPreviewWindow::FileNameDialog &fileNameDialog()
{
    static ReportPreviewWindow::FileNameDialog dialog = askFileName;
    return dialog;
}

ReportPreviewWindow::OpenFileDialog &openFileDialog()
{
    static ReportPreviewWindow::OpenFileDialog dialog = askOpenFileName;
    return dialog;
}

ReportPreviewWindow::FileOpener &fileOpener()
{
    static ReportPreviewWindow::FileOpener opener = openFile;
    return opener;
}

template <typename Function>
Function replace(Function &slot, Function next, Function standard)
{
    Function previous = std::move(slot);
    slot = next ? std::move(next) : std::move(standard);
    return previous;
}

} // namespace

ReportPreviewWindow::ReportPreviewWindow(ReportEngine &engine, const PreparedReport &report, QWidget *parent)
    : QDialog(parent)
    , m_engine(engine)
    , m_preview(new ReportPreview(this))
    , m_exporters(CreateReportExporters())
    , m_reportFile(std::make_unique<PreparedReportFile>())
{
    setWindowTitle(report.name.isEmpty() ? QStringLiteral("打印预览") : report.name);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    WindowPlacement::askWholeRoom(this);
    m_preview->setEngine(&engine);
    m_preview->setReport(report);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar(engine.previewButtons());
    layout->addWidget(m_preview, 1);
    connect(m_preview, &ReportPreview::pageChanged, this, &ReportPreviewWindow::updatePageLabel);
    updatePageLabel();
}

ReportPreviewWindow::~ReportPreviewWindow() = default;

void ReportPreviewWindow::buildToolBar(ReportComponent::PreviewButtons buttons)
{
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    static_cast<QVBoxLayout *>(this->layout())->addWidget(bar);

    auto add = [&](ReportComponent::PreviewButton button, const QString &caption, auto slot) {
        if (!(buttons & button))
            return;
        QAction *action = bar->addAction(caption);
        connect(action, &QAction::triggered, this, slot);
        m_actions.insert(button, action);
    };

    if (buttons & ReportComponent::PreviewZoom)
        addZoomBox(bar);
    if (buttons & ReportComponent::PreviewNavigator)
        addNavigator(bar);
    if (buttons & ReportComponent::PreviewFind)
        addFindBox(bar);
    add(ReportComponent::PreviewLoad, QStringLiteral("载入"), [this] { loadReport(); });
    add(ReportComponent::PreviewSave, QStringLiteral("保存"), [this] { saveReport(); });
    add(ReportComponent::PreviewPrint, QStringLiteral("打印"), [this] { printReport(); });
    add(ReportComponent::PreviewPageSetup, QStringLiteral("页面设置"), [this] { pageSetup(); });
    add(ReportComponent::PreviewSaveToXls, QStringLiteral("保存为XLS"), [this] { saveToXls(); });
    if (buttons & ReportComponent::PreviewExport) {
        auto *menu = new QMenu(this);
        for (const auto &exporter : m_exporters) {
            ReportExporter *target = exporter.get();
            connect(menu->addAction(target->formatName()), &QAction::triggered, this,
                    [this, target] { saveWithDialog(*target); });
        }
        QAction *action = bar->addAction(QStringLiteral("导出"));
        action->setMenu(menu);
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action)))
            button->setPopupMode(QToolButton::InstantPopup);
        m_actions.insert(ReportComponent::PreviewExport, action);
    }
    add(ReportComponent::PreviewExit, QStringLiteral("退出"), [this] { reject(); });
}

void ReportPreviewWindow::addZoomBox(QToolBar *bar)
{
    m_zoomBox = new QComboBox(bar);
    for (int percent : {50, 75, 100, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent);
    m_zoomBox->addItem(QStringLiteral("页宽"), kFitWidth);
    m_zoomBox->addItem(QStringLiteral("整页"), kWholePage);
    m_zoomBox->setCurrentIndex(2);
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        const int value = m_zoomBox->itemData(index).toInt();
        if (value == kFitWidth)
            m_preview->zoomToPageWidth();
        else if (value == kWholePage)
            m_preview->zoomToWholePage();
        else
            m_preview->setZoom(value / 100.0);
    });
    m_actions.insert(ReportComponent::PreviewZoom, bar->addWidget(m_zoomBox));
}

void ReportPreviewWindow::addNavigator(QToolBar *bar)
{
    QAction *first = bar->addAction(QStringLiteral("首页"));
    connect(first, &QAction::triggered, m_preview, &ReportPreview::firstPage);
    connect(bar->addAction(QStringLiteral("上一页")), &QAction::triggered, m_preview, &ReportPreview::previousPage);
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setMargin(4);
    bar->addWidget(m_pageLabel);
    connect(bar->addAction(QStringLiteral("下一页")), &QAction::triggered, m_preview, &ReportPreview::nextPage);
    connect(bar->addAction(QStringLiteral("末页")), &QAction::triggered, m_preview, &ReportPreview::lastPage);
    m_actions.insert(ReportComponent::PreviewNavigator, first);
}

void ReportPreviewWindow::addFindBox(QToolBar *bar)
{
    m_findBox = new QLineEdit(bar);
    m_findBox->setMaximumWidth(140);
    m_findBox->setClearButtonEnabled(true);
    bar->addWidget(m_findBox);
    QAction *find = bar->addAction(QStringLiteral("查找"));
    auto findNext = [this] {
        if (!m_findBox->text().isEmpty())
            findText(m_findBox->text());
    };
    connect(find, &QAction::triggered, this, findNext);
    connect(m_findBox, &QLineEdit::returnPressed, this, findNext);
    m_actions.insert(ReportComponent::PreviewFind, find);
}

void ReportPreviewWindow::updatePageLabel()
{
    if (m_pageLabel)
        m_pageLabel->setText(QStringLiteral("%1 / %2").arg(m_preview->currentPage() + 1).arg(m_preview->pageCount()));
}

bool ReportPreviewWindow::printReport()
{
    return m_preview->print();
}

bool ReportPreviewWindow::pageSetup()
{
    QPrinter &printer = m_engine.printer();
    printer.setPageLayout(m_engine.layout().page);
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return applyPageLayout(printer.pageLayout());
}

bool ReportPreviewWindow::applyPageLayout(const QPageLayout &page)
{
    m_engine.setPageLayout(page);
    PreparedReport report;
    if (!m_engine.prepare(report)) {
        ShowMsg(m_engine.errorText());
        return false;
    }
    m_preview->setReport(report);
    updatePageLabel();
    return true;
}

bool ReportPreviewWindow::saveTo(ReportExporter &exporter, const QString &fileName)
{
    QString error;
    if (!exporter.run(m_preview->report(), fileName, &error)) {
        ShowMsg(error);
        return false;
    }
    return true;
}

bool ReportPreviewWindow::saveWithDialog(ReportExporter &exporter)
{
    const QString extension = u'.' + exporter.suffix();
    QString fileName = fileNameDialog()(this, QStringLiteral("保存报表"), exporter.fileFilter(), extension);
    if (fileName.isEmpty())
        return false;
    fileName = fileNameWithExtension(fileName, extension);
    if (!saveTo(exporter, fileName))
        return false;
    if (exporter.opensWhenWritten())
        fileOpener()(fileName);
    return true;
}

bool ReportPreviewWindow::saveToXls()
{
    return saveWithDialog(*m_exporters.back());
}

bool ReportPreviewWindow::saveReport()
{
    ReportExporter &pdf = *m_exporters.front();
    // Two kinds of file: the extension typed decides, so the dialog adds none.
    QString fileName = fileNameDialog()(this, QStringLiteral("保存报表"),
                                        m_reportFile->fileFilter() + QStringLiteral(";;") + pdf.fileFilter(), QString());
    if (fileName.isEmpty())
        return false;
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.compare(pdf.suffix(), Qt::CaseInsensitive) == 0)
        return saveTo(pdf, fileName);
    if (suffix.isEmpty())
        fileName += u'.' + m_reportFile->suffix();
    return saveTo(*m_reportFile, fileName);
}

bool ReportPreviewWindow::loadReport()
{
    const QString fileName = openFileDialog()(this, QStringLiteral("载入报表"), m_reportFile->fileFilter());
    return !fileName.isEmpty() && loadReport(fileName);
}

bool ReportPreviewWindow::loadReport(const QString &fileName)
{
    PreparedReport report;
    QString error;
    if (!PreparedReportFile::read(fileName, report, &error)) {
        ShowMsg(error);
        return false;
    }
    if (!report.name.isEmpty())
        setWindowTitle(report.name);
    m_preview->setReport(report);
    updatePageLabel();
    return true;
}

bool ReportPreviewWindow::findText(const QString &text)
{
    const PreparedReport &report = m_preview->report();
    const int count = int(report.pages.size());
    if (text.isEmpty() || count == 0)
        return false;
    for (int step = 1; step <= count; ++step) {
        const int page = (m_preview->currentPage() + step) % count;
        for (const PreparedItem &item : report.pages[page].items) {
            if (item.kind == ReportObject::Text && item.text.contains(text, Qt::CaseInsensitive)) {
                m_preview->setCurrentPage(page);
                return true;
            }
        }
    }
    return false;
}

int ReportPreviewWindow::runModal(ReportPreviewWindow &window)
{
    return modalRunner()(window);
}

ReportPreviewWindow::ModalRunner ReportPreviewWindow::setModalRunner(ModalRunner runner)
{
    return replace(modalRunner(), std::move(runner), ModalRunner(execWindow));
}

ReportPreviewWindow::FileNameDialog ReportPreviewWindow::setFileNameDialog(FileNameDialog dialog)
{
    return replace(fileNameDialog(), std::move(dialog), FileNameDialog(askFileName));
}

ReportPreviewWindow::OpenFileDialog ReportPreviewWindow::setOpenFileDialog(OpenFileDialog dialog)
{
    return replace(openFileDialog(), std::move(dialog), OpenFileDialog(askOpenFileName));
}

ReportPreviewWindow::FileOpener ReportPreviewWindow::setFileOpener(FileOpener opener)
{
    return replace(fileOpener(), std::move(opener), FileOpener(openFile));
}
