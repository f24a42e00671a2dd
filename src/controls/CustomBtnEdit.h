#pragma once

#include "controls/FilteredLineEdit.h"

#include <QIcon>
#include <QMargins>

class QToolButton;

// One-line edit with a small flat button at its right edge: the text stops short of the
// button, the button raises buttonClicked (never while the edit is read-only), and with
// AutoHideBtn the button is shown only while the edit has the focus.
class TCustomBtnEdit : public controls::FilteredLineEdit
{
    Q_OBJECT

public:
    explicit TCustomBtnEdit(QWidget *parent = nullptr);

    // True (the default): the button shows only while the edit is entered.
    bool autoHideBtn() const { return m_autoHideBtn; }
    void setAutoHideBtn(bool autoHide);

    // The button's picture.
    QIcon glyph() const { return m_glyph; }
    void setGlyph(const QIcon &glyph);

    // Width of the button: the width of a vertical scroll bar.
    int buttonWidth() const { return m_buttonWidth; }
    bool isButtonShown() const;
    QToolButton *button() const { return m_button; }

    // The smallest height that shows a line of the edit's font.
    int minimumEditHeight() const;

    // Pick-only: the edit refuses every key that would change its text (typing, deleting,
    // pasting, cutting, undo) while its button still works, so the text is what the button
    // picked. A read-only edit would refuse the button too.
    bool isPickOnly() const { return m_typingGuard != nullptr; }
    void setPickOnly(bool on);

    // Select all text when the edit is entered (on by default).
    bool autoSelect() const { return m_autoSelect; }
    void setAutoSelect(bool on) { m_autoSelect = on; }

signals:
    void buttonClicked();

protected:
    // Places the button (left, top, width, height) in the edit.
    virtual void setButtonBounds(int left, int top, int width, int height);
    // Keeps the text clear of the button and puts the button at the right edge.
    virtual void updateEditRect();

    void showButton();
    void hideButton();

    void editEntered() override;
    void editLeaving() override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class TypingGuard;

    void clickButton();

    QToolButton *m_button = nullptr;
    QIcon m_glyph;
    int m_buttonWidth = 0;
    bool m_autoHideBtn = true;
    bool m_autoSelect = true;
    QMargins m_savedMargins;
    QObject *m_typingGuard = nullptr;
};
