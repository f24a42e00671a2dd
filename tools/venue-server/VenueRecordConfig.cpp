/*
 * Turns a JSON file and a folder of images into what the venue server hands out. The JSON values
 * are laid over the fields' current ones, toRecord() packs the fields into a TClientInfoRec with
 * the name scrambled and the login encrypted, and the logo files are read into byte arrays keyed
 * by stream name. No state is kept beyond the fields themselves.
 */
#include "venue-server/VenueRecordConfig.h"

#include "core/AesText.h"
#include "core/GbkText.h"
#include "core/MainServerProtocol.h"
#include "core/TextScrambler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The scrambled form takes 39 digits plus three per byte; the venue-name field holds 601 bytes.
constexpr int kMaxVenueNameBytes = (TClientInfoRec::TextWidth - 39) / 3;

} // namespace

bool VenueRecordFields::readJsonFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Valid JSON with an array at the top level fails here too; no field has been changed by then.
    if (!document.isObject()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, parseError.errorString());
        return false;
    }
    const QJsonObject object = document.object();
    // A missing key leaves its field alone. Going through QVariant also accepts a number where
    // text is expected, so 12 is read as "12".
    const auto readText = [&object](const char *key, QString &field) {
        if (object.contains(QLatin1String(key)))
            field = object.value(QLatin1String(key)).toVariant().toString();
    };
    readText("venueName", venueName);
    readText("systemTitle", systemTitle);
    readText("infoText1", infoText1);
    readText("infoText2", infoText2);
    readText("options", options);
    readText("dbUser", dbUser);
    readText("dbPassword", dbPassword);
    if (object.contains(QLatin1String("cardReaderKind")))
        cardReaderKind = object.value(QLatin1String("cardReaderKind")).toVariant().toInt();
    return true;
}

QString VenueRecordFields::credentials() const
{
    return dbUser.isEmpty() ? dbPassword : dbPassword + QChar(13) + dbUser;
}

TClientInfoRec VenueRecordFields::toRecord() const
{
    TClientInfoRec record;
    // The name is cut while still GBK bytes, because scrambling lengthens it: with a field of 601
    // bytes the limit is (601 - 39) / 3 = 187 bytes, which scramble to 600.
    record.setVenueName(ScrambleText(fromGbk(EncodeGbkWithin(venueName, kMaxVenueNameBytes))));
    record.setSystemTitle(systemTitle);
    record.setInfoText1(infoText1);
    record.setInfoText2(infoText2);

    QString optionText = options.isEmpty() ? QString(TClientInfoRec::PresetOptionsLength, u'1') : options;
    if (cardReaderKind >= 0) {
        // Option 41 sits at index 40, so a shorter text is first filled up with "1". Options "01"
        // with kind 0 become "01", 38 times "1" and a final "0".
        if (optionText.size() < 41)
            optionText = optionText.leftJustified(41, u'1');
        optionText[40] = QChar(u'0' + (cardReaderKind % 10));
    }
    record.setOptions(optionText);

    record.setDbPasswordHex(AesEncryptHexText(toGbk(credentials()), QString::fromLatin1(MainServerProtocol::kCredentialKey)));
    return record;
}

QHash<QString, QByteArray> ReadLogoFiles(const QString &dir)
{
    static const char *const names[] = {
        MainServerProtocol::kStreamCompanyBigLogo,
        MainServerProtocol::kStreamCompanySmallLogo,
        MainServerProtocol::kStreamCompanyLoginImage,
        MainServerProtocol::kStreamUserLogo,
    };
    QHash<QString, QByteArray> logos;
    // QDir takes an empty path as the working directory, which would otherwise be searched for
    // logos.
    if (dir.isEmpty())
        return logos;
    const QFileInfoList files = QDir(dir).entryInfoList(QDir::Files, QDir::Name);
    for (const char *name : names) {
        const QString stream = QString::fromLatin1(name);
        // The files are sorted by name and the first match ends the search, so a ".bmp" is taken
        // before a ".png" of the same base name. If that file can't be opened, the stream is left
        // out of the result.
        for (const QFileInfo &info : files) {
            if (info.completeBaseName() != stream && info.fileName() != stream)
                continue;
            QFile file(info.absoluteFilePath());
            if (file.open(QIODevice::ReadOnly))
                logos.insert(stream, file.readAll());
            break;
        }
    }
    return logos;
}
