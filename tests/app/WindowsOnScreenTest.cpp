// Every registered window opened as the console opens it, against the demo venue, on a
// 1024 × 768 screen and on a 1280 × 800 one: the window lies on the screen, and so does each
// of its buttons (or, for content that scrolls, the scroll area that brings it into view),
// when it opens and after its query has run. After the query the window is also looked at as a
// manager uses it: its main grid shows enough rows, its charts have a plot with numbers on it
// and no chart is taller than the window, its own area needs no sideways scroll, every button
// it is made with is there, and its grid print preview opens large at page width.
// WINDOW_SCREENSHOT_DIR keeps each window as a PNG.
#include "app/EveryWindow.h"
#include "controls/BandedResultGrid.h"
#include "controls/QueryChartView.h"
#include "controls/QueryWindow.h"
#include "core/ModalRunner.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "support/DemoVenueFixture.h"
#include "ListedButtons.h"

#include <QAbstractBarSeries>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QPieSeries>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <QValueAxis>
#include <QXYSeries>

#include <gtest/gtest.h>

namespace {

QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The window's class, or its caption for a window of the shared query-window class.
QString nameOf(const QWidget *window)
{
    const QString className = QString::fromLatin1(window->metaObject()->className());
    return className.contains(QStringLiteral("::")) ? window->windowTitle() : className;
}

// Where a user reaches `button`: the button itself, or the outermost scroll area around it,
// which scrolls it into view.
QRect reachableRect(const QAbstractButton *button)
{
    QRect rect(button->mapToGlobal(QPoint(0, 0)), button->size());
    for (const QWidget *w = button->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (const auto *scroll = qobject_cast<const QAbstractScrollArea *>(w); scroll && scroll->viewport()->isAncestorOf(button))
            rect = QRect(scroll->mapToGlobal(QPoint(0, 0)), scroll->size());
    }
    return rect;
}

// Whether `widget` is shown in `window`, or would be on another page of a tab box.
bool shownOrOnAPage(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        if (w->isHidden() && !qobject_cast<const QStackedWidget *>(w->parentWidget()))
            return false;
    }
    return true;
}

// The height of one row of `view`.
int rowHeightOf(const QAbstractItemView *view)
{
    if (const auto *table = qobject_cast<const QTableView *>(view))
        return table->verticalHeader()->defaultSectionSize();
    if (view->model() && view->model()->rowCount() > 0)
        return std::max(1, view->sizeHintForRow(0));
    return view->fontMetrics().height() + 4;
}

// The grid a window exists for: a query window's own grid, else its largest shown table or
// tree (not a list dropping from a box).
const QAbstractItemView *mainGridOf(const QDialog *window)
{
    if (const auto *query = qobject_cast<const controls::QueryWindow *>(window);
        query && query->grid()->isVisibleTo(window) && query->grid()->dataset())
        return query->grid()->view();
    const QAbstractItemView *largest = nullptr;
    int largestArea = 0;
    for (const QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        if (!view->isVisibleTo(window) || view->window() != window || qobject_cast<const QComboBox *>(view->parentWidget())
            || (!qobject_cast<const QTableView *>(view) && !qobject_cast<const QTreeView *>(view)))
            continue;
        const int area = view->width() * view->height();
        if (area > largestArea) {
            largest = view;
            largestArea = area;
        }
    }
    return largest;
}

// Whether a chart writes numbers a manager can read its points by: values at its points, or a
// value axis with numbers.
bool showsNumbers(const controls::QueryChartView *chart)
{
    if (!chart->pointLabels().isEmpty())
        return true;
    for (const QAbstractSeries *series : chart->chart()->series()) {
        if (const auto *bars = qobject_cast<const QAbstractBarSeries *>(series); bars && bars->isLabelsVisible())
            return true;
        if (const auto *xy = qobject_cast<const QXYSeries *>(series); xy && xy->pointLabelsVisible())
            return true;
        if (const auto *pie = qobject_cast<const QPieSeries *>(series)) {
            for (const QPieSlice *slice : pie->slices()) {
                if (slice->isLabelVisible())
                    return true;
            }
        }
    }
    for (const QAbstractAxis *axis : chart->chart()->axes()) {
        if (qobject_cast<const QValueAxis *>(axis) && axis->isVisible() && axis->labelsVisible())
            return true;
    }
    return false;
}

// Whether a chart draws anything: some series with points.
bool hasPoints(const controls::QueryChartView *chart)
{
    for (const QAbstractSeries *series : chart->chart()->series()) {
        if (const auto *bars = qobject_cast<const QAbstractBarSeries *>(series); bars && bars->count() > 0)
            return true;
        if (const auto *xy = qobject_cast<const QXYSeries *>(series); xy && xy->count() > 0)
            return true;
        if (const auto *pie = qobject_cast<const QPieSeries *>(series); pie && pie->count() > 0)
            return true;
    }
    return false;
}

