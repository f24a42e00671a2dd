#pragma once

#include "support/BillsFixture.h"

// A venue database with two member cards of the type 金卡 (1001 王五 with a mobile number and a
// birthday on 10 May, 1002 张三 without either) and the branch and gift-drink tables of the
// member card view.
class MemberWindowsFixture : public BillsFixture
{
protected:
    void SetUp() override;

    // Records the messages from now on, answering every question with `reply`.
    void answer(int reply)
    {
        messages.reset();
        messages = std::make_unique<MessageRecorder>(reply);
    }

    // The member query's statement as the SMS window receives it.
    static QString memberStatement();
};
