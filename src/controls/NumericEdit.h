#pragma once

#include "controls/NumCustomEdit.h"

// Edit for amounts and counts: accepts only a decimal number with at most DecimalDigits
// digits after ".", and rewrites the text with exactly that many decimals when it is left.
class TNumericEdit : public TNumCustomEdit
{
    Q_OBJECT

public:
    explicit TNumericEdit(QWidget *parent = nullptr);

    // The text as a number when the whole text is one, else 0.
    double value() const;
    // Shows the value with DecimalDigits decimals, rounded half away from zero.
    void setValue(double value);

    // Digits after the decimal point, 0 to 4.
    int decimalDigits() const { return m_decimalDigits; }
    void setDecimalDigits(int digits);

    // True: an empty text stays empty when the edit is left.
    bool allowEmpty() const { return m_allowEmpty; }
    void setAllowEmpty(bool allow) { m_allowEmpty = allow; }

    // The fixed-point text of value with digits decimals as this edit shows it.
    static QString formatValue(double value, int digits);
    // The number a text stands for, when the whole text (blanks around it aside) is one.
    static std::optional<double> parseNumber(const QString &text);

protected:
    bool isValidChar(QChar key) const override;
    bool isValidText(const QString &text) const override;
    bool needsFormat() const override;
    void editLeaving() override;

private:
    int m_decimalDigits = 2;
    bool m_allowEmpty = false;
};
