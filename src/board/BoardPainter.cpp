#include "board/BoardPainter.h"

#include "core/DrawCellText.h"
#include "board/BoardColor.h"
#include "board/BoardContent.h"
#include "board/BoardLook.h"
#include "board/RoomState.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <climits>
#include <cmath>

namespace {

const TBoardLook &defaultLook()
{
    static const TBoardLook look;
    return look;
}

// The rectangle from (left, top) to (right, bottom), right and bottom edges excluded.
QRect edges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

// x rounded to the nearest whole number, halves to the even neighbour.
int roundHalfEven(double x)
{
    return int(std::nearbyint(x));
}

int wholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

enum { kAlignLeft = 0, kAlignCentre = 2 };

// The room position C keeps on each side from the other texts of its line.
constexpr int kTextGap = 4;

} // namespace

TLookColor TLookColor::fromText(const QString &text, const QString &defaultText)
{
    TLookColor result;
    if (!ColorValueFromText(text, result.value) && !ColorValueFromText(defaultText, result.value))
        result.value = 0;
    result.color = ColorFromValue(result.value);
    return result;
}

QFont TBoardPainter::lookFont(const QString &name, int pointSize, int defaultPointSize, bool bold)
{
    QFont font;
    QStringList families;
    if (!name.trimmed().isEmpty())
        families << name.trimmed();
    families << QStringLiteral("SimSun") << QStringLiteral("Noto Serif CJK SC") << QStringLiteral("Noto Sans CJK SC")
             << QStringLiteral("WenQuanYi Micro Hei");
    font.setFamilies(families);
    font.setPointSize(pointSize > 0 ? pointSize : defaultPointSize);
    font.setBold(bold);
    return font;
}

TBoardPainter::TBoardPainter(const TBoardLook &look)
    : m_look(look)
{
    const TBoardLook &d = defaultLook();
    auto back = [](const QString &text, const QString &fallback) { return TLookColor::fromText(text, fallback); };
    auto font = [](const QString &text, const QString &fallback) { return TLookColor::fromText(text, fallback).color; };

    m_backNull = back(look.MFS_BackColor_NullRoom, d.MFS_BackColor_NullRoom);
    m_backLead = back(look.MFS_BackColor_LeadRoom, d.MFS_BackColor_LeadRoom);
    m_backReserve = back(look.MFS_BackColor_ReserveRoom, d.MFS_BackColor_ReserveRoom);
    m_backOpened = back(look.MFS_BackColor_OpenedRoom, d.MFS_BackColor_OpenedRoom);
    m_backSettle = back(look.MFS_BackColor_SettleRoom, d.MFS_BackColor_SettleRoom);
    m_backClear = back(look.MFS_BackColor_ClearRoom, d.MFS_BackColor_ClearRoom);
    m_backLock = back(look.MFS_BackColor_LockRoom, d.MFS_BackColor_LockRoom);
    m_backBad = back(look.MFS_BackColor_BadRoom, d.MFS_BackColor_BadRoom);

    m_fontNull = font(look.MFS_FontColor_NullRoom, d.MFS_FontColor_NullRoom);
    m_fontLead = font(look.MFS_FontColor_LeadRoom, d.MFS_FontColor_LeadRoom);
    m_fontClear = font(look.MFS_FontColor_ClearRoom, d.MFS_FontColor_ClearRoom);
    m_fontLock = font(look.MFS_FontColor_LockRoom, d.MFS_FontColor_LockRoom);
    m_fontBad = font(look.MFS_FontColor_BadRoom, d.MFS_FontColor_BadRoom);
    m_fontReserve = font(look.MFS_FontColor_ReserveRoom, d.MFS_FontColor_ReserveRoom);
    m_fontSettle = font(look.MFS_FontColor_SettleRoom, d.MFS_FontColor_SettleRoom);
    m_fontPreSettle = font(look.MFS_FontColor_PreSettleRoom, d.MFS_FontColor_PreSettleRoom);
    m_timesGroup = font(look.MFS_TimesFontColor_Group, d.MFS_TimesFontColor_Group);
    m_timesReserve = font(look.MFS_TimesFontColor_Reserve, d.MFS_TimesFontColor_Reserve);
    m_timesNotReserve = font(look.MFS_TimesFontColor_NotReserve, d.MFS_TimesFontColor_NotReserve);
    m_moneyHigher = font(look.MFS_MoneyFontColor_HigherOfLowLimit, d.MFS_MoneyFontColor_HigherOfLowLimit);
    m_moneyLower = font(look.MFS_MoneyFontColor_LowerOfLowLimit, d.MFS_MoneyFontColor_LowerOfLowLimit);
    m_moneyNoSettle = font(look.MFS_MoneyFontColor_WithNoSettle, d.MFS_MoneyFontColor_WithNoSettle);
    m_roomNoNoFood = font(look.MFS_In_RoomNoColor_NoFood, d.MFS_In_RoomNoColor_NoFood);

    m_roomNoFont = cellFont(lookFont(look.MFS_RoomNoFontName, look.MFS_RoomNoFontSize, d.MFS_RoomNoFontSize, true));
    m_roomTypeFont = cellFont(lookFont(look.MFS_RoomTypeFontName, look.MFS_RoomTypeFontSize, d.MFS_RoomTypeFontSize, false));
    m_openTimesFont = cellFont(lookFont(look.MFS_OpenTimesFontName, look.MFS_OpenTimesFontSize, d.MFS_OpenTimesFontSize, true));
    m_manCountFont = cellFont(lookFont(look.MFS_ManCountFontName, look.MFS_ManCountFontSize, d.MFS_ManCountFontSize, false));
    m_aFont = cellFont(lookFont(look.MFS_AFontName, look.MFS_AFontSize, d.MFS_AFontSize, false));
    m_bFont = cellFont(lookFont(look.MFS_BFontName, look.MFS_BFontSize, d.MFS_BFontSize, false));
    m_cFont = cellFont(lookFont(look.MFS_CFontName, look.MFS_CFontSize, d.MFS_CFontSize, false));
    m_cTextHeight = QFontMetrics(m_cFont.font).height();
}

