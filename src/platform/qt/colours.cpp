// The colour table of colours.h.
#include "platform/qt/colours.h"

namespace vemo::qt {

QColor ColourOf(Colour colour, const QPalette& palette) {
  switch (colour) {
    // A client window's own background: white on a usual desktop ("blanc" among
    // the background colours), the palette's base colour.
    case SYSCLR_WINDOW:
    case CLR_BACKGROUND: return palette.color(QPalette::Base);
    case CLR_WHITE: return {255, 255, 255};
    case CLR_BLACK: return {0, 0, 0};
    case CLR_BLUE: return {0, 0, 255};
    case CLR_RED: return {255, 0, 0};
    case CLR_PINK: return {255, 0, 255};
    case CLR_GREEN: return {0, 255, 0};
    case CLR_CYAN: return {0, 255, 255};
    case CLR_YELLOW: return {255, 255, 0};
    case CLR_NEUTRAL: return {0, 0, 0};
    case CLR_DARKGRAY: return {128, 128, 128};
    case CLR_DARKBLUE: return {0, 0, 128};
    case CLR_DARKRED: return {128, 0, 0};
    case CLR_DARKPINK: return {128, 0, 128};
    case CLR_DARKGREEN: return {0, 128, 0};
    case CLR_DARKCYAN: return {0, 128, 128};
    case CLR_BROWN: return {128, 128, 0};
    case CLR_PALEGRAY: return {204, 204, 204};
    default: return {0, 0, 0};
  }
}

}  // namespace vemo::qt
