#include "platform/ToneWave.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <cmath>
#include <numbers>

namespace {

constexpr int SampleRate = 8000;

void appendLittle16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void appendLittle32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// G.711 A-law of a 16-bit sample.
quint8 aLaw(qint16 sample)
{
    int value = sample >> 3; // 13 significant bits
    quint8 sign = 0x80;
    if (value < 0) {
        sign = 0;
        value = -value - 1;
    }
    quint8 code;
    if (value < 32) {
        code = quint8(value >> 1);
    } else {
        int segment = 1;
        while (segment < 7 && value >= (32 << segment))
            ++segment;
        code = quint8((segment << 4) | ((value >> segment) & 0x0F));
    }
    return quint8((code | sign) ^ 0x55);
}

} // namespace

bool writeToneWave(const QString &path, WaveEncoding encoding, double seconds, int frequency)
{
    const bool pcm = encoding == WaveEncoding::Pcm16;
    const quint32 samples = quint32(std::lround(seconds * SampleRate));
    const quint16 bytesPerSample = pcm ? 2 : 1;
    QByteArray data;
    data.reserve(int(samples * bytesPerSample));
    for (quint32 i = 0; i < samples; ++i) {
        const auto sample = qint16(std::lround(8000 * std::sin(2 * std::numbers::pi * frequency * i / SampleRate)));
        if (pcm)
            appendLittle16(data, quint16(sample));
        else
            data.append(char(aLaw(sample)));
    }

    // RIFF header, "fmt " (18 bytes with cbSize for A-law, which also needs a "fact" chunk), data.
    const quint32 formatSize = pcm ? 16 : 18;
    const quint32 factSize = pcm ? 0 : 12;
    QByteArray out("RIFF");
    appendLittle32(out, 4 + (8 + formatSize) + factSize + 8 + quint32(data.size()));
    out.append("WAVEfmt ");
    appendLittle32(out, formatSize);
    appendLittle16(out, pcm ? 1 : 6); // WAVE_FORMAT_PCM, WAVE_FORMAT_ALAW
    appendLittle16(out, 1);           // mono
    appendLittle32(out, SampleRate);
    appendLittle32(out, SampleRate * bytesPerSample);
    appendLittle16(out, bytesPerSample);
    appendLittle16(out, bytesPerSample * 8);
    if (!pcm) {
        appendLittle16(out, 0); // cbSize
        out.append("fact");
        appendLittle32(out, 4);
        appendLittle32(out, samples);
    }
    out.append("data");
    appendLittle32(out, quint32(data.size()));
    out.append(data);

    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size() && file.flush();
}
