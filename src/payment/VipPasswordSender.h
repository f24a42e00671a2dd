#pragma once

#include <QString>

namespace db {
class Connection;
}

// "&P.发送密码" of a card box: sends the member the password of the payment by SMS. A card in
// one-time password mode gets a fresh six-digit code, stored scrambled with the database
// server's time of sending; a card in mode 0 is sent its permanent password and is not
// changed. The outcome is shown: "密码已经发送!" once the SMS row is queued, "密码发送失败!"
// when it could not be (a new code is then not kept), "会员没有登记手机号码!" for a card
// without a mobile number (nothing changes); a card not found does nothing.
class VipPasswordSender
{
public:
    explicit VipPasswordSender(db::Connection &connection);

    // Answers whether the SMS was queued.
    bool send(const QString &vipId);

    // A new one-time code: six decimal digits from the system's secure random source.
    static QString newCode();

    static constexpr int kMaxTextLength = 200;
    static constexpr int kMaxMobileLength = 20;

private:
    db::Connection &m_connection;
};
