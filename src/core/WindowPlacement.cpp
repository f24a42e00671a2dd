#include "core/WindowPlacement.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace WindowPlacement {

namespace {

const char *const kScrollAreaName = "windowContentScroll";
const char *const kAsksRoomHeight = "asksRoomHeight";

// The open window a new window is placed against: its owner's window, else the active one.
QWidget *referenceWindow(const QWidget *window)
{
    if (QWidget *owner = window->parentWidget(); owner && owner->window()->isVisible())
        return owner->window();
    QWidget *active = QApplication::activeWindow();
    return active && active != window ? active : nullptr;
}

// The size the window's client area may have in `room`, its frame taking the rest.
QSize clientRoom(const QRect &room, const QMargins &frame)
{
    return room.size().shrunkBy(frame).expandedTo(QSize(0, 0));
}

// Keeps a window on its screen while it is open: a resize that its content forces (a grid or a
// row of tick boxes that widens after a query) is answered by fitting the window again.
class ScreenKeeper : public QObject
{
public:
    explicit ScreenKeeper(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(QStringLiteral("screenKeeper"));
        window->installEventFilter(this);
    }

    // Sizes and places the window now.
    void fit(bool place)
    {
        QWidget *window = m_window;
        if (!window)
            return;
        const QRect room = roomOf(window);
        const QMargins frame = frameMargins(window);
        const QSize client = clientRoom(room, frame);
        if (QLayout *layout = window->layout())
            layout->activate();
        const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
        if (least.width() > client.width() || least.height() > client.height()) {
            scrollContent(window);
            if (QLayout *layout = window->layout())
                layout->activate();
        }
        QSize asked = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
        if (place && window->property(kAsksRoomHeight).toBool())
            asked.setHeight(client.height());
        const QSize size = asked.boundedTo(client).expandedTo(window->minimumSize()).boundedTo(window->maximumSize());
        if (size != window->size())
            window->resize(size);

        QPoint topLeft = window->pos(); // the frame's top left corner
        if (place) {
            QRect over = room;
            if (const QWidget *reference = referenceWindow(window))
                over = reference->frameGeometry();
            const QSize outer = size.grownBy(frame);
            topLeft = over.center() - QPoint(outer.width() / 2, outer.height() / 2);
        }
        const QSize outer = window->size().grownBy(frame);
        topLeft.setX(std::max(room.left(), std::min(topLeft.x(), room.left() + room.width() - outer.width())));
        topLeft.setY(std::max(room.top(), std::min(topLeft.y(), room.top() + room.height() - outer.height())));
        if (place || topLeft != window->pos())
            window->move(topLeft);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Resize && m_window->isVisible() && !m_pending) {
            // After the resize has run its course: the layout may still be settling.
            m_pending = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_pending = false;
                    if (m_window && !fits())
                        fit(false);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool fits() const
    {
        const QRect room = roomOf(m_window);
        const QRect outer = m_window->geometry().marginsAdded(frameMargins(m_window));
        return room.contains(outer) && m_window->minimumSize().width() <= outer.width()
               && m_window->minimumSize().height() <= outer.height();
    }

    QPointer<QWidget> m_window;
    bool m_pending = false;
};

} // namespace

QScreen *screenOf(const QWidget *window)
{
    if (const QWidget *reference = referenceWindow(window)) {
        if (QScreen *screen = reference->screen())
            return screen;
    }
    if (QScreen *screen = QGuiApplication::screenAt(QCursor::pos()))
        return screen;
    return QGuiApplication::primaryScreen();
}

QMargins frameMargins(const QWidget *window)
{
    for (const QWidget *shown : {window, static_cast<const QWidget *>(referenceWindow(window))}) {
        if (shown && shown->isVisible() && shown->windowHandle())
            return shown->windowHandle()->frameMargins();
    }
    return {};
}

QRect roomOf(const QWidget *window)
{
    const QScreen *screen = screenOf(window);
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void askWholeRoom(QWidget *window)
{
    if (window)
        window->resize(clientRoom(roomOf(window), frameMargins(window)));
}

void askRoomHeight(QWidget *window)
{
    if (window)
        window->setProperty(kAsksRoomHeight, true);
}

void fitToScreen(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    auto *keeper = window->findChild<ScreenKeeper *>(QStringLiteral("screenKeeper"), Qt::FindDirectChildrenOnly);
    if (!keeper)
        keeper = new ScreenKeeper(window);
    keeper->fit(true);
}

void scrollContent(QWidget *window)
{
    QLayout *layout = window->layout();
    if (!layout || window->findChild<QScrollArea *>(QLatin1String(kScrollAreaName), Qt::FindDirectChildrenOnly))
        return;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("windowContent"));
    content->setLayout(layout); // takes the layout off the window, with the widgets in it
    auto *scroll = new QScrollArea(window);
    scroll->setObjectName(QLatin1String(kScrollAreaName));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    window->setMinimumSize(0, 0);
}

} // namespace WindowPlacement
