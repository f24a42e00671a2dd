// A member cloud service reply body, read as every command reads it: the status ("EC"/"EM"),
// the balances of 61102, the password of 61109 and the card record of 61110.
#include "FuzzSupport.h"

#include "membercards/VipCardRecord.h"
#include "membercards/VipCloudJson.h"
#include "platform/HttpPost.h"

#include <cfloat>
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    HttpReply http;
    http.outcome = HttpReply::Outcome::Answered;
    http.status = 200;
    http.body = fuzzBytes(data, size);
    http.requestSent = true;
    const VipCloudReply reply = ReadVipCloudReply(http);
    FUZZ_CHECK(reply.succeeded() == (reply.kind == VipCloudReply::Kind::Success));

    // The balances are taken only when every one is an amount a card can hold, so that their
    // conversions are defined.
    const QStringList balanceKeys{QStringLiteral("YE"), QStringLiteral("BJ"), QStringLiteral("ZS"), QStringLiteral("KZXG"),
                                  QStringLiteral("KZBGQ")};
    if (reply.hasNumbers(balanceKeys)) {
        for (const QString &key : balanceKeys) {
            const double amount = reply.number(key);
            FUZZ_CHECK(std::isfinite(amount) && std::fabs(amount) <= kVipCloudLargestNumber);
            (void)float(amount);
        }
    }
    (void)reply.text(QStringLiteral("PW"));
    (void)reply.text(QStringLiteral("EM"));

    TVipCardInfoRec info;
    (void)ReadVipCardRecord(reply.values, info);
    return 0;
}
