#pragma once

#include "controls/FilteredLineEdit.h"

#include <QDate>

// Date edit with the mask "yyyy-mm-dd": takes each month and day digit where it is typed, so
// that a date typed over the shown one comes out exactly as typed (a year does not begin with
// 0), and answers the typed date (null while incomplete or impossible). Whoever reads the box
// refuses a text that makes no date (holdsUnreadableDate) rather than reading it as no date.
class TMaskDate : public controls::FilteredLineEdit
{
    Q_OBJECT

public:
    explicit TMaskDate(QWidget *parent = nullptr);

    // The date last worked out from the user's editing or last set; null for no date.
    QDate date() const { return m_date; }
    // Shows a valid date of the years 1 to 9999 as "yyyy-mm-dd"; anything else clears the text.
    void setDate(const QDate &date);

    // The text "yyyy-mm-dd" of a date, year with four digits.
    static QString dateText(const QDate &date);
    // The date a masked text "yyyy-mm-dd" stands for, null when incomplete or impossible.
    static QDate parseDateText(const QString &text);

    // Whether the box holds typed digits that make no date (2026-02-30, a date half typed);
    // a blank box holds none.
    bool holdsUnreadableDate() const;
    // The refusal of such a box, named by its caption without a trailing colon:
    // "“开始日期”不是正确的日期!".
    static QString unreadableDateMessage(QString caption);
    // Whether the box holds no digit at all (no date given).
    bool isBlank() const;
    // The refusal of a blank box where a date must be given: "请输入开始日期!".
    static QString missingDateMessage(QString caption);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class DigitAction { Pass, Refuse, Handled };

    DigitAction applyDigitRules(QChar digit);
    void replaceField(int position, const QString &digits);
    void updateDate();

    QDate m_date;
};