// The rows a main grid shows at least on a 1024 × 768 screen; on a larger one, more.
constexpr int kLeastRows = 10;

// Windows whose main grid lists a fixed number of rows: it need show no more.
int fixedRowsOf(const QString &className)
{
    // The guest-flow analysis: early, middle and late shift of one weekday.
    return className == QStringLiteral("TfrmJinKeFenXi") ? 3 : 0;
}

class WindowsOnScreenTest : public DemoVenueFixture
{
protected:
    void SetUp() override
    {
        DemoVenueFixture::SetUp();
        if (HasFatalFailure())
            return;
        sysset->Rights.fill(true); // every window, section and button shown
        RegisterEveryWindow();
    }

    // What is off the screen of `window` now: the window's frame or a shown button.
    static QStringList offScreen(QDialog *window, const QRect &room, const QString &when)
    {
        QStringList faults;
        const QString name = nameOf(window) + u' ' + when;
        const QRect frame = window->frameGeometry();
        if (!room.contains(frame))
            faults << name + QStringLiteral(": window ") + text(frame) + QStringLiteral(" outside ") + text(room);
        const QRect client(window->mapToGlobal(QPoint(0, 0)), window->size());
        const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
        for (const QAbstractButton *button : buttons) {
            if (!button->isVisibleTo(window) || button->window() != window)
                continue;
            const QRect reach = reachableRect(button);
            if (!room.contains(reach) || !client.contains(reach))
                faults << name + QStringLiteral(": button \"") + button->text() + QStringLiteral("\" at ") + text(reach);
        }
        return faults;
    }

    // The shown charts of `window` whose plot is squeezed to a strip: too low for its value
    // labels to be written (they would read "…").
    static QStringList squeezedCharts(QDialog *window, const QString &when)
    {
        constexpr double kLeastPlotHeight = 80;
        QStringList faults;
        for (const controls::QueryChartView *chart : window->findChildren<controls::QueryChartView *>()) {
            if (!chart->isVisibleTo(window) || !chart->chart())
                continue;
            const double plot = chart->chart()->plotArea().height();
            if (plot < kLeastPlotHeight)
                faults << nameOf(window) + u' ' + when + QStringLiteral(": chart \"") + chart->chart()->title()
                              + QStringLiteral("\" has a plot %1 px high").arg(plot);
        }
        return faults;
    }

    // The main grid of `window` showing fewer than `leastRows` rows.
    static QStringList shortGrid(QDialog *window, const QString &className, int leastRows, const QString &when)
    {
        if (const int fixed = fixedRowsOf(className))
            leastRows = fixed;
        // A window too small for all it shows scrolls as a whole, its main grid at its least.
        if (const auto *content = window->findChild<QScrollArea *>(QStringLiteral("windowContentScroll"));
            content && content->verticalScrollBar()->maximum() > 0)
            leastRows = std::min(leastRows, kLeastRows);
        const QAbstractItemView *grid = mainGridOf(window);
        if (!grid)
            return {};
        const int rows = grid->viewport()->height() / rowHeightOf(grid);
        if (rows >= leastRows)
            return {};
        return {nameOf(window) + u' ' + when + QStringLiteral(": main grid shows %1 rows (%2 px), fewer than %3")
                                                  .arg(rows)
                                                  .arg(grid->viewport()->height())
                                                  .arg(leastRows)};
    }

    // Charts that draw points without numbers to read them by, and charts on a tab box taller
    // than the screen or than their tab.
    static QStringList unreadableCharts(QDialog *window, const QRect &room, const QString &when)
    {
        QStringList faults;
        for (const controls::QueryChartView *chart : window->findChildren<controls::QueryChartView *>()) {
            if (!chart->isVisibleTo(window) || !chart->chart())
                continue;
            const QString name = nameOf(window) + u' ' + when + QStringLiteral(": chart \"") + chart->chart()->title()
                                 + QStringLiteral("\"");
            if (hasPoints(chart) && !showsNumbers(chart))
                faults << name + QStringLiteral(" has neither values nor a value axis with numbers");
            const QTabWidget *tabs = nullptr;
            for (QWidget *w = chart->parentWidget(); w && w != window && !tabs; w = w->parentWidget())
                tabs = qobject_cast<const QTabWidget *>(w);
            if (!tabs)
                continue;
            if (tabs->height() > room.height())
                faults << name + QStringLiteral(" stands on tabs %1 px high on a screen %2 px high").arg(tabs->height()).arg(room.height());
            if (chart->height() > tabs->currentWidget()->height())
                faults << name + QStringLiteral(" is %1 px high on a tab %2 px high").arg(chart->height()).arg(tabs->currentWidget()->height());
        }
        return faults;
    }

