#pragma once

// Windows that open at positions of their own stay inside the screen's available area (the
// screen less its panels), whatever the screen's size and scale factor.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace tav::ui {

// The top left corner for a window frame of `frame` that should stand at `wanted` inside
// `available`: `wanted` itself where the frame fits there; otherwise moved, along each axis, just
// far enough to fit. A frame larger than the area along an axis starts at the area's start, so
// that its title bar and its left edge stay in view.
QPoint FitInside(const QRect& available, const QSize& frame, const QPoint& wanted);

// The screen whose available area holds the largest part of a frame of `size` at `topLeft`; null
// when it meets none.
QScreen* ScreenHolding(QPoint topLeft, QSize size);

// The window system's frame around windows before a window has one of its own: that of another
// visible window of the program, or a generous guess at a title bar and borders.
QMargins ExpectedFrameMargins(const QWidget* window);

// Whether the window system lets the program place its windows. Wayland does not: a window's
// position there is no place on the screen, and moving a window does nothing.
bool WindowsCanBePlaced();

// Makes `window` (a top-level widget) fit inside the available area of the screen that holds
// most of it, or of its own screen, whenever it is shown, and again with the real frame from the
// time the window system has put one around it until it has settled: moved as FitInside says,
// and first made smaller where it may be resized. The player may still move it anywhere
// afterwards. Where windows cannot be placed it does nothing.
void KeepOnScreen(QWidget* window);

// The top left corner for a window frame of `frame` centred over the frame `opener`, moved inside
// `available` as FitInside says: a question opens over the window that asked it, not in the
// middle of a wide screen.
QPoint CentredOver(const QRect& opener, const QSize& frame, const QRect& available);

// Makes `window` take the keyboard whenever it is shown: raised and activated once the showing
// is done, whether or not the window system activates it by itself.
void TakeKeyboardWhenShown(QWidget* window);

}  // namespace tav::ui
