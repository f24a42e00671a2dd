#pragma once

#include "controls/QueryFilter.h"
#include "controls/QueryFilterValues.h"

#include <QHash>
#include <QList>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class TMaskDate;

namespace db {
class Connection;
}

namespace controls {

// The filter bar of a query window: the widgets of each filter of the description, in order,
// with its initial value; values() reads them into the value object the statement builder
// takes. Each filter is a unit of the bar (its caption and boxes, a range's word between its
// boxes), or joins the unit before it; units wrap as whole units (WrappingFormLayout). Lists
// filled from the database are loaded when the bar is built.
class QueryFilterBar : public QWidget
{
    Q_OBJECT

public:
    // What a list that cannot be read does: show the error and keep the items read so far, or
    // stay empty without a word and leave the lists after it unfilled.
    enum class ListFailures { Shown, QuietAndStop };

    // `connection` fills the lists and the lookup boxes; `businessDate` gives initial dates.
    QueryFilterBar(const QList<QueryFilter> &filters, db::Connection *connection, const QDate &businessDate,
                   QWidget *parent = nullptr, ListFailures failures = ListFailures::Shown);

    QueryFilterValues values() const;
    // The refusal of the first date box whose text makes no date (2026-02-30, a date half
    // typed), named by its caption without colons (an end box labelled only "至" with its
    // range's: "过生日在(至)"), and that box in `unreadable`; "" when every date box holds a date
    // or nothing.
    QString unreadableDateMessage(TMaskDate **unreadable = nullptr) const;
    // The same, and with `blankRefused` also the refusal of the first blank date box
    // ("请输入日期始!"), whichever comes first in the bar.
    QString refusedDateMessage(TMaskDate **refused, bool blankRefused) const;
    // False when a list could not be read.
    bool listsComplete() const { return m_listsComplete; }

    // Setting a filter as the user would (tests and windows that preset a value).
    void setDates(const QString &name, const QDate &begin, const QDate &end);
    void setTimes(const QString &name, const QString &begin, const QString &end);
    void setIndex(const QString &name, int index);
    void setText(const QString &name, const QString &text);
    // Puts the row of a lookup box's list whose key is `key` into the box (TDBBtnEdit::SetKeyValue).
    void setKeyValue(const QString &name, const QVariant &key);
    // Shows or hides a filter with its caption and words; a unit left empty gives up its place.
    void setFilterShown(const QString &name, bool shown);
    // The caption, boxes and words of a filter as the bar shows them.
    QList<QWidget *> pieces(const QString &name) const;

    // The widgets of a filter (null when the filter has no such widget).
    TMaskDate *beginDateBox(const QString &name) const;
    TMaskDate *endDateBox(const QString &name) const;
    QLineEdit *beginTimeBox(const QString &name) const;
    QLineEdit *endTimeBox(const QString &name) const;
    QComboBox *listBox(const QString &name) const;
    TDBBtnEdit *lookupBox(const QString &name) const;
    QLineEdit *textBox(const QString &name) const;
    QButtonGroup *radioGroup(const QString &name) const;
    QCheckBox *checkBox(const QString &name) const;
    QDoubleSpinBox *lowBox(const QString &name) const;
    QDoubleSpinBox *highBox(const QString &name) const;
    // The list items' captions and codes.
    QList<FilterChoice> choices(const QString &name) const;
    // The box a filter takes the focus in (the begin box of a range); null when there is none.
    QWidget *focusBox(const QString &name) const;

signals:
    // The user changed a filter that runs the query on change (setIndex() counts as the user).
    void queryRequested(const QString &name);

private:
    struct Editor
    {
        QueryFilter filter;
        TMaskDate *beginDate = nullptr;
        TMaskDate *endDate = nullptr;
        QLineEdit *beginTime = nullptr;
        QLineEdit *endTime = nullptr;
        QComboBox *list = nullptr;
        TDBBtnEdit *lookup = nullptr;
        QLineEdit *text = nullptr;
        QButtonGroup *radio = nullptr;
        QCheckBox *check = nullptr;
        QDoubleSpinBox *low = nullptr; // Number, NumberRange
        QDoubleSpinBox *high = nullptr;
        QList<FilterChoice> choices;
        QList<QWidget *> pieces; // caption, boxes and words, as placed
        QWidget *unit = nullptr;  // the boxes of the unit the filter stands in
    };

    QWidget *build(Editor &editor, db::Connection *connection, const QDate &businessDate);
    // Signals queryRequested when the user changes the editor's filter.
    void watchChanges(const Editor &editor);
    // The items of a list; a statement that cannot be read marks the lists incomplete.
    QList<FilterChoice> loadChoices(const QueryFilter &filter, db::Connection *connection);
    const Editor *editor(const QString &name) const;
    FilterValue read(const Editor &editor) const;
    // The key of the row a lookup box keeps while the box shows that row's text; else "".
    static QString keptKey(TDBBtnEdit *box);

    QList<Editor> m_editors;
    ListFailures m_listFailures = ListFailures::Shown;
    bool m_listsComplete = true;
};

} // namespace controls
