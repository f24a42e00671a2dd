#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;

// How a personnel-file column is shown.
enum class PersonnelFieldKind {
    Text,       // the column's text
    Date,       // "yyyy-MM-dd", empty for NULL
    Item,       // the list entry equal to the text; no entry when none is
    ItemOrFirst, // the same, the first entry when none is
    ListText,   // the text, in a box that offers a list
    Index,      // the entry at the position the number gives
    Whole,      // a whole number
    Number,     // the number as stored
    Decimal,    // a number with two decimals
    Check,      // checked when not 0
    Radio,      // the button of the position the number gives
    Memo,       // a multi-line text
    Lookup,     // the entry of a looked-up list whose key equals the value
    Percent,    // a whole percentage ("15%")
    Masked,     // a secret: a fixed "******" while one is stored; its text never enters the box
    Limit,      // an amount with what is left of it beside "余": the limit minus `usedColumn`
    KeyLookup,  // the name a lookup statement (`lookupSql`: Code, ShowName, ShortCall) gives the key
};

// Where a field sits in the personnel-file window.
enum class PersonnelFieldPage { Basic, Marketing, Department, Other, Resume, Remarks };

struct PersonnelField
{
    QString column;
    QString caption;
    PersonnelFieldKind kind = PersonnelFieldKind::Text;
    PersonnelFieldPage page = PersonnelFieldPage::Basic;
    QStringList items = {};
    // Radio: the value each button stands for, in button order; none: its position. A value
    // that no button stands for checks none.
    QList<int> codes = {};
    // Where a form of fields lays the field out (PersonnelFieldForm): in the group box of this
    // caption, on the tab of this caption (empty: the form's top, outside any tab).
    QString group = {};
    QString tab = {};
    QString usedColumn = {}; // Limit: the amount used so far (NULL counts 0)
    int decimals = 0;        // Limit: decimals of the amounts shown (0: whole amounts)
    QString lookupSql = {};  // KeyLookup
};

// Every field of the personnel-file window, in the order it shows them.
const QList<PersonnelField> &PersonnelFields();

// A widget that shows one personnel-file field by its kind: builds it, fills it from a value
// and reads back the text it shows.
namespace personnel_field_widget {

QWidget *create(const PersonnelField &field, QWidget *parent);
void show(QWidget *widget, const PersonnelField &field, const QVariant &value);
// A Limit field: the limit and what is left of it after `used` (negative when overdrawn; NULL
// and what is no number count 0).
void showLimit(QWidget *widget, const PersonnelField &field, const QVariant &limit, const QVariant &used);
// Lets the user type into (or tick) the field's box; what is typed is the form's own and is
// never read back as data.
void setTyped(QWidget *widget, const PersonnelField &field);
// The box the user types into: the text box of a text, number, limit or masked field, the spin
// box of a percentage; the widget itself for the other kinds.
QWidget *inputBox(QWidget *widget, const PersonnelField &field);
void clear(QWidget *widget, const PersonnelField &field);
// The text the widget shows ("1"/"0" for a check box, the checked button's caption for radio
// buttons, empty for no entry).
QString shownText(const QWidget *widget, const PersonnelField &field);
// Replaces the entries of a list box; `keys` (same length) are the values a Lookup compares.
void setEntries(QWidget *widget, const QStringList &texts, const QVariantList &keys = {});

} // namespace personnel_field_widget
