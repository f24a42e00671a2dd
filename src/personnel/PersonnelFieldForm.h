#pragma once

#include "personnel/PersonnelFileFields.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>

class QTabWidget;

// A record form made from a table of fields: each field's box (personnel_field_widget) with its
// caption, the fields of one group in a group box, the groups of one tab on that tab, in the
// order of the table; fields without a tab stand above the tabs. The form shows a row by asking
// for each field's value, and empties every box for no row.
class PersonnelFieldForm : public QWidget
{
    Q_OBJECT

public:
    // `typed`: the user may type into the boxes and tick the ticks (what is typed stays in the
    // form); else every box is read-only.
    PersonnelFieldForm(QList<PersonnelField> fields, bool typed, QWidget *parent = nullptr);

    // Fills every box from `valueOf(column)` (a Limit field also reads its used column).
    void showValues(const std::function<QVariant(const QString &column)> &valueOf);
    // Empties every box.
    void clear();

    const QList<PersonnelField> &fields() const { return m_fields; }
    // The box of a field by its column (the whole widget); null for no such field.
    QWidget *box(const QString &column) const { return m_boxes.value(column); }
    // The box the user types into (a Limit's amount box); null for no such field.
    QWidget *inputBox(const QString &column) const;
    // The text a field's box shows (personnel_field_widget::shownText).
    QString shownText(const QString &column) const;
    // What is left of a Limit field ("余"); empty for other fields.
    QString leftText(const QString &column) const;
    const PersonnelField *field(const QString &column) const;
    QTabWidget *tabs() const { return m_tabs; }

private:
    QList<PersonnelField> m_fields;
    QHash<QString, QWidget *> m_boxes;
    QTabWidget *m_tabs = nullptr;
};
