#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Enter in one box moves the focus on to the next box of a chain (the way a form is filled in
// at the keyboard). An editable list box is watched through its text box as well.
class EnterChain : public QObject
{
public:
    explicit EnterChain(QObject *parent) : QObject(parent) {}

    // Enter in `from` focuses `to`; null boxes are ignored.
    void link(QWidget *from, QWidget *to);
    // Links each box of `boxes` to the one after it.
    void chain(std::initializer_list<QWidget *> boxes);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHash<QObject *, QPointer<QWidget>> m_next;
};
