#include "staff/EnterChain.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

void EnterChain::link(QWidget *from, QWidget *to)
{
    if (!from || !to)
        return;
    m_next.insert(from, to);
    from->installEventFilter(this);
    if (auto *box = qobject_cast<QComboBox *>(from); box && box->lineEdit()) {
        m_next.insert(box->lineEdit(), to);
        box->lineEdit()->installEventFilter(this);
    }
}

void EnterChain::chain(std::initializer_list<QWidget *> boxes)
{
    QWidget *previous = nullptr;
    for (QWidget *box : boxes) {
        link(previous, box);
        previous = box;
    }
}

bool EnterChain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (QWidget *next = m_next.value(watched)) {
                next->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
