#include "controls/NumCustomEdit.h"

#include <QKeyEvent>

TNumCustomEdit::TNumCustomEdit(QWidget *parent)
    : controls::FilteredLineEdit(parent)
{
    setHorizontalAlignment(Qt::AlignRight);
}

void TNumCustomEdit::setAlignmentMode(TAlignmentMode mode)
{
    if (mode == m_alignmentMode)
        return;
    m_alignmentMode = mode;
    if (mode == amNormal) {
        m_focusSwitched = false;
        setHorizontalAlignment(Qt::AlignLeft);
    } else if (isEntered()) {
        // Shown left while focused, so leaving must turn it right again.
        m_focusSwitched = true;
        setHorizontalAlignment(Qt::AlignLeft);
    } else {
        setHorizontalAlignment(Qt::AlignRight);
    }
}

bool TNumCustomEdit::isValidChar(QChar key) const
{
    if (key == QLatin1Char('\b'))
        return true;
    const bool digit = key >= QLatin1Char('0') && key <= QLatin1Char('9');
    if (!digit && key != QLatin1Char('-') && key != QLatin1Char('.'))
        return false;
    const QString text = prospectiveText(QString(key));
    return text == QLatin1String("-") || isValidText(text);
}

QString TNumCustomEdit::prospectiveText(const QString &typed) const
{
    QString text = this->text();
    int caret = cursorPosition();
    if (hasSelectedText()) {
        caret = selectionStart();
        text.remove(caret, selectionLength());
    }
    return text.insert(caret, typed);
}

void TNumCustomEdit::keyPressEvent(QKeyEvent *event)
{
    if (handleClipboardKey(event))
        return;
    if (!isReadOnly() && isTypedCharacter(event)) {
        const QString typed = event->text();
        if (typed.size() > 1) {
            typeCharacters(typed);
            event->accept();
            return;
        }
        if (!isValidChar(typed.at(0))) {
            event->accept();
            return;
        }
    }
    controls::FilteredLineEdit::keyPressEvent(event);
}

void TNumCustomEdit::editEntered()
{
    if (m_autoSelect)
        selectAll();
    if (m_alignmentMode == amNumeric && !(alignment() & Qt::AlignLeft) && !m_focusSwitched) {
        m_focusSwitched = true;
        setHorizontalAlignment(Qt::AlignLeft);
    }
}

void TNumCustomEdit::editLeaving()
{
    if (m_alignmentMode == amNumeric && !(alignment() & Qt::AlignRight) && m_focusSwitched) {
        m_focusSwitched = false;
        setHorizontalAlignment(Qt::AlignRight);
    }
}

void TNumCustomEdit::setHorizontalAlignment(Qt::Alignment horizontal)
{
    const Qt::Alignment wanted = horizontal | Qt::AlignVCenter;
    if (alignment() != wanted)
        setAlignment(wanted);
}
