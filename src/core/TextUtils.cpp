#include "core/TextUtils.h"

#include "core/PinyinTable.h"

#include <QHash>
#include <QStringDecoder>

namespace {

// Unicode character -> initial of every GB2312 Chinese character, built once from the table by
// decoding each code position as GBK. Looking characters up one by one keeps a character that
// encodes to a single high byte (the euro sign, DEL) from pairing with its neighbour.
const QHash<char16_t, char> &initialsByCharacter()
{
    static const QHash<char16_t, char> map = [] {
        QHash<char16_t, char> result;
        result.reserve(pinyin_table::kRowCount * pinyin_table::kRowLength);
        QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
        for (int lead = pinyin_table::kFirstLead; lead <= pinyin_table::kLastLead; ++lead) {
            for (int trail = pinyin_table::kFirstTrail; trail <= pinyin_table::kLastTrail; ++trail) {
                const char initial = pinyin_table::initialAt(static_cast<unsigned char>(lead),
                                                             static_cast<unsigned char>(trail));
                if (initial == ' ')
                    continue;
                const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                const QString decoded = decoder.decode(QByteArrayView(bytes, 2));
                if (decoded.size() == 1)
                    result.insert(decoded.at(0).unicode(), initial);
            }
        }
        return result;
    }();
    return map;
}

} // namespace

TSplitArray SplitString(const QString &text, QChar delimiter)
{
    // QString::split keeps empty parts by default, and the text after the last delimiter is
    // always the last part; only the empty text differs (split gives one empty part).
    if (text.isEmpty())
        return {};
    return text.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

void SplitString(const QString &text, QChar delimiter, TSplitArray &parts)
{
    parts = SplitString(text, delimiter);
}

QString GetPinyinInitials(const QString &text)
{
    const QHash<char16_t, char> &map = initialsByCharacter();
    QString initials;
    for (const QChar c : text) {
        const auto it = map.constFind(c.unicode());
        if (it != map.constEnd())
            initials += QLatin1Char(*it);
    }
    return initials;
}

QString LeftText(const QString &text, int count)
{
    if (count <= 0)
        return {};
    return text.left(count);
}

QString RightText(const QString &text, int count)
{
    if (count <= 0)
        return {};
    return text.right(count);
}

QString ReplaceFirst(const QString &text, const QString &oldPart, const QString &newPart)
{
    if (oldPart.isEmpty())
        return text;
    const qsizetype position = text.indexOf(oldPart, 0, Qt::CaseSensitive);
    if (position < 0)
        return text;
    QString result = text;
    result.replace(position, oldPart.size(), newPart);
    return result;
}