    // The window's own area (its content, its results) scrolling sideways.
    static QStringList sidewaysScroll(QDialog *window, const QString &when)
    {
        QStringList faults;
        for (const QScrollArea *area : window->findChildren<QScrollArea *>()) {
            const QString name = area->objectName();
            if (name != QStringLiteral("windowContentScroll") && name != QStringLiteral("resultsArea"))
                continue;
            if (area->isVisibleTo(window) && area->horizontalScrollBar()->maximum() > 0)
                faults << nameOf(window) + u' ' + when + QStringLiteral(": ") + name
                              + QStringLiteral(" scrolls %1 px sideways").arg(area->horizontalScrollBar()->maximum());
        }
        return faults;
    }

    // The buttons the window is made with (listedButtons()) that it does not show.
    static QStringList missingButtons(QDialog *window, const QString &className)
    {
        QStringList shown;
        for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            if (button->window() == window && shownOrOnAPage(button, window))
                shown << button->text();
        }
        for (const QMenu *menu : window->findChildren<QMenu *>()) {
            for (const QAction *action : menu->actions())
                shown << action->text();
        }
        QStringList faults;
        for (const QString &caption : listedButtons().value(className)) {
            if (!shown.contains(caption))
                faults << nameOf(window) + QStringLiteral(": no button \"") + caption + QStringLiteral("\"");
        }
        return faults;
    }

    // The enabled button that runs the window's query, if it has one.
    static QPushButton *queryButton(QDialog *window)
    {
        const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
        for (QPushButton *button : buttons) {
            if (button->isVisibleTo(window) && button->isEnabled() && button->text().contains(QStringLiteral("查询")))
                return button;
        }
        return nullptr;
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(5);
        }
    }

    // The grid print preview of `window`'s print menu, opened as its "打印(&P)" opens it: as
    // large as the screen allows (nine tenths of it at least), the page fitted to its width at
    // a readable zoom.
    static QStringList smallPrintPreview(controls::QueryWindow *window, const QRect &room, bool &previewShown)
    {
        QMenu *menu = window->printMenu();
        if (!menu || menu->actions().isEmpty())
            return {};
        previewShown = false;
        QStringList faults;
        const ModalRunnerScope preview([&](QDialog *dialog) {
            auto *printPreview = qobject_cast<QPrintPreviewDialog *>(dialog);
            if (!printPreview)
                return int(QDialog::Rejected);
            previewShown = true;
            dialog->show();
            settle();
            const QString name = nameOf(window) + QStringLiteral(": print preview ");
            const QRect frame = dialog->frameGeometry();
            if (frame.width() < room.width() * 9 / 10 || frame.height() < room.height() * 9 / 10)
                faults << name + text(frame) + QStringLiteral(" on a screen of ") + text(room);
            const auto *pages = dialog->findChild<QPrintPreviewWidget *>();
            if (!pages || pages->zoomMode() != QPrintPreviewWidget::FitToWidth || pages->zoomFactor() < 0.5)
                faults << name + QStringLiteral("zoom %1 %").arg(pages ? int(pages->zoomFactor() * 100) : 0)
                              + (pages && pages->zoomMode() == QPrintPreviewWidget::FitToWidth ? QString() : QStringLiteral(", not at page width"));
            dialog->hide();
            return int(QDialog::Rejected);
        });
        menu->actions().first()->trigger();
        return faults;
    }

    struct Opened
    {
        QStringList faults;
        QStringList classes; // the registered windows that opened
        int printPreviews = 0;
    };

    // Opens every registered window owned by a window that fills `screen`; its main grid shows
    // `leastRows` rows at least after the query.
    Opened openEveryWindowOn(QScreen *screen, int leastRows)
    {
        QWidget owner;
        owner.setWindowTitle(QStringLiteral("经理查询"));
        owner.setGeometry(screen->availableGeometry());
        owner.show();
        QCoreApplication::processEvents();
        const QRect room = screen->availableGeometry();
        const QString shots = qEnvironmentVariable("WINDOW_SCREENSHOT_DIR");
        Opened opened;
        QStringList &faults = opened.faults;
        QString className;
        int depth = 0;
        const ModalRunnerScope runner([&](QDialog *window) {
            if (depth > 0)
                return int(QDialog::Rejected); // a window the window opens on the way
            ++depth;
            opened.classes << className;
            window->show();
            settle();
            faults << offScreen(window, room, QStringLiteral("opened"));
            if (QPushButton *query = queryButton(window)) {
                query->click();
                settle();
                faults << offScreen(window, room, QStringLiteral("after ") + query->text());
                faults << squeezedCharts(window, QStringLiteral("after ") + query->text());
            }
            faults << shortGrid(window, className, leastRows, QStringLiteral("after the query"));
            faults << unreadableCharts(window, room, QStringLiteral("after the query"));
            faults << sidewaysScroll(window, QStringLiteral("after the query"));
            faults << missingButtons(window, className);
            if (!shots.isEmpty())
                window->grab().save(QDir(shots).filePath(
                    QStringLiteral("%1-%2x%3.png").arg(nameOf(window)).arg(room.width()).arg(room.height())));
            if (auto *query = qobject_cast<controls::QueryWindow *>(window)) {
                bool shown = true;
                faults << smallPrintPreview(query, room, shown);
                // A grid without rows read (a choice the query waits for) prints nothing.
                if (query->printMenu() && shown)
                    ++opened.printPreviews;
            }
            --depth;
            return int(QDialog::Rejected);
        });
        for (const QString &registered : WindowRegistry::registeredClasses()) {
            className = registered;
            WindowRequest request{className, className, true, QString()};
            giveWhatItShows(request);
            WindowRegistry::showModal(request, &owner);
        }
        return opened;
    }

    // A window that shows one record is opened on one of the demo venue: a stock document, a
    // client record to merge into.
    void giveWhatItShows(WindowRequest &request)
    {
        const auto first = [this](const QString &sql) {
            db::Dataset rows(&sysset->acOkSys);
            rows.open(sql);
            return rows.isEmpty() ? QString() : rows.fieldByName(QStringLiteral("ID")).asString();
        };
        const QStringList documentViews{QStringLiteral("TfrmViewRuKuDan"), QStringLiteral("TfrmViewChuKuDan"),
                                        QStringLiteral("TfrmViewDiaoBoDan")};
        if (documentViews.contains(request.className)) {
            request.argument = first(QStringLiteral("Select Min(DJ_ID) ID From CK_DanJu"));
            if (request.argument.isEmpty()) { // the demo venue keeps no stock documents
                sysset->acOkSys.execute(QStringLiteral(
                    "Insert Into CK_DanJu (DJ_ID, DJ_No, DJ_DanJuRiQi, DJ_DanJuLeiBie, DJ_FangXiang, DJ_JieZhuanBiaoZhi, DJ_CangKuNo)"
                    " Values (1, N'RK0001', '2026-11-01', 1, 1, 0, N'01')"));
                request.argument = QStringLiteral("1");
            }
        }
        else if (request.className == QStringLiteral("TfrmClientHeBingConfirm"))
            request.argument = first(QStringLiteral("Select Min(CM_ID) ID From ClientMaster"));
    }

    static QScreen *screenOfSize(int width, int height)
    {
        for (QScreen *screen : QGuiApplication::screens()) {
            if (screen->geometry().size() == QSize(width, height))
                return screen;
        }
        return nullptr;
    }
};

