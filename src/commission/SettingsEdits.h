#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QSpinBox;
class QWidget;

namespace db {
class Connection;
class Dataset;
}

// Edits the commission settings windows share.
namespace commission {

// A whole-number edit without buttons, shown as "0", from 0 to `maximum`.
QSpinBox *wholeNumberEdit(QWidget *parent, int maximum = 999999999);
// An amount edit with `decimals` places and no buttons, from 0 up.
QDoubleSpinBox *amountEdit(QWidget *parent, int decimals);
// An edit of a whole amount that still takes a typed fraction (two places), which the save takes
// whole: it shows a whole value as "0", a fraction as typed.
QDoubleSpinBox *wholeAmountEdit(QWidget *parent);

// The refusal of a set of percentage shares of one item's money that pays out more than the
// whole: "各项提成比例之和为140%,不能超过100%!"; "" when they come to 100 or less.
QString sharesAboveWholeRefusal(const QList<QSpinBox *> &shares);

// A stored amount of a settings row as its edit shows it: rounded to a whole number.
int wholeValue(const db::Dataset &row, const QString &field);

// A fixed list filled from a statement whose first column is shown and second kept as the
// item's code (in the item data). Raises DbError.
void fillCodedList(QComboBox *box, db::Connection &connection, const QString &sql);
// Selects the item whose code is `code` (compared trimmed, without regard to case); no item
// when none has it.
void selectCode(QComboBox *box, const QVariant &code);
// The code of the chosen item; null without a choice.
QVariant chosenCode(const QComboBox *box);

// A settings row of `table` to write: its columns and their values as SQL texts, pair by pair.
struct SettingsRow
{
    QString table;
    QString keyColumn; // the identity column
    QStringList columns;
    QStringList values;
};
// Saves `row`: a new row when `id` is null, answering the key its insert gave it; else the row
// whose key is `id`, answering `id`. Raises DbError.
QVariant writeSettingsRow(db::Connection &connection, const SettingsRow &row, const QVariant &id);

} // namespace commission
