#pragma once

#include <QHash>
#include <QString>

// A read-only ini file: sections and keys matched without regard to case, the file read as
// UTF-8 when it is valid UTF-8 and as GBK otherwise (the settings files of the venue's
// stations are written in the Chinese code page).
class IniFile
{
public:
    IniFile() = default;
    explicit IniFile(const QString &path);

    static IniFile fromBytes(const QByteArray &bytes);

    bool exists() const { return m_exists; }
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // The value as a whole number; a missing or non-numeric value answers the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;

private:
    void parse(const QByteArray &bytes);

    QHash<QString, QString> m_values; // "section\nkey" folded to lower case -> value
    bool m_exists = false;
};
