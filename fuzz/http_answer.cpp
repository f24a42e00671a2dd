// A member-service or card-message service answer as it comes off the connection: the whole
// bytes at once, and the same bytes in packets whose sizes the input's first byte chooses. Both
// must read the same way.
#include "FuzzSupport.h"

#include "platform/HttpResponseParser.h"

#include <algorithm>

namespace {

HttpResponseParser::State readAll(HttpResponseParser &parser, QByteArrayView bytes, qsizetype packet)
{
    for (qsizetype at = 0; at < bytes.size() && parser.state() == HttpResponseParser::State::Incomplete; at += packet)
        parser.feed(bytes.sliced(at, std::min(packet, bytes.size() - at)));
    return parser.finishAtClose();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype packet = 1 + data[0] % 64;
    const QByteArrayView answer(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));

    HttpResponseParser whole;
    const HttpResponseParser::State state = readAll(whole, answer, std::max<qsizetype>(answer.size(), 1));
    HttpResponseParser inPackets;
    FUZZ_CHECK(readAll(inPackets, answer, packet) == state);
    if (state == HttpResponseParser::State::Complete) {
        FUZZ_CHECK(whole.body() == inPackets.body());
        FUZZ_CHECK(whole.status() == inPackets.status());
        FUZZ_CHECK(whole.body().size() <= answer.size());
        FUZZ_CHECK(whole.status() >= 200 && whole.status() <= 999);
    }
    return 0;
}
