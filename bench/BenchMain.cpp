// Entry point of manager-bench: the console's start-up (offscreen), then Google Benchmark.
#include "core/MessageBox.h"
#include "platform/LocalTimeZone.h"

#include <QApplication>
#include <cstdio>
#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    pinLocalTimeZone(); // as the console does
    QApplication app(argc, argv);
    // A message a window shows (a query that failed) is printed and answered at once: a
    // benchmark reports the failure instead of waiting for a click nobody makes.
    const MessageHandlerScope messages([](const QString &text, int) {
        fprintf(stderr, "message: %s\n", qPrintable(text));
        return int(IDOK);
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
