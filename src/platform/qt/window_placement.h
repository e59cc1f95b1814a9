// Where a window opens so that it leaves its owner in view: beside it on the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace vemo::qt {

// The top-left corner for a window of `size` beside `owner` (its frame) on `desktop`:
// right of the owner when there is room, else left of it, else against the desktop's
// right edge; level with the owner's top, kept on the desktop.
QPoint BesideOwner(const QSize& size, const QRect& owner, const QRect& desktop);
// The same beside a widget's frame, on its screen's available area.
QPoint BesideOwner(const QSize& size, const QWidget& owner);

// The free area (without panels) of the screen `window` is on.
QRect FreeArea(const QWidget& window);
// `wanted`, the size of `window` without its frame, as far as the free area holds it
// with its frame.
QSize WithinFreeArea(const QWidget& window, const QSize& wanted);
// Moves `window` the least that brings its frame within the free area, as far as it fits.
void KeepInFreeArea(QWidget& window);

}  // namespace vemo::qt
