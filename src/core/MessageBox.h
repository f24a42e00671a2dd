#pragma once

#include <QString>
#include <functional>

// Answer codes of the system's message box, as the Windows message box numbers them.
enum MessageAnswer {
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
};

// Flags of ShowMsg: 0 information with OK, 4 question with Yes and No.
enum MessageFlags {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNO = 0x4,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
};

// Shows `text` in the application's modal message box with the caption "系统提示" and answers
// the button pressed. Tests redirect it with MessageHandlerScope so that nothing blocks.
int ShowMsg(const QString &text, int flags = 0);

using MessageHandler = std::function<int(const QString &text, int flags)>;

// Routes every ShowMsg to `handler` while it lives (restoring the previous one afterwards).
class MessageHandlerScope
{
public:
    explicit MessageHandlerScope(MessageHandler handler);
    ~MessageHandlerScope();
    MessageHandlerScope(const MessageHandlerScope &) = delete;
    MessageHandlerScope &operator=(const MessageHandlerScope &) = delete;

private:
    MessageHandler m_previous;
};

// Sets the screen cursor to the hourglass while busy, else back to the default.
void SetBusyCursor(bool busy);
