#include "controls/MaskDate.h"

#include "core/TextUtils.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

const QLatin1String kEditMask("0000-00-00; ");
constexpr QChar kBlank(u' ');
constexpr int kMonthPos = 5;
constexpr int kDayPos = 8;
constexpr int kTextLength = 10;

bool isSeparatorPos(int pos)
{
    return pos == 4 || pos == 7;
}

// A field read as a whole number: blanks may lead, nothing but digits may follow them.
// Anything else counts as 0.
int wholeNumber(QStringView field)
{
    qsizetype i = 0;
    while (i < field.size() && field[i] == kBlank)
        ++i;
    if (i == field.size())
        return 0;
    int result = 0;
    for (; i < field.size(); ++i) {
        if (!IsAsciiDigit(field[i]))
            return 0;
        result = result * 10 + (field[i].unicode() - '0');
    }
    return result;
}

int daysInMonth(int year, int month)
{
    switch (month) {
    case 2:
        return QDate::isLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

} // namespace

TMaskDate::TMaskDate(QWidget *parent)
    : controls::FilteredLineEdit(parent)
{
    setInputMask(kEditMask);
    setMaxLength(kTextLength);
    // Deleting, cutting or pasting changes the text without a typed character; the date
    // follows every change the user makes, not only typed digits.
    connect(this, &QLineEdit::textEdited, this, &TMaskDate::updateDate);
}

void TMaskDate::setDate(const QDate &date)
{
    m_date = date;
    if (date.isValid() && date.year() >= 1 && date.year() <= 9999)
        setText(dateText(date));
    else
        clear();
}

QString TMaskDate::dateText(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QDate TMaskDate::parseDateText(const QString &text)
{
    if (text.size() < kTextLength)
        return QDate();
    const QStringView view(text);
    const int year = wholeNumber(view.mid(0, 4));
    int month = wholeNumber(view.mid(kMonthPos, 2));
    int day = wholeNumber(view.mid(kDayPos, 2));
    if (month > 12)
        month = 0;
    if (year == 0 || month == 0 || day > daysInMonth(year, month))
        day = 0;
    if (year == 0 || month == 0 || day == 0)
        return QDate();
    return QDate(year, month, day);
}

void TMaskDate::keyPressEvent(QKeyEvent *event)
{
    if (handleClipboardKey(event)) {
        updateDate();
        return;
    }
    if (!isReadOnly() && isTypedCharacter(event)) {
        const QString typed = event->text();
        if (typed.size() > 1) {
            typeCharacters(typed);
            event->accept();
            return;
        }
        if (IsAsciiDigit(typed.at(0))) {
            const DigitAction action = applyDigitRules(typed.at(0));
            if (action != DigitAction::Pass) {
                event->accept();
                updateDate();
                return;
            }
        }
    }
    controls::FilteredLineEdit::keyPressEvent(event);
    updateDate();
}

TMaskDate::DigitAction TMaskDate::applyDigitRules(QChar digit)
{
    // The digit lands on the first digit place at or after the caret, over a selection that
    // the mask edit blanks first: the rules read the text as it will be around the digit.
    // A month or day digit is never refused: one refused would leave the next digit its place,
    // and a date typed over the shown one would come out as another date. A text that makes no
    // date answers no date, and whoever reads the box refuses it.
    int pos = hasSelectedText() ? selectionStart() : cursorPosition();
    QString text = displayText();
    if (hasSelectedText()) {
        const int end = std::min<int>(selectionStart() + selectionLength(), text.size());
        for (int i = selectionStart(); i < end; ++i) {
            if (!isSeparatorPos(i))
                text[i] = kBlank;
        }
    }
    while (isSeparatorPos(pos))
        ++pos;
    if (pos >= kTextLength || text.size() < kTextLength)
        return DigitAction::Pass;

    switch (pos) {
    case 0:
        return digit == QLatin1Char('0') ? DigitAction::Refuse : DigitAction::Pass; // a year does not begin with 0
    case 6: {
        // A lone digit typed into a blank month is the month 0x; the day comes next.
        const QChar second = text.at(6);
        if (text.at(5) == kBlank && (second == kBlank || (IsAsciiDigit(second) && second <= QLatin1Char('2')))) {
            replaceField(kMonthPos, QStringLiteral("0") + digit);
            setCursorPosition(kDayPos);
            return DigitAction::Handled;
        }
        return DigitAction::Pass;
    }
    case 9:
        // A lone digit typed into a blank day is the day 0x.
        if (text.at(8) == kBlank) {
            replaceField(kDayPos, QStringLiteral("0") + digit);
            return DigitAction::Handled;
        }
        return DigitAction::Pass;
    default:
        return DigitAction::Pass;
    }
}

bool TMaskDate::holdsUnreadableDate() const
{
    const QString text = displayText();
    return !parseDateText(text).isValid() && std::any_of(text.begin(), text.end(), [](QChar c) { return IsAsciiDigit(c); });
}

namespace {

// "开始日期:" names 开始日期.
QString bareDateCaption(QString caption)
{
    caption = caption.trimmed();
    while (caption.endsWith(QLatin1Char(':')) || caption.endsWith(QChar(0xFF1A)))
        caption.chop(1);
    return caption.trimmed();
}

} // namespace

QString TMaskDate::unreadableDateMessage(QString caption)
{
    return QStringLiteral("“%1”不是正确的日期!").arg(bareDateCaption(std::move(caption)));
}

bool TMaskDate::isBlank() const
{
    const QString text = displayText();
    return std::none_of(text.begin(), text.end(), [](QChar c) { return IsAsciiDigit(c); });
}

QString TMaskDate::missingDateMessage(QString caption)
{
    return QStringLiteral("请输入%1!").arg(bareDateCaption(std::move(caption)));
}

void TMaskDate::replaceField(int position, const QString &digits)
{
    // Through the edit's own insertion, so that undo and textEdited see the change.
    setSelection(position, int(digits.size()));
    insert(digits);
}

void TMaskDate::updateDate()
{
    m_date = parseDateText(displayText());
}
