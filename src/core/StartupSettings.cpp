#include "core/StartupSettings.h"

#include "core/IniFile.h"

namespace {

// A port is read as text and converted; a value that is not a number, or not a port number,
// keeps the default.
int readPort(const IniFile &ini, const QString &section, const QString &key, int defaultPort)
{
    const int port = ini.readInteger(section, key, defaultPort);
    return port >= 1 && port <= 65535 ? port : defaultPort;
}

// A time-out is a whole number of seconds above 0; anything else keeps the default.
int readSeconds(const IniFile &ini, const QString &section, const QString &key, int defaultSeconds)
{
    const int seconds = ini.readInteger(section, key, defaultSeconds);
    return seconds > 0 ? seconds : defaultSeconds;
}

} // namespace

StartupSettings StartupSettings::read(const IniFile &ini)
{
    StartupSettings s;
    s.udpPort = readPort(ini, QStringLiteral("Server"), QStringLiteral("UDPPORT"), s.udpPort);
    s.tcpPort = readPort(ini, QStringLiteral("OK"), QStringLiteral("TCPPORT"), s.tcpPort);
    s.databaseName = ini.readString(QStringLiteral("Server"), QStringLiteral("SQL数据库名称"), s.databaseName);
    s.cardReaderPort = ini.readString(QStringLiteral("经理查询"), QStringLiteral("读卡器串口号"), s.cardReaderPort);
    s.feeRefundPrintCopies = ini.readInteger(QStringLiteral("经理查询"), QStringLiteral("内部费用退款单打印次数"), s.feeRefundPrintCopies);
    s.broadcastAddress = ini.readString(QStringLiteral("Server"), QStringLiteral("BroadcastAddress"), s.broadcastAddress);
    s.engine = ini.readString(QStringLiteral("Database"), QStringLiteral("Engine"), s.engine);
    s.databaseFile = ini.readString(QStringLiteral("Database"), QStringLiteral("File"), s.databaseFile);
    s.serverLanguage = ini.readString(QStringLiteral("Database"), QStringLiteral("Language"), s.serverLanguage).trimmed();
    const QString member = QStringLiteral("Member");
    s.member.cloudHost = ini.readString(member, QStringLiteral("CloudHost"), s.member.cloudHost).trimmed();
    s.member.cardMessageHost = ini.readString(member, QStringLiteral("CardMessageHost"), s.member.cardMessageHost).trimmed();
    s.member.timeoutSeconds = readSeconds(ini, member, QStringLiteral("TimeoutSeconds"), s.member.timeoutSeconds);
    s.member.cardMessageTimeoutSeconds =
        readSeconds(ini, member, QStringLiteral("CardMessageTimeoutSeconds"), s.member.cardMessageTimeoutSeconds);
    s.recordingPathMap = ini.readString(QStringLiteral("CallLog"), QStringLiteral("RecordingPathMap"), s.recordingPathMap).trimmed();
    return s;
}

StartupSettings StartupSettings::readFile(const QString &path)
{
    return read(IniFile(path));
}
