#include "personnel/PersonnelFieldForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {

// Caption-and-box pairs per row of a group.
constexpr int PairsPerRow = 3;

// Fields whose box carries its own caption (a tick) or whose caption heads a row of buttons.
bool captionInBox(const PersonnelField &field)
{
    return field.kind == PersonnelFieldKind::Check;
}

// Lays boxes out in rows of caption and box pairs; a radio field takes a row of its own.
class GroupGrid
{
public:
    explicit GroupGrid(QWidget *owner) : m_grid(new QGridLayout(owner)) { m_grid->setContentsMargins(4, 4, 4, 4); }

    void add(const PersonnelField &field, QWidget *box)
    {
        const bool wide = field.kind == PersonnelFieldKind::Radio;
        // Boxes of a readable width, so that three pairs fit in a row of a side panel.
        if (!wide && !captionInBox(field))
            box->setMaximumWidth(field.kind == PersonnelFieldKind::Limit ? 170 : 110);
        if (wide && m_column > 0)
            newRow();
        if (!captionInBox(field))
            m_grid->addWidget(new QLabel(field.caption, m_grid->parentWidget()), m_row, m_column * 2);
        m_grid->addWidget(box, m_row, m_column * 2 + (captionInBox(field) ? 0 : 1), 1,
                          wide ? PairsPerRow * 2 - 1 : (captionInBox(field) ? 2 : 1));
        if (wide || ++m_column == PairsPerRow)
            newRow();
    }

private:
    void newRow()
    {
        ++m_row;
        m_column = 0;
    }

    QGridLayout *m_grid;
    int m_row = 0;
    int m_column = 0;
};

} // namespace

PersonnelFieldForm::PersonnelFieldForm(QList<PersonnelField> fields, bool typed, QWidget *parent)
    : QWidget(parent), m_fields(std::move(fields))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QHash<QString, QWidget *> pages;                 // tab caption → page
    QHash<QString, GroupGrid *> grids;               // tab + group → its grid
    std::vector<std::unique_ptr<GroupGrid>> owned;
    auto gridFor = [&](const PersonnelField &field) -> GroupGrid * {
        const QString key = field.tab + QLatin1Char('\n') + field.group;
        if (GroupGrid *grid = grids.value(key))
            return grid;
        QWidget *host = this;
        QVBoxLayout *hostLayout = layout;
        if (!field.tab.isEmpty()) {
            if (!m_tabs) {
                m_tabs = new QTabWidget(this);
                layout->addWidget(m_tabs, 1);
            }
            QWidget *&page = pages[field.tab];
            if (!page) {
                page = new QWidget(m_tabs);
                auto *pageLayout = new QVBoxLayout(page);
                pageLayout->addStretch(1);
                m_tabs->addTab(page, field.tab);
            }
            host = page;
            hostLayout = static_cast<QVBoxLayout *>(page->layout());
        }
        QWidget *area = field.group.isEmpty() ? new QWidget(host) : new QGroupBox(field.group, host);
        // Above the tabs in table order; on a page before its closing stretch.
        if (hostLayout == layout)
            layout->insertWidget(m_tabs ? layout->indexOf(m_tabs) : layout->count(), area);
        else
            hostLayout->insertWidget(hostLayout->count() - 1, area);
        owned.push_back(std::make_unique<GroupGrid>(area));
        grids.insert(key, owned.back().get());
        return owned.back().get();
    };
    for (const PersonnelField &field : std::as_const(m_fields)) {
        GroupGrid *grid = gridFor(field);
        QWidget *widget = personnel_field_widget::create(field, this);
        if (typed)
            personnel_field_widget::setTyped(widget, field);
        grid->add(field, widget);
        m_boxes.insert(field.column, widget);
    }
}

const PersonnelField *PersonnelFieldForm::field(const QString &column) const
{
    for (const PersonnelField &field : m_fields) {
        if (field.column == column)
            return &field;
    }
    return nullptr;
}

void PersonnelFieldForm::showValues(const std::function<QVariant(const QString &column)> &valueOf)
{
    for (const PersonnelField &field : std::as_const(m_fields)) {
        QWidget *widget = m_boxes.value(field.column);
        if (field.kind == PersonnelFieldKind::Limit && !field.usedColumn.isEmpty())
            personnel_field_widget::showLimit(widget, field, valueOf(field.column), valueOf(field.usedColumn));
        else
            personnel_field_widget::show(widget, field, valueOf(field.column));
    }
}

void PersonnelFieldForm::clear()
{
    for (const PersonnelField &field : std::as_const(m_fields))
        personnel_field_widget::clear(m_boxes.value(field.column), field);
}

QWidget *PersonnelFieldForm::inputBox(const QString &column) const
{
    const PersonnelField *found = field(column);
    return found ? personnel_field_widget::inputBox(m_boxes.value(column), *found) : nullptr;
}

QString PersonnelFieldForm::shownText(const QString &column) const
{
    const PersonnelField *found = field(column);
    return found ? personnel_field_widget::shownText(m_boxes.value(column), *found) : QString();
}

QString PersonnelFieldForm::leftText(const QString &column) const
{
    const QWidget *widget = box(column);
    const auto *left = widget ? widget->findChild<QLineEdit *>(QStringLiteral("left")) : nullptr;
    return left ? left->text() : QString();
}
