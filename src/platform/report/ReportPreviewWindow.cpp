#include "platform/report/ReportPreviewWindow.h"

#include "core/MessageBox.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportExporter.h"
#include "platform/report/ReportPreview.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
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
    return window.exec();
}

QString askFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, QString(), filter);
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
{
    setWindowTitle(report.name.isEmpty() ? QStringLiteral("打印预览") : report.name);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(900, 700);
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
    add(ReportComponent::PreviewPrint, QStringLiteral("打印"), [this] { printReport(); });
    add(ReportComponent::PreviewPageSetup, QStringLiteral("页面设置"), [this] { pageSetup(); });
    add(ReportComponent::PreviewSave, QStringLiteral("保存"), [this] { saveWithDialog(*m_exporters.front()); });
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
    QString fileName = fileNameDialog()(this, QStringLiteral("保存报表"), exporter.fileFilter());
    if (fileName.isEmpty())
        return false;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += u'.' + exporter.suffix();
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

ReportPreviewWindow::FileOpener ReportPreviewWindow::setFileOpener(FileOpener opener)
{
    return replace(fileOpener(), std::move(opener), FileOpener(openFile));
}
