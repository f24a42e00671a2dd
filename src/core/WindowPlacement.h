#pragma once

#include <QMargins>
#include <QRect>

class QScreen;
class QWidget;

// One rule for the size and place of every window the console opens. A window asks for the
// size it has on a screen that holds it (resize() in its constructor); when it opens, RunModal
// fits it to the available area of the screen it opens on: no larger than that area, centred
// over its owner, its frame inside the area. A window whose content cannot shrink that far
// shows the content in a scroll area instead, and content that grows while the window is open
// (a query's result) never pushes it past the screen.
namespace WindowPlacement {

// The screen `window` opens on: its owner's, else the active window's, else the one under the
// mouse, else the primary screen.
QScreen *screenOf(const QWidget *window);

// The frame the window manager adds around a window, as an open window of the console has it
// (none before one is shown, and none without a window manager).
QMargins frameMargins(const QWidget *window);

// The part of the screen `window` opens on that its frame may take: the available geometry.
QRect roomOf(const QWidget *window);

// Asks for the whole area of the screen `window` opens on (its frame inside it): what a print
// preview asks for, so that a page fitted to its width reads at the size it will print.
void askWholeRoom(QWidget *window);

// `window` opens as tall as the screen it opens on allows, whatever height it asked for: a
// window that lists rows shows as many as the screen has room for. Its width stays as asked.
void askRoomHeight(QWidget *window);

// Fits `window` before it is shown and keeps it fitting while it is open (see above).
void fitToScreen(QWidget *window);

// Moves the content of `window` (its layout and the widgets in it) into a scroll area that
// fills the window, so that the window may be smaller than its content. Once per window.
void scrollContent(QWidget *window);

} // namespace WindowPlacement