TLookColor TBoardPainter::backgroundOf(const TRoomState &room) const
{
    static const TLookColor white{0xFFFFFF, QColor(Qt::white)};
    if (!room.hasBill()) {
        if (room.IsBad)
            return m_backBad;
        switch (room.RoomFlag) {
        case 0:
        case 2:
        case 3:
            return m_backNull;
        case 1:
            return m_backLead;
        case 4:
            return m_backClear;
        case 6:
            return m_backLock;
        default:
            return white;
        }
    }
    if (room.BillState == QLatin1String("R"))
        return room.RoomFlag == 1 ? m_backLead : m_backReserve;
    if (room.BillState == QLatin1String("I"))
        return m_backOpened;
    if (room.BillState == QLatin1String("S"))
        return m_backSettle;
    if (room.BillState == QLatin1String("L"))
        return m_backClear;
    return white;
}

void TBoardPainter::fillGradient(QPainter &painter, const QRect &cell, quint32 startValue) const
{
    // The background's 32-bit value is taken as an ARGB colour as it stands (so its alpha is
    // usually 0 and its red and blue bytes trade places) and blended row by row, channel by
    // channel, into opaque white, then laid over what is drawn.
    const double a0 = (startValue >> 24) & 0xFF, r0 = (startValue >> 16) & 0xFF;
    const double g0 = (startValue >> 8) & 0xFF, b0 = startValue & 0xFF;
    const int height = cell.height();
    for (int y = 0; y < height; ++y) {
        const double t = (y + 0.5) / height;
        const QColor color(int(r0 + (255 - r0) * t + 0.5), int(g0 + (255 - g0) * t + 0.5),
                           int(b0 + (255 - b0) * t + 0.5), int(a0 + (255 - a0) * t + 0.5));
        painter.fillRect(QRect(cell.left(), cell.top() + y, cell.width(), 1), color);
    }
}

