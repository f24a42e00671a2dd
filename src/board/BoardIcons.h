#pragma once

#include <QImage>
#include <QString>

// The window's own pictures of the board icons, drawn once: the pictures the legend and the
// board show until an operator's look row replaces them.
enum class BoardPicture {
    PleaseSettleCash, // "现金结"
    Service, // "请求服务"
    PleaseSettleCard, // "刷卡结"
    Vip, // "会员消费"
    TestRoom, // "测试房"
    Birthday, // "生日房"
    PreSettle, // "买断房"
    Locked, // "锁定房"
    Banquet, // "宴请房"
};

inline constexpr int kBoardPictureSize = 24;

QImage DefaultBoardPicture(BoardPicture picture);

// A square glyph tile: a rounded square of `color` with `glyph` in white, `size` pixels wide.
QImage GlyphTile(const QString &glyph, const QColor &color, int size);
