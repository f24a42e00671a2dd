// member-cloud: plays the member cloud service and the card-message service on a loopback
// address for the console, over cards seeded from a JSON file (see README.md).
#include "member-cloud/MemberCloudServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

int fail(const QString &text)
{
    std::fprintf(stderr, "member-cloud: %s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("member-cloud"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plays the member cloud service and the card-message service for the console."));
    parser.addHelpOption();
    const QCommandLineOption bindOption(QStringLiteral("bind"), QStringLiteral("Address to bind (default 127.0.0.3)."), QStringLiteral("address"), QStringLiteral("127.0.0.3"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("TCP port (default 18080; 0 picks a free one)."), QStringLiteral("port"), QStringLiteral("18080"));
    const QCommandLineOption storeOption(QStringLiteral("store"), QStringLiteral("JSON file with the cards."), QStringLiteral("file"));
    const QCommandLineOption faultOption(QStringLiteral("fault"), QStringLiteral("A scripted fault, <command>=<fault> (repeatable; see README.md)."), QStringLiteral("fault"));
    const QCommandLineOption logOption(QStringLiteral("log"), QStringLiteral("Log file (default: standard output)."), QStringLiteral("file"), QStringLiteral("-"));
    parser.addOptions({bindOption, portOption, storeOption, faultOption, logOption});
    parser.process(app);

    MemberCloudOptions options;
    options.bindAddress = QHostAddress(parser.value(bindOption));
    bool portOk = false;
    options.port = parser.value(portOption).toUShort(&portOk);
    if (options.bindAddress.isNull() || !portOk)
        return fail(QStringLiteral("invalid --bind or --port"));

    MemberCloudServer server;
    QString error;
    if (parser.isSet(storeOption) && !server.store().loadFile(parser.value(storeOption), &error))
        return fail(error);
    for (const QString &fault : parser.values(faultOption)) {
        if (!server.faults().setFromText(fault, &error))
            return fail(error);
    }
    if (!server.log().setOutput(parser.value(logOption)))
        return fail(QStringLiteral("cannot open the log %1").arg(parser.value(logOption)));
    if (!server.start(options))
        return fail(server.errorString());
    std::fprintf(stderr, "member-cloud: listening on %s\n", qPrintable(server.hostAndPort()));
    return app.exec();
}
