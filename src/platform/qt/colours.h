// The program's indexed colours (CLR_ values) as Qt colours, from the one table of
// colour_table.h: the standard palette or the high-contrast one.
#pragma once

#include <QColor>
#include <QPalette>

#include "platform/geometry.h"

namespace vemo::qt {

enum class Contrast { Standard, High };

// The colour of an area filled with `colour`. In the standard palette SYSCLR_WINDOW and
// CLR_BACKGROUND take the base colour of `palette` (white on a usual desktop); an index
// outside the table is drawn black. In high contrast the backgrounds are pale.
QColor FillColourOf(Colour colour, const QPalette& palette, Contrast contrast);
// The colour of a line or a text drawn in `colour`: in high contrast, a dark one.
QColor StrokeColourOf(Colour colour, const QPalette& palette, Contrast contrast);

// The WCAG contrast ratio of two colours, 1 to 21.
double ContrastRatio(const QColor& one, const QColor& other);

}  // namespace vemo::qt
