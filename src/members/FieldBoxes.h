#pragma once

#include <QHash>
#include <QString>

class QGridLayout;
class QLineEdit;
class QWidget;

// Read-only boxes with their captions in a grid, each known by the field it shows: the master
// data groups of the member windows.
class FieldBoxes
{
public:
    explicit FieldBoxes(QWidget *group);

    // A caption and its box at a cell of caption-box pairs (`column` counts pairs).
    QLineEdit *add(const QString &field, const QString &caption, int row, int column, int columnSpan = 1);
    QLineEdit *box(const QString &field) const { return m_boxes.value(field); }
    void setText(const QString &field, const QString &text) const;
    void clear() const;
    QGridLayout *grid() const { return m_grid; }

private:
    QWidget *m_group;
    QGridLayout *m_grid;
    QHash<QString, QLineEdit *> m_boxes;
};
