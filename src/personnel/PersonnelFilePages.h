#pragma once

#include "personnel/PersonnelFileFields.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>

class QFormLayout;
class QLabel;
class QTabWidget;
class QWidget;

namespace db {
class Dataset;
}

// The pages of one personnel file as the file windows lay it out: "基本信息" (the groups
// "基本信息", "营销公关项目" beside the photo, and "部门及职务"), "其他信息" (both scroll where the
// screen is too low for them, 1024 x 768) and a page per memo field, each field's box on its
// page in the order of PersonnelFields(). The default-shift box reloads the shifts of the chosen
// duty-roster plan each time it is opened. The pages belong to `owner`; a window adds its own
// rows and pages after them.
class PersonnelFilePages
{
public:
    using FieldFilter = std::function<bool(const PersonnelField &)>;

    // `shown`: the fields the window shows (all when empty).
    explicit PersonnelFilePages(QWidget *owner, const FieldFilter &shown = {});

    QTabWidget *tabs() const { return m_tabs; }
    QLabel *photoLabel() const { return m_photoLabel; }
    // The box of a column (compared without regard to case); null for a column not shown.
    QWidget *widget(const QString &column) const { return m_widgets.value(column.toLower()); }
    const PersonnelField *field(const QString &column) const { return m_fields.value(column.toLower()); }
    // The form a column's box stands in (null for a memo or a column not shown), and a page's form.
    QFormLayout *formOf(const QString &column) const { return m_formOf.value(column.toLower()); }
    QFormLayout *form(PersonnelFieldPage page) const { return m_forms.value(int(page)); }
    // Every box shown, lower-case column -> box.
    const QHash<QString, QWidget *> &widgets() const { return m_widgets; }

    // The text a field's box shows (personnel_field_widget::shownText); empty for a column not shown.
    QString shownText(const QString &column) const;
    // Reloads the default-shift box with the shifts of the chosen duty-roster plan.
    void loadShiftsOfPlan();
    // Shows the current row of `file` (a file read with "Select *"): each box its column's value
    // (emptied when the row has no such column), the default shift among its plan's shifts, and
    // the photo. Null: every box and the photo emptied.
    void showFile(const db::Dataset *file);
    // The photo shown; a null image when the picture is cleared (none, or neither a bitmap nor a
    // JPEG image).
    QImage photo() const { return m_photo; }

private:
    void showField(const PersonnelField &field, const db::Dataset *file);

    QTabWidget *m_tabs = nullptr;
    QLabel *m_photoLabel = nullptr;
    QHash<QString, QWidget *> m_widgets;              // lower-case column -> box
    QHash<QString, const PersonnelField *> m_fields;  // lower-case column -> field
    QHash<QString, QFormLayout *> m_formOf;           // lower-case column -> its form
    QHash<int, QFormLayout *> m_forms;                // page -> its form
    QList<const PersonnelField *> m_shown;            // in table order
    QImage m_photo;
};
