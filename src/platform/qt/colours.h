// The program's indexed colours (CLR_ values) as the standard 16-colour palette.
#pragma once

#include <QColor>
#include <QPalette>

#include "platform/geometry.h"

namespace vemo::qt {

// SYSCLR_WINDOW and CLR_BACKGROUND take the base colour of `palette` (white on a usual desktop);
// an index outside the table is drawn black.
QColor ColourOf(Colour colour, const QPalette& palette);

}  // namespace vemo::qt
