#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

// The venue record, served by the main server as the stream "STREAM_CLIENTINFO": exactly 4211
// bytes, its texts GBK and zero-terminated inside their fixed widths (a text filling its width
// has no terminator). Kept as the raw bytes, so a short stream overwrites only its first bytes
// and the fields this console does not use travel unchanged.
class TClientInfoRec
{
public:
    static constexpr int Size = 4211;
    static constexpr int TextWidth = 601;

    // Byte offsets of the fields.
    static constexpr int VenueNameOffset = 0;
    static constexpr int SystemTitleOffset = 601;
    static constexpr int InfoText1Offset = 1202;
    static constexpr int InfoText2Offset = 1803;
    static constexpr int UnusedTextOffset = 2404;
    static constexpr int OptionsOffset = 3005;
    static constexpr int UnusedIntegerOffset = 3606;
    static constexpr int DbPasswordHexOffset = 3610;

    // The number of "1" characters the Options field is preset to before a record is read.
    static constexpr int PresetOptionsLength = 50;

    TClientInfoRec(); // all bytes zero

    static TClientInfoRec fromBytes(const QByteArray &bytes);
    QByteArray toBytes() const { return m_bytes; }

    // Copies the first min(size, 4211) bytes of `bytes` over the record; the rest stays.
    void overwrite(const QByteArray &bytes);

    // Options := 50 characters "1", zero-terminated.
    void presetOptions();

    // The venue name in its scrambled digit form (unscramble it to show it).
    QString VenueName() const { return text(VenueNameOffset); }
    QString SystemTitle() const { return text(SystemTitleOffset); }
    QString InfoText1() const { return text(InfoText1Offset); }
    QString InfoText2() const { return text(InfoText2Offset); }
    QString Options() const { return text(OptionsOffset); }
    QString DbPasswordHex() const { return text(DbPasswordHexOffset); }

    // Setters store the GBK bytes, cut at the field width without splitting a character.
    void setVenueName(const QString &value) { setText(VenueNameOffset, value); }
    void setSystemTitle(const QString &value) { setText(SystemTitleOffset, value); }
    void setInfoText1(const QString &value) { setText(InfoText1Offset, value); }
    void setInfoText2(const QString &value) { setText(InfoText2Offset, value); }
    void setOptions(const QString &value) { setText(OptionsOffset, value); }
    void setDbPasswordHex(const QString &value) { setText(DbPasswordHexOffset, value); }

    // The option byte at a 1-based position (as a Latin-1 character); a null character past
    // the end of the text.
    QChar optionAt(int position) const;

    // The GBK bytes of a text field up to its terminator (at most its width).
    QByteArray rawText(int offset) const;

    bool operator==(const TClientInfoRec &other) const { return m_bytes == other.m_bytes; }

private:
    QString text(int offset) const;
    void setText(int offset, const QString &value);

    QByteArray m_bytes;
};

// GBK bytes of `text`, at most `maxBytes` long, cut before a character that would not fit whole.
QByteArray EncodeGbkWithin(const QString &text, int maxBytes);
