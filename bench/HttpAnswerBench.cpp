// Reading a member-service answer as it arrives: a 4 MB chunked answer (8 KB chunks) fed to
// the parser in packets of 1 460 bytes, the payload of one Ethernet frame.
#include "platform/HttpResponseParser.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray chunkedAnswer(qsizetype bodySize, qsizetype chunkSize)
{
    QByteArray answer = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (qsizetype sent = 0; sent < bodySize; sent += chunkSize) {
        const qsizetype size = std::min(chunkSize, bodySize - sent);
        answer += QByteArray::number(size, 16) + "\r\n" + QByteArray(size, 'x') + "\r\n";
    }
    return answer + "0\r\n\r\n";
}

void BM_HttpChunkedAnswer(benchmark::State &state)
{
    const QByteArray answer = chunkedAnswer(4 * 1024 * 1024, 8192);
    constexpr qsizetype packet = 1460;
    for (auto _ : state) {
        HttpResponseParser parser;
        for (qsizetype at = 0; at < answer.size(); at += packet)
            parser.feed(QByteArrayView(answer).sliced(at, std::min(packet, answer.size() - at)));
        if (parser.state() != HttpResponseParser::State::Complete)
            state.SkipWithError("the answer did not complete");
        benchmark::DoNotOptimize(parser.body().size());
    }
}
BENCHMARK(BM_HttpChunkedAnswer)->Unit(benchmark::kMillisecond);

} // namespace
