#include "core/MessageBox.h"
#include "core/DeferredMessages.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace {

MessageHandler &currentHandler()
{
    static MessageHandler handler;
    return handler;
}

int showBox(const QString &message, int flags)
{
    // The system breaks lines of its messages with a lone carriage return.
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    const QString caption = QStringLiteral("系统提示");
    QWidget *parent = QApplication::activeWindow();
    const int buttons = flags & 0xF;
    const int icon = flags & 0xF0;
    if (flags == MB_YESNO || buttons == MB_YESNO) {
        const auto answer = QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        return answer == QMessageBox::Yes ? IDYES : IDNO;
    }
    if (buttons == MB_OKCANCEL) {
        QMessageBox::Icon boxIcon = icon == MB_ICONWARNING ? QMessageBox::Warning
                                    : icon == MB_ICONQUESTION ? QMessageBox::Question
                                                              : QMessageBox::Information;
        QMessageBox box(boxIcon, caption, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
        return box.exec() == QMessageBox::Ok ? IDOK : IDCANCEL;
    }
    if (icon == MB_ICONWARNING)
        QMessageBox::warning(parent, caption, text);
    else
        QMessageBox::information(parent, caption, text);
    return IDOK;
}

} // namespace

int ShowMsg(const QString &text, int flags)
{
    if (const MessageHandler &handler = currentHandler())
        return handler(text, flags);
    return showBox(text, flags);
}

MessageHandlerScope::MessageHandlerScope(MessageHandler handler)
    : m_previous(std::move(currentHandler()))
{
    currentHandler() = std::move(handler);
}

MessageHandlerScope::~MessageHandlerScope()
{
    currentHandler() = std::move(m_previous);
}

DeferredMessages::DeferredMessages()
    : m_previous(currentHandler())
{
    currentHandler() = [this](const QString &text, int flags) {
        if ((flags & 0xF) == MB_OK) {
            m_held << text;
            return int(IDOK);
        }
        return m_previous ? m_previous(text, flags) : showBox(text, flags);
    };
}

DeferredMessages::~DeferredMessages()
{
    release();
}

QStringList DeferredMessages::release()
{
    if (m_active) {
        currentHandler() = m_previous;
        m_active = false;
    }
    return std::exchange(m_held, {});
}

void SetBusyCursor(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
}