TBoardPainter::CellFont TBoardPainter::cellFont(const QFont &font)
{
    // The cell's bands are measured for the Windows CJK faces the looks name: at a font of
    // n pixels their ideographs are about 11/12 n high and start at the top of the line. A
    // stand-in face with taller ideographs would run into the next band, and one with a taller
    // ascent would sit lower and lose its lower part to the band's bottom edge: the stand-in
    // is made as small as needed for its ideographs to take the same height (never below 3/4
    // of the size asked for), and its text is raised so that they start at the band's top.
    const QString ideograph = QStringLiteral("国");
    const int size = QFontInfo(font).pixelSize();
    const int target = qMax(1, (size * 11 + 6) / 12);
    QFont fitted = font;
    QRect ink = QFontMetrics(fitted).tightBoundingRect(ideograph);
    for (int px = size - 1; ink.height() > target && px >= (size * 3 + 3) / 4; --px) {
        fitted = font;
        fitted.setPixelSize(px);
        ink = QFontMetrics(fitted).tightBoundingRect(ideograph);
    }
    const int raise = ink.isEmpty() ? 0 : qMax(0, QFontMetrics(fitted).ascent() + ink.top());
    return {fitted, raise};
}

QString TBoardPainter::fitted(const CellFont &font, const QRect &rect, int align, const QString &text, int keepClear)
{
    // DrawCellText keeps 2 pixels at the left, and at the right as well when centring.
    const int room = rect.width() - 2 - (align == kAlignCentre ? 2 : 0) - keepClear;
    const QFontMetrics metrics(font.font);
    if (metrics.horizontalAdvance(text) <= room)
        return text;
    return room > 0 ? metrics.elidedText(text, Qt::ElideRight, room) : QString();
}

QRect TBoardPainter::inkRect(const CellFont &font, const QRect &rect, int align, const QString &text)
{
    // Where DrawCellText puts the text in `rect` (2 pixels in from the left, and from the
    // right when centred), cut to the rectangle as the drawing is.
    if (text.isEmpty() || rect.isEmpty())
        return QRect();
    QRect area = rect.adjusted(2, 0, align == kAlignCentre ? -2 : 0, 0);
    const QFontMetrics metrics(font.font);
    const int width = metrics.horizontalAdvance(text);
    const int left = align == kAlignCentre ? area.left() + (area.width() - width) / 2 : area.left();
    const QRect glyphs = metrics.tightBoundingRect(text);
    const int baseline = rect.top() - font.raise + metrics.ascent();
    return QRect(left, baseline + glyphs.top(), width, glyphs.height()) & area;
}

void TBoardPainter::drawText(QPainter &painter, const CellFont &font, const QColor &color, const QRect &rect,
                             int align, const QString &text) const
{
    if (text.isEmpty() || rect.isEmpty())
        return;
    painter.setFont(font.font);
    painter.setPen(color);
    if (font.raise == 0) {
        DrawCellText(painter, rect, align, text);
        return;
    }
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    DrawCellText(painter, rect.adjusted(0, -font.raise, 0, 0), align, text);
    painter.restore();
}

void TBoardPainter::drawIcon(QPainter &painter, const QImage &image, int left, int top) const
{
    if (!image.isNull())
        painter.drawImage(QPoint(left, top), image);
}

