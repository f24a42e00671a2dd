#pragma once

#include "core/MessageBox.h"

#include <QList>
#include <QString>

// Records every ShowMsg while it lives instead of showing a box; answers with `answer`.
class MessageRecorder
{
public:
    struct Message
    {
        QString text;
        int flags;
    };

    explicit MessageRecorder(int answer = IDOK)
        : m_scope([this, answer](const QString &text, int flags) {
            messages.append({text, flags});
            return answer;
        })
    {
    }

    QStringList texts() const
    {
        QStringList out;
        for (const Message &m : messages)
            out << m.text;
        return out;
    }

    QList<Message> messages;

private:
    MessageHandlerScope m_scope;
};
