#pragma once

#include "controls/FilteredLineEdit.h"

#include <QDate>

// Date edit with the mask "yyyy-mm-dd": refuses digits that cannot begin or continue a real
// date while they are typed, and answers the typed date (null while incomplete or impossible).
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

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class DigitAction { Pass, Refuse, Handled };

    DigitAction applyDigitRules(QChar digit);
    void replaceField(int position, const QString &digits);
    void updateDate();

    QDate m_date;
};
