#include "board/BoardColor.h"

#include <QHash>

namespace {

constexpr quint32 kSystemColor = 0xFF000000;

// The named colours, by lower-case name, as 32-bit values ($00BBGGRR or a system colour).
const QHash<QString, quint32> &namedColors()
{
    static const QHash<QString, quint32> names = {
        {QStringLiteral("clblack"), 0x000000},       {QStringLiteral("clmaroon"), 0x000080},
        {QStringLiteral("clgreen"), 0x008000},       {QStringLiteral("clolive"), 0x008080},
        {QStringLiteral("clnavy"), 0x800000},        {QStringLiteral("clpurple"), 0x800080},
        {QStringLiteral("clteal"), 0x808000},        {QStringLiteral("clgray"), 0x808080},
        {QStringLiteral("clsilver"), 0xC0C0C0},      {QStringLiteral("clred"), 0x0000FF},
        {QStringLiteral("cllime"), 0x00FF00},        {QStringLiteral("clyellow"), 0x00FFFF},
        {QStringLiteral("clblue"), 0xFF0000},        {QStringLiteral("clfuchsia"), 0xFF00FF},
        {QStringLiteral("claqua"), 0xFFFF00},        {QStringLiteral("clltgray"), 0xC0C0C0},
        {QStringLiteral("cldkgray"), 0x808080},      {QStringLiteral("clwhite"), 0xFFFFFF},
        {QStringLiteral("clmoneygreen"), 0xC0DCC0},  {QStringLiteral("clskyblue"), 0xF0CAA6},
        {QStringLiteral("clcream"), 0xF0FBFF},       {QStringLiteral("clmedgray"), 0xA4A0A0},
        {QStringLiteral("clscrollbar"), kSystemColor | 0},
        {QStringLiteral("clbackground"), kSystemColor | 1},
        {QStringLiteral("clactivecaption"), kSystemColor | 2},
        {QStringLiteral("clinactivecaption"), kSystemColor | 3},
        {QStringLiteral("clmenu"), kSystemColor | 4},
        {QStringLiteral("clwindow"), kSystemColor | 5},
        {QStringLiteral("clwindowframe"), kSystemColor | 6},
        {QStringLiteral("clmenutext"), kSystemColor | 7},
        {QStringLiteral("clwindowtext"), kSystemColor | 8},
        {QStringLiteral("clcaptiontext"), kSystemColor | 9},
        {QStringLiteral("clactiveborder"), kSystemColor | 10},
        {QStringLiteral("clinactiveborder"), kSystemColor | 11},
        {QStringLiteral("clappworkspace"), kSystemColor | 12},
        {QStringLiteral("clhighlight"), kSystemColor | 13},
        {QStringLiteral("clhighlighttext"), kSystemColor | 14},
        {QStringLiteral("clbtnface"), kSystemColor | 15},
        {QStringLiteral("clbtnshadow"), kSystemColor | 16},
        {QStringLiteral("clgraytext"), kSystemColor | 17},
        {QStringLiteral("clbtntext"), kSystemColor | 18},
        {QStringLiteral("clinactivecaptiontext"), kSystemColor | 19},
        {QStringLiteral("clbtnhighlight"), kSystemColor | 20},
        {QStringLiteral("cl3ddkshadow"), kSystemColor | 21},
        {QStringLiteral("cl3dlight"), kSystemColor | 22},
        {QStringLiteral("clinfotext"), kSystemColor | 23},
        {QStringLiteral("clinfobk"), kSystemColor | 24},
        {QStringLiteral("clhotlight"), kSystemColor | 26},
        {QStringLiteral("clgradientactivecaption"), kSystemColor | 27},
        {QStringLiteral("clgradientinactivecaption"), kSystemColor | 28},
        {QStringLiteral("clmenuhighlight"), kSystemColor | 29},
        {QStringLiteral("clmenubar"), kSystemColor | 30},
    };
    return names;
}

// Desktop shades of the system colours, by index, as 0xRRGGBB.
QRgb systemShade(int index)
{
    static const QRgb shades[] = {
        0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
        0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0,
        0xA0A0A0, 0x6D6D6D, 0x000000, 0x434E54, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
        0xFFFFE1, 0xB5B5B5, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,
    };
    if (index < 0 || index >= int(std::size(shades)))
        return 0x000000;
    return shades[index];
}

} // namespace

bool ColorValueFromText(const QString &text, quint32 &value)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    const auto named = namedColors().constFind(trimmed.toLower());
    if (named != namedColors().constEnd()) {
        value = *named;
        return true;
    }
    bool ok = false;
    qint64 number = 0;
    if (trimmed.startsWith(QLatin1Char('$')))
        number = trimmed.mid(1).toLongLong(&ok, 16);
    else if (trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        number = trimmed.mid(2).toLongLong(&ok, 16);
    else
        number = trimmed.toLongLong(&ok, 10);
    if (!ok || number < INT_MIN || number > UINT_MAX)
        return false;
    value = quint32(number);
    return true;
}

QColor ColorFromValue(quint32 value)
{
    if ((value & 0xFF000000) == kSystemColor)
        return QColor(systemShade(int(value & 0xFF)));
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QColor ColorFromText(const QString &text, const QColor &fallback)
{
    quint32 value = 0;
    if (!ColorValueFromText(text, value))
        return fallback;
    return ColorFromValue(value);
}
