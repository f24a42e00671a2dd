#pragma once

#include <QColor>
#include <QString>

// Colour texts of the board look: a colour name such as "clBlack" or "clBtnFace", or a number,
// usually hexadecimal "$00BBGGRR" (blue, green, red), as the venue database stores them.

// The 32-bit colour value of a colour text (system colours as 0xFF0000nn); false when the text
// is empty or not a colour.
bool ColorValueFromText(const QString &text, quint32 &value);
// The colour a 32-bit colour value stands for (system colours in their usual desktop shades).
QColor ColorFromValue(quint32 value);
// The colour of a colour text; `fallback` when the text is empty or not a colour.
QColor ColorFromText(const QString &text, const QColor &fallback = QColor());
