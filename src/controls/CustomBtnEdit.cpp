#include "controls/CustomBtnEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace {

// Width of the thin border line a window frame is drawn with.
constexpr int kBorder = 1;

} // namespace

// Swallows the keys and input-method text that would change a pick-only edit's text; moving,
// selecting and copying pass.
class TCustomBtnEdit::TypingGuard : public QObject
{
public:
    explicit TypingGuard(TCustomBtnEdit *edit)
        : QObject(edit)
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod)
            return true;
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        return key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Undo)
               || key->matches(QKeySequence::Redo) || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete
               || isTypedCharacter(key);
    }
};

void TCustomBtnEdit::setPickOnly(bool on)
{
    if (on == isPickOnly())
        return;
    if (on) {
        m_typingGuard = new TypingGuard(this);
    } else {
        delete m_typingGuard;
        m_typingGuard = nullptr;
    }
}

TCustomBtnEdit::TCustomBtnEdit(QWidget *parent)
    : controls::FilteredLineEdit(parent)
    , m_button(new QToolButton(this))
    , m_buttonWidth(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this))
{
    m_button->setAutoRaise(true);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setCursor(Qt::ArrowCursor);
    m_button->hide();
    m_savedMargins = textMargins();
    setMinimumHeight(minimumEditHeight());
    connect(m_button, &QToolButton::clicked, this, &TCustomBtnEdit::clickButton);
}

void TCustomBtnEdit::setAutoHideBtn(bool autoHide)
{
    m_autoHideBtn = autoHide;
    if (!autoHide || isEntered())
        showButton();
    else
        hideButton();
}

void TCustomBtnEdit::setGlyph(const QIcon &glyph)
{
    m_glyph = glyph;
    m_button->setIcon(glyph);
}

bool TCustomBtnEdit::isButtonShown() const
{
    return !m_button->isHidden();
}

int TCustomBtnEdit::minimumEditHeight() const
{
    const int h = fontMetrics().height();
    const int hs = QFontMetrics(QApplication::font()).height();
    return 4 * kBorder + h + std::min(h, hs) / 4 + 1;
}

void TCustomBtnEdit::setButtonBounds(int left, int top, int width, int height)
{
    m_button->setGeometry(left + 1, top, width - 1, height);
}

void TCustomBtnEdit::updateEditRect()
{
    setTextMargins(m_savedMargins.left(), m_savedMargins.top(), m_savedMargins.right() + m_buttonWidth, m_savedMargins.bottom());
    setButtonBounds(width() - m_buttonWidth, 0, m_buttonWidth, height());
}

void TCustomBtnEdit::showButton()
{
    updateEditRect();
    m_button->show();
}

void TCustomBtnEdit::hideButton()
{
    if (m_button->isHidden())
        return;
    m_button->hide();
    setTextMargins(m_savedMargins);
}

void TCustomBtnEdit::editEntered()
{
    showButton();
    if (m_autoSelect)
        selectAll();
}

void TCustomBtnEdit::editLeaving()
{
    if (m_autoHideBtn)
        hideButton();
}

void TCustomBtnEdit::resizeEvent(QResizeEvent *event)
{
    controls::FilteredLineEdit::resizeEvent(event);
    if (isButtonShown())
        setButtonBounds(width() - m_buttonWidth, 0, m_buttonWidth, height());
}

void TCustomBtnEdit::changeEvent(QEvent *event)
{
    controls::FilteredLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        setMinimumHeight(minimumEditHeight());
}

void TCustomBtnEdit::clickButton()
{
    if (!isReadOnly() && isEnabled())
        emit buttonClicked();
}
