#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRect>

class QPainter;
struct TBoardLook;
struct TRoomState;

// One colour setting of the board look, read once: its 32-bit colour value ($00BBGGRR or a
// system colour) and the colour it shows as. A text that cannot be read gives the setting's
// default.
struct TLookColor
{
    quint32 value = 0;
    QColor color;

    static TLookColor fromText(const QString &text, const QString &defaultText);
};

// Paints board cells in the operator's look: background by room state, rounded border,
// optional vertical gradient, room number and type, the state's figures, the five content
// positions A1, A2, C, B1, B2 and the icons. The look's colours and fonts are read once when
// the painter is made.
class TBoardPainter
{
public:
    static constexpr QRgb kEmptyCellColor = 0xF3F3F3; // RGB (243, 243, 243)

    explicit TBoardPainter(const TBoardLook &look);

    // Paints the cell `cell` (its own rectangle, without grid lines) for `room`; nullptr paints
    // an empty cell. Nothing is drawn outside the cell.
    void paintCell(QPainter &painter, const QRect &cell, const TRoomState *room, bool selected) const;

    // The background colour setting a room is painted with (white for rooms whose flag names no
    // colour).
    TLookColor backgroundOf(const TRoomState &room) const;

    // A font of the look: `name` at `pointSize` points (the default size when it is 0 or less).
    static QFont lookFont(const QString &name, int pointSize, int defaultPointSize, bool bold);

private:
    // A font of the look with how far its text is raised in its band (see drawText).
    struct CellFont
    {
        QFont font;
        int raise = 0;
    };
    static CellFont cellFont(const QFont &font);

    // `text` as it fits `rect` with `align`, keeping `keepClear` pixels free at the right (for a
    // neighbouring position): cut with "…" when it is too wide, so that a long name ends visibly
    // inside its own place instead of running up to the next one.
    static QString fitted(const CellFont &font, const QRect &rect, int align, const QString &text, int keepClear = 0);
    // The pixels `text` covers when drawn in `rect` with `align` (empty for no text).
    static QRect inkRect(const CellFont &font, const QRect &rect, int align, const QString &text);
    // Where position C's `text` goes: `rect` when it covers none of `inks`, else the free place
    // inside `cell` nearest to it whose top is one of `lineTops` (and `rect` when none is free).
    QRect placeClear(const QRect &rect, const QString &text, const QRect &cell, const QList<int> &lineTops,
                     const QList<QRect> &inks) const;

    void fillGradient(QPainter &painter, const QRect &cell, quint32 startValue) const;
    void drawText(QPainter &painter, const CellFont &font, const QColor &color, const QRect &rect, int align,
                  const QString &text) const;
    void drawIcon(QPainter &painter, const QImage &image, int left, int top) const;

    const TBoardLook &m_look;

    TLookColor m_backNull, m_backLead, m_backReserve, m_backOpened, m_backSettle, m_backClear, m_backLock, m_backBad;
    QColor m_fontNull, m_fontLead, m_fontClear, m_fontLock, m_fontBad, m_fontReserve, m_fontSettle, m_fontPreSettle;
    QColor m_timesGroup, m_timesReserve, m_timesNotReserve;
    QColor m_moneyHigher, m_moneyLower, m_moneyNoSettle, m_roomNoNoFood;

    CellFont m_roomNoFont, m_roomTypeFont, m_openTimesFont, m_manCountFont, m_aFont, m_bFont, m_cFont;
    int m_cTextHeight = 0;
};
