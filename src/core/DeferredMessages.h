#pragma once

#include "core/MessageBox.h"

#include <QStringList>

// Holds back the plain messages (OK only) shown while it is active, so that work that must open
// no window (a save inside its transaction) can show them once it has ended; messages that ask
// something still go through at once.
class DeferredMessages
{
public:
    DeferredMessages();
    ~DeferredMessages();
    DeferredMessages(const DeferredMessages &) = delete;
    DeferredMessages &operator=(const DeferredMessages &) = delete;

    // Stops holding back and answers the texts held back, oldest first.
    QStringList release();

private:
    MessageHandler m_previous;
    bool m_active = true;
    QStringList m_held;
};
