#pragma once

#include <QLineEdit>

class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;

namespace controls {

// One-line edit whose typing goes through the subclass's own key handling: Ctrl+C, Ctrl+V
// and Ctrl+X are done on key down, text committed by an input method arrives as typed keys,
// nothing can be dropped into it, and entering and leaving the edit are reported once each
// (a pop-up menu or a switch to another window neither leaves nor re-enters it).
class FilteredLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit FilteredLineEdit(QWidget *parent = nullptr);

    // True from entering the edit until leaving it.
    bool isEntered() const { return m_entered; }

protected:
    // Copies, pastes or cuts for Ctrl+C, Ctrl+V and Ctrl+X (paste and cut only when the
    // edit is writable); true when the key was one of them and has been consumed.
    bool handleClipboardKey(QKeyEvent *event);

    // True for a key that types printable text without Ctrl or Meta held.
    static bool isTypedCharacter(const QKeyEvent *event);

    // Sends each character of text through keyPressEvent as a key of its own.
    void typeCharacters(const QString &text);

    // Called after the standard focus-in handling when the edit is entered.
    virtual void editEntered() {}
    // Called before the standard focus-out handling when the edit is left.
    virtual void editLeaving() {}

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    bool m_entered = false;
};

} // namespace controls
