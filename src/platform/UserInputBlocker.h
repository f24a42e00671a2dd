#pragma once

#include <QObject>

// While it lives, the windows of the application take no input: mouse, keyboard, wheel, touch
// and tablet events and a user's request to close a window are dropped (not deferred), so that
// nothing typed or clicked during a blocking wait acts after it. Used around a local event loop
// that waits for a service whose answer moves money: a second click must not start a second
// operation.
class UserInputBlocker : public QObject
{
public:
    UserInputBlocker();
    ~UserInputBlocker() override;
    UserInputBlocker(const UserInputBlocker &) = delete;
    UserInputBlocker &operator=(const UserInputBlocker &) = delete;

    // Whether the event is one that a blocker drops.
    static bool isUserInput(const QEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
