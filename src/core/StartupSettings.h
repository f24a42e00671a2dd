#pragma once

#include <QString>

class IniFile;

// Where the member cloud service and the card-message service answer ("host" or "host:port",
// section "Member") and how long one request may wait for its answer.
struct MemberServiceSettings
{
    QString cloudHost;
    QString cardMessageHost;
    int timeoutSeconds = 15;
    int cardMessageTimeoutSeconds = 5;
};

// The settings read from "sysconf.ini" beside the program, with their defaults.
struct StartupSettings
{
    int udpPort = 23456;
    int tcpPort = 34567;
    QString databaseName = QStringLiteral("Oksys");
    QString cardReaderPort = QStringLiteral("1");
    int feeRefundPrintCopies = 1;
    // Where the discovery datagram goes; tests and the demo set a loopback address.
    QString broadcastAddress = QStringLiteral("255.255.255.255");
    // "SQLServer" (default) or "SQLite": which engine the connection opens.
    QString engine = QStringLiteral("SQLServer");
    // The embedded database file, relative to the program folder unless absolute.
    QString databaseFile;
    // The embedded engine's server language ("us_english", the default, or "简体中文"): the
    // names DATENAME gives and the first day of DATEPART's week. On SQL Server the login's
    // default language decides instead.
    QString serverLanguage;
    MemberServiceSettings member;
    // Section "CallLog": where the caller-ID station's recordings are found here, as
    // "prefix=folder" pairs separated by ";" (platform/RecordingPathMap.h).
    QString recordingPathMap;

    bool useEmbeddedEngine() const { return engine.compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0; }

    static StartupSettings read(const IniFile &ini);
    static StartupSettings readFile(const QString &path);
};
