#include "controls/DialogLayout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QPushButton *dialogButton(const QString &caption, const char *objectName, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(objectName));
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton *button : buttons)
        row->addWidget(button);
    return row;
}

void layOutTreePicker(QDialog *dialog, QWidget *tree, QLayout *list, int listStretch, QHBoxLayout *buttons)
{
    auto *body = new QHBoxLayout;
    body->addWidget(tree, 1);
    body->addLayout(list, listStretch);
    auto *layout = new QVBoxLayout(dialog);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
}
