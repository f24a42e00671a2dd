#include "db/TsqlCollation.h"

namespace db {

namespace {

char32_t fold(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    return QChar::toCaseFolded(c);
}

char16_t fold16(char16_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    return QChar::toCaseFolded(c);
}

// Next code point of UTF-8 text; malformed bytes stand for themselves.
char32_t nextCodePoint(const unsigned char *&p, const unsigned char *end)
{
    const unsigned char lead = *p++;
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        return lead;
    }
    if (end - p < extra)
        return lead;
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return lead;
    }
    for (int i = 0; i < extra; ++i)
        c = (c << 6) | (*p++ & 0x3F);
    return c;
}

int withoutTrailingBlanks(const char *text, int length)
{
    while (length > 0 && text[length - 1] == ' ')
        --length;
    return length;
}

} // namespace

int TsqlCollation::compareUtf8(const char *a, int aLength, const char *b, int bLength)
{
    aLength = withoutTrailingBlanks(a, aLength);
    bLength = withoutTrailingBlanks(b, bLength);
    auto p = reinterpret_cast<const unsigned char *>(a);
    auto q = reinterpret_cast<const unsigned char *>(b);
    const auto pEnd = p + aLength;
    const auto qEnd = q + bLength;
    while (p < pEnd && q < qEnd) {
        if (*p < 0x80 && *q < 0x80) {
            const char32_t x = fold(*p++);
            const char32_t y = fold(*q++);
            if (x != y)
                return x < y ? -1 : 1;
            continue;
        }
        const char32_t x = fold(nextCodePoint(p, pEnd));
        const char32_t y = fold(nextCodePoint(q, qEnd));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (p < pEnd)
        return 1;
    if (q < qEnd)
        return -1;
    return 0;
}

int TsqlCollation::compare(QStringView a, QStringView b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    return compareUtf8(x.constData(), int(x.size()), y.constData(), int(y.size()));
}

qsizetype TsqlCollation::indexOf(QStringView haystack, QStringView needle, qsizetype from)
{
    if (needle.isEmpty() || from < 0)
        return -1;
    const qsizetype last = haystack.size() - needle.size();
    for (qsizetype i = from; i <= last; ++i) {
        qsizetype k = 0;
        while (k < needle.size() && fold16(haystack[i + k].unicode()) == fold16(needle[k].unicode()))
            ++k;
        if (k == needle.size())
            return i;
    }
    return -1;
}

QString TsqlCollation::replace(QStringView text, QStringView needle, QStringView replacement)
{
    if (needle.isEmpty())
        return text.toString();
    QString out;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype hit = indexOf(text, needle, pos);
        if (hit < 0)
            break;
        out += text.mid(pos, hit - pos);
        out += replacement;
        pos = hit + needle.size();
    }
    out += text.mid(pos);
    return out;
}

} // namespace db