QRect TBoardPainter::placeClear(const QRect &rect, const QString &text, const QRect &cell, const QList<int> &lineTops,
                                const QList<QRect> &inks) const
{
    auto clear = [&](const QRect &candidate) {
        const QRect ink = inkRect(m_cFont, candidate, kAlignLeft, text);
        if (ink.isEmpty() || ink.width() < QFontMetrics(m_cFont.font).horizontalAdvance(text) || ink.bottom() > cell.bottom())
            return false;
        for (const QRect &other : inks) {
            if (ink.intersects(other.adjusted(-kTextGap, 0, kTextGap, 0)))
                return false;
        }
        return true;
    };
    if (clear(rect))
        return rect;
    QList<int> lefts = {rect.left(), cell.left()};
    for (const QRect &other : inks)
        lefts << other.right() + 1 + kTextGap - 2; // DrawCellText starts 2 pixels in
    QRect best = rect;
    int bestCost = INT_MAX;
    for (int top : lineTops) {
        for (int left : lefts) {
            // A move along the line is cheaper than a move to another line.
            const int cost = qAbs(left - rect.left()) + 4 * qAbs(top - rect.top());
            if (cost >= bestCost)
                continue;
            const QRect candidate(left, top, cell.right() + 1 - left, rect.height());
            if (clear(candidate)) {
                best = candidate;
                bestCost = cost;
            }
        }
    }
    return best;
}

