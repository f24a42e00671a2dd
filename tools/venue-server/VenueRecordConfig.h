#pragma once

#include "core/ClientInfoRec.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// The values the venue server fills the venue record from: the venue's texts, the option
// characters, the card-reader kind and the database login, which goes into the record
// encrypted as the console expects it.
struct VenueRecordFields
{
    QString venueName;
    QString systemTitle;
    QString infoText1;
    QString infoText2;
    QString options; // empty: 50 characters "1"
    int cardReaderKind = -1; // 0 swipe reader, 1 M1 reader (option 41); -1 leaves the options as they are
    QString dbUser; // empty: the console logs in as "sa"
    QString dbPassword;

    // Reads a JSON object with the keys "venueName", "systemTitle", "infoText1", "infoText2",
    // "options", "cardReaderKind", "dbUser" and "dbPassword" (each optional) over the fields.
    bool readJsonFile(const QString &path, QString *error = nullptr);

    // The credential text: the password, and when a user is given a carriage return and the user.
    QString credentials() const;
    // The record: the venue name scrambled, the credential encrypted under the record's key text.
    TClientInfoRec toRecord() const;
};

// The logo streams found in `dir`: a file whose base name is a stream name
// ("STREAM_COMPANY_SMALLLOGO.png") is served as that stream.
QHash<QString, QByteArray> ReadLogoFiles(const QString &dir);
