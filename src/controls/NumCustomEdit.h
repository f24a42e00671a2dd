#pragma once

#include "controls/FilteredLineEdit.h"

// How a numeric edit aligns its text: always left, or right except while it has the focus.
enum TAlignmentMode { amNormal, amNumeric };

// Base of the numeric edits: lets through only the characters that keep the text a number
// as the subclass judges it, and shows the text right-aligned, switching to left alignment
// while the edit has the focus.
class TNumCustomEdit : public controls::FilteredLineEdit
{
    Q_OBJECT

public:
    explicit TNumCustomEdit(QWidget *parent = nullptr);

    TAlignmentMode alignmentMode() const { return m_alignmentMode; }
    void setAlignmentMode(TAlignmentMode mode);

    // Select all text when the edit is entered.
    bool autoSelect() const { return m_autoSelect; }
    void setAutoSelect(bool on) { m_autoSelect = on; }

protected:
    // Whether a typed character may go in: Backspace always; otherwise only "-", "." and
    // digits, and only when the text they would make is "-" alone or passes isValidText.
    virtual bool isValidChar(QChar key) const;
    virtual bool isValidText(const QString &text) const = 0;
    // Whether the text is to be rewritten in the standard form when the edit is left.
    virtual bool needsFormat() const = 0;

    // The text as it would read with the selection replaced by typed at the caret.
    QString prospectiveText(const QString &typed) const;

    void keyPressEvent(QKeyEvent *event) override;
    void editEntered() override;
    void editLeaving() override;

private:
    void setHorizontalAlignment(Qt::Alignment horizontal);

    TAlignmentMode m_alignmentMode = amNumeric;
    bool m_focusSwitched = false;
    bool m_autoSelect = true;
};