void TBoardPainter::paintCell(QPainter &painter, const QRect &cell, const TRoomState *room, bool selected) const
{
    painter.save();
    painter.setClipRect(cell);
    if (!room) {
        painter.fillRect(cell, QColor(kEmptyCellColor));
        painter.restore();
        return;
    }
    const TBoardLook &look = m_look;
    const int L = cell.left(), T = cell.top();
    const int R = L + cell.width(), B = T + cell.height();
    const int W = R - L;
    const int half = L + roundHalfEven(W / 2.0);

    // Background and border.
    painter.fillRect(cell, Qt::white);
    const TLookColor background = backgroundOf(*room);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(background.color);
    int inset = 1;
    if (selected) {
        inset = qMax(0, int(look.MFS_Selected_PenWidth));
        painter.setPen(QPen(Qt::black, qMax(1, inset)));
    } else {
        painter.setPen(QPen(QColor(202, 202, 202), 1));
    }
    const double penWidth = painter.pen().widthF();
    const QRectF border(L + inset + penWidth / 2, T + inset + penWidth / 2, (R - inset) - (L + inset) - penWidth,
                        (B - inset) - (T + inset) - penWidth);
    if (border.width() > 0 && border.height() > 0)
        painter.drawRoundedRect(border, 6, 6);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);

    const int gradient = selected ? look.MFS_JianBianSe_Selected : look.MFS_JianBianSe_NotSelected;
    if (background.value != m_backNull.value && gradient != 0)
        fillGradient(painter, cell, background.value);

    // Every text drawn in the cell, as the pixels it covers: position C is kept off them.
    QList<QRect> inks;
    auto put = [&](const CellFont &font, const QColor &color, const QRect &rect, int align, const QString &whole) {
        const QString text = fitted(font, rect, align, whole);
        drawText(painter, font, color, rect, align, text);
        const QRect ink = inkRect(font, rect, align, text);
        if (!ink.isEmpty())
            inks << ink;
    };

    // Text colour of the room number and type.
    QColor text(Qt::black);
    const QString &state = room->BillState;
    if (!room->hasBill()) {
        if (room->IsBad) {
            text = m_fontBad;
        } else {
            switch (room->RoomFlag) {
            case 0:
            case 2:
            case 3:
                text = m_fontNull;
                break;
            case 1:
                text = m_fontLead;
                break;
            case 4:
                text = m_fontClear;
                break;
            case 6:
                text = m_fontLock;
                break;
            default:
                break;
            }
        }
    } else if (state == QLatin1String("R")) {
        text = m_fontReserve;
    } else if (state == QLatin1String("I") || state == QLatin1String("S")) {
        if (room->FoodMoneyText == QLatin1String("0"))
            text = m_roomNoNoFood;
        else if (room->HasNoSettle)
            text = m_moneyNoSettle;
        else
            text = state == QLatin1String("I") ? m_moneyHigher : m_fontSettle;
    } else if (state == QLatin1String("L")) {
        text = m_fontClear;
    }

    put(m_roomNoFont, text, edges(L + look.MFS_RoomNoLeft, T + look.MFS_RoomNoTop, R, T + look.MFS_RoomTypeTop),
             kAlignLeft, room->RoomNumber);
    QString typeLine = room->RoomTypeName;
    if (look.MFS_ShowLowLimitMoney != 0)
        typeLine += QLatin1Char('(') + room->LowMoneyText + QLatin1Char(')');
    put(m_roomTypeFont, text, edges(L, T + look.MFS_RoomTypeTop, R, T + look.MFS_BTop), kAlignCentre, typeLine);

    const QRect openTimesRect = edges(L + 3, T + look.MFS_OpenTimesTop, R, T + look.MFS_ManCountTop);
    if (!room->hasBill()) {
        const QRect lineA = edges(L, T + look.MFS_ATop, R, T + look.MFS_RoomNoTop);
        if (!room->TransOutRoomNo.trimmed().isEmpty())
            put(m_aFont, text, lineA, kAlignCentre, QStringLiteral("→") + room->TransOutRoomNo);
        if (!room->MergeRoomNo.trimmed().isEmpty())
            put(m_aFont, text, lineA, kAlignCentre, QStringLiteral("并房:") + room->MergeRoomNo);
        if (room->OpenTimes > 0)
            put(m_openTimesFont, text, openTimesRect, kAlignLeft, QString::number(room->OpenTimes));
        const QRect lineB = edges(L, T + look.MFS_BTop, R, B);
        if (room->IsBad)
            put(m_bFont, text, lineB, kAlignCentre, room->BadReason);
        else if (room->RoomFlag == 0 || room->RoomFlag == 1 || room->RoomFlag == 2 || room->RoomFlag == 4)
            put(m_bFont, text, lineB, kAlignCentre, room->ManCountText);

        if (room->RoomFlag == 3)
            drawIcon(painter, look.imgTestRoom, L + 2, T + look.MFS_ImgTop);
        if (room->IsBirthday)
            drawIcon(painter, look.imgBirthDayRoom, L + 89, T + look.MFS_ImgTop);
        painter.restore();
        return;
    }

    // The state's figures.
    const bool inUse = state == QLatin1String("I");
    const bool settling = state == QLatin1String("S") || state == QLatin1String("L");
    if (state == QLatin1String("R")) {
        text = m_fontReserve;
        if (room->OpenTimes > 0)
            put(m_openTimesFont, text, openTimesRect, kAlignLeft, QString::number(room->OpenTimes));
    } else if (inUse) {
        text = room->IsGroup ? m_timesGroup : room->IsReserved ? m_timesReserve : m_timesNotReserve;
        put(m_openTimesFont, text, openTimesRect, kAlignLeft, QString::number(room->OpenTimes));
        text = m_moneyHigher;
    } else {
        text = state == QLatin1String("S") ? m_fontSettle : m_fontClear;
        put(m_openTimesFont, text, openTimesRect, kAlignLeft, QString::number(room->OpenTimes));
    }
    put(m_manCountFont, text, edges(L + 3, T + look.MFS_ManCountTop, R, T + look.MFS_BTop), kAlignLeft,
             QString::number(room->GuestCount));

    // The five positions, with the codes of the cell's state.
    struct Position
    {
        bool shown;
        int code;
        const CellFont *font;
        QRect rect;
    };
    int a1, a2, b1, b2, c;
    if (state == QLatin1String("R")) {
        a1 = look.MFS_A1_ReserveRoom, a2 = look.MFS_A2_ReserveRoom, b1 = look.MFS_B1_ReserveRoom;
        b2 = look.MFS_B2_ReserveRoom, c = look.MFS_C_ReserveRoom;
    } else if (inUse) {
        a1 = look.MFS_A1_OpenedRoom, a2 = look.MFS_A2_OpenedRoom, b1 = look.MFS_B1_OpenedRoom;
        b2 = look.MFS_B2_OpenedRoom, c = look.MFS_C_OpenedRoom;
    } else {
        a1 = look.MFS_A1_SettleRoom, a2 = look.MFS_A2_SettleRoom, b1 = look.MFS_B1_SettleRoom;
        b2 = look.MFS_B2_SettleRoom, c = look.MFS_C_SettleRoom;
    }
    const Position positions[] = {
        {look.MFS_A1_IfShow, a1, &m_aFont, edges(L + 2, T + look.MFS_ATop, half, T + look.MFS_RoomNoTop)},
        {look.MFS_A2_IfShow, a2, &m_aFont, edges(half, T + look.MFS_ATop, R, T + look.MFS_RoomNoTop)},
        {look.MFS_C_IfShow != 0, c, &m_cFont,
         edges(L + look.MFS_CLeft, T + look.MFS_CTop, R, T + look.MFS_CTop + m_cTextHeight)},
        {look.MFS_B1_IfShow, b1, &m_bFont, edges(L + 2, T + look.MFS_BTop, half, B)},
        {look.MFS_B2_IfShow, b2, &m_bFont, edges(half, T + look.MFS_BTop, R, B)},
    };
    const bool belowMinimum = inUse && wholeNumber(room->FoodMoneyInLimitText) < wholeNumber(room->LowMoneyText);
    // A1 and B1 end where A2 and B2 begin: their texts keep a gap free before them.
    const int keepClear[5] = {kTextGap, 0, 0, kTextGap, 0};
    std::optional<QString> contents[5];
    for (int i = 0; i < 5; ++i) {
        if (!positions[i].shown)
            continue;
        contents[i] = BoardContentText(positions[i].code, *room);
        // C is placed whole below and cut only to the place it gets.
        if (contents[i] && i != 2)
            contents[i] = fitted(*positions[i].font, positions[i].rect, kAlignLeft, *contents[i], keepClear[i]);
    }
    // Position C shares its line with B1 and B2 in most looks (in the default one it starts
    // inside B2): when its text would cover another text of the cell it goes to the nearest
    // free place on one of the cell's text lines.
    QRect cRect = positions[2].rect;
    if (contents[2]) {
        QList<QRect> others = inks;
        for (int i : {0, 1, 3, 4}) {
            if (contents[i])
                others << inkRect(*positions[i].font, positions[i].rect, kAlignLeft, *contents[i]);
        }
        cRect = placeClear(cRect, *contents[2], cell,
                           {T + look.MFS_CTop, T + look.MFS_BTop, T + look.MFS_RoomTypeTop, T + look.MFS_RoomNoTop,
                            T + look.MFS_ATop},
                           others);
    }
    for (int i = 0; i < 5; ++i) {
        const Position &position = positions[i];
        if (!contents[i])
            continue;
        if (belowMinimum && IsMinimumMoneyCode(position.code))
            text = m_moneyLower;
        if (state == QLatin1String("S") && position.code == 10 && room->PreSettled)
            text = m_fontPreSettle;
        put(*position.font, text, i == 2 ? cRect : position.rect, kAlignLeft, *contents[i]);
    }

    // Icons of a room in use, settling or cleaning.
    if (inUse || settling) {
        const int top = T + look.MFS_ImgTop;
        if (room->ServiceFlag || !room->Services.isEmpty())
            drawIcon(painter, look.imgService, L + 2, top);
        if (room->IsVip)
            drawIcon(painter, look.imgVIPFlag, L + 60, top);
        if (room->RoomFlag == 5)
            drawIcon(painter, look.imgPleaseSettle_XianJin, L + 31, top);
        if (room->RoomFlag == 8)
            drawIcon(painter, look.imgPleaseSettle_YinHangKa, L + 31, top);
        if (room->Locked)
            drawIcon(painter, look.imgLockRoom, L + 2, top);
        if (room->IsBirthday)
            drawIcon(painter, look.imgBirthDayRoom, L + 89, top);
        if (room->IsBanquet)
            drawIcon(painter, look.imgBanquet, L + 60, top);
        if (room->PreSettled)
            drawIcon(painter, look.imgPreSettle, L + 118, top);
    }
    painter.restore();
}
