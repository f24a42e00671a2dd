#include "members/FieldBoxes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

FieldBoxes::FieldBoxes(QWidget *group)
    : m_group(group)
    , m_grid(new QGridLayout(group))
{
}

QLineEdit *FieldBoxes::add(const QString &field, const QString &caption, int row, int column, int columnSpan)
{
    auto *box = new QLineEdit(m_group);
    box->setObjectName(field);
    box->setReadOnly(true);
    m_grid->addWidget(new QLabel(caption, m_group), row, column * 2);
    m_grid->addWidget(box, row, column * 2 + 1, 1, columnSpan * 2 - 1);
    m_boxes.insert(field, box);
    return box;
}

void FieldBoxes::setText(const QString &field, const QString &text) const
{
    if (QLineEdit *target = m_boxes.value(field))
        target->setText(text);
}

void FieldBoxes::clear() const
{
    for (QLineEdit *target : m_boxes)
        target->clear();
}
