// Where a window opens so that it leaves its owner in view: beside it on the screen, its
// window manager's frame included, and never past the screen's available area.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace vemo::qt {

// The top-left corner for a window whose frame is `size`, beside `owner` (its frame) on
// `desktop`: right of the owner when there is room, else left of it, else against the
// desktop's right edge; level with the owner's top, kept on the desktop.
QPoint BesideOwner(const QSize& size, const QRect& owner, const QRect& desktop);
// The top-left corner of the frame for a window whose client area is `size`, beside a
// widget's frame on its screen's available area, framed as the owner is framed.
QPoint BesideOwner(const QSize& size, const QWidget& owner);

// What the window manager adds around `window`'s client area (title bar, borders); none
// before it has framed the window, or while its frame has not followed a resize yet.
QMargins FrameMargins(const QWidget& window);

// The frame of a resizable window that would like a client area of `wanted` and cannot
// work in less than `least`, framed by `margins`: beside `owner` in the room actually
// free there (right first, then left) when that room holds `least`, sized to that room;
// over the owner otherwise. Always on `desktop`.
QRect FrameBeside(const QSize& wanted, const QSize& least, const QMargins& margins, const QRect& owner,
                  const QRect& desktop);

// `window`'s own frame, or its owner's until its own is known: the same manager frames both.
QMargins ExpectedFrameMargins(const QWidget& window);

// `frame` moved as little as needed to lie on `desktop`; its top-left wins when it is larger.
QRect KeptOn(QRect frame, const QRect& desktop);

// The room a window's client area has on `desktop` once framed by `margins`.
QSize ClientRoom(const QRect& desktop, const QMargins& margins);

// Calls `place` as soon as the window manager has framed `window`, so that a place
// reckoned before the frame was known is given again with it (a window's position counts
// its client area until then), and again if the frame or the place still change in the
// moments after. Nothing happens without a window manager.
void WhenFramed(QWidget& window, std::function<void()> place);

// The available area of the screen `window` stands on (the primary one before it has one).
QRect AvailableDesktop(const QWidget& window);

// `wanted`, the size of `window` without its frame, as far as the free area holds it
// with its frame.
QSize WithinFreeArea(const QWidget& window, const QSize& wanted);
// Moves `window` the least that brings its frame within the free area, as far as it fits.
void KeepInFreeArea(QWidget& window);

}  // namespace vemo::qt
