#include "controls/FilteredLineEdit.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace controls {

FilteredLineEdit::FilteredLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAcceptDrops(false);
}

bool FilteredLineEdit::handleClipboardKey(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (!(mods & Qt::ControlModifier) || (mods & Qt::AltModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_C:
        copy();
        break;
    case Qt::Key_V:
        if (!isReadOnly())
            paste();
        break;
    case Qt::Key_X:
        if (!isReadOnly())
            cut();
        break;
    default:
        return false;
    }
    event->accept();
    return true;
}

bool FilteredLineEdit::isTypedCharacter(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!c.isPrint())
            return false;
    }
    return true;
}

void FilteredLineEdit::typeCharacters(const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        keyPressEvent(&key);
    }
}

void FilteredLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (!m_entered && event->reason() != Qt::PopupFocusReason) {
        m_entered = true;
        editEntered();
    }
}

void FilteredLineEdit::focusOutEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    if (m_entered && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
        m_entered = false;
        editLeaving();
    }
    QLineEdit::focusOutEvent(event);
}

void FilteredLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    if (committed.isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Keep the composition display, but let each committed character pass the key rules.
    QInputMethodEvent preeditOnly(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&preeditOnly);
    typeCharacters(committed);
    event->accept();
}

} // namespace controls