// Every registered window opens (a window that does not open cannot pass by being left out),
// and each print menu opens its preview.
void expectEveryWindowOpened(const QStringList &opened, int printPreviews)
{
    QStringList missing;
    for (const QString &className : WindowRegistry::registeredClasses()) {
        if (!opened.contains(className))
            missing << className;
    }
    EXPECT_TRUE(missing.isEmpty()) << "not opened: " << missing.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(opened.size(), WindowRegistry::registeredClasses().size());
    EXPECT_GT(printPreviews, 0);
    for (const QString &className : listedButtons().keys())
        EXPECT_TRUE(WindowRegistry::isRegistered(className)) << className.toStdString() << " is listed, not registered";
}

TEST_F(WindowsOnScreenTest, EveryWindowAndButtonLiesOnA1024By768Screen)
{
    QScreen *screen = screenOfSize(1024, 768);
    ASSERT_NE(screen, nullptr);
    const Opened opened = openEveryWindowOn(screen, kLeastRows);
    expectEveryWindowOpened(opened.classes, opened.printPreviews);
    EXPECT_TRUE(opened.faults.isEmpty()) << opened.faults.join(u'\n').toStdString();
}

TEST_F(WindowsOnScreenTest, EveryWindowAndButtonLiesOnA1280By800Screen)
{
    QScreen *screen = screenOfSize(1280, 800);
    ASSERT_NE(screen, nullptr);
    const Opened opened = openEveryWindowOn(screen, kLeastRows + 1);
    expectEveryWindowOpened(opened.classes, opened.printPreviews);
    EXPECT_TRUE(opened.faults.isEmpty()) << opened.faults.join(u'\n').toStdString();
}

} // namespace
