// The program's indexed colours (CLR_ values) as the windows draw them, one table for
// every platform: the standard 16-colour palette, and the high-contrast one, in which every
// line and text is at least 7 times as light or as dark as any area drawn under it.
#pragma once

#include <cstdint>

#include "platform/geometry.h"

namespace vemo {

struct Rgb {
  std::uint8_t red, green, blue;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// A client window's own background, which the standard palette draws in the desktop's
// base colour (white on a usual desktop).
constexpr bool IsWindowBackground(Colour colour) { return colour == SYSCLR_WINDOW || colour == CLR_BACKGROUND; }

// The standard palette; the window's background white, an index outside the table black.
constexpr Rgb StandardRgb(Colour colour) {
  switch (colour) {
    case SYSCLR_WINDOW:
    case CLR_BACKGROUND:
    case CLR_WHITE: return {255, 255, 255};
    case CLR_BLUE: return {0, 0, 255};
    case CLR_RED: return {255, 0, 0};
    case CLR_PINK: return {255, 0, 255};
    case CLR_GREEN: return {0, 255, 0};
    case CLR_CYAN: return {0, 255, 255};
    case CLR_YELLOW: return {255, 255, 0};
    case CLR_DARKGRAY: return {128, 128, 128};
    case CLR_DARKBLUE: return {0, 0, 128};
    case CLR_DARKRED: return {128, 0, 0};
    case CLR_DARKPINK: return {128, 0, 128};
    case CLR_DARKGREEN: return {0, 128, 0};
    case CLR_DARKCYAN: return {0, 128, 128};
    case CLR_BROWN: return {128, 128, 0};
    case CLR_PALEGRAY: return {204, 204, 204};
    default: return {0, 0, 0};  // CLR_BLACK, CLR_NEUTRAL
  }
}

// An area in high contrast: pale tints of the backgrounds, whatever the desktop's
// palette, since the dark strokes below need a light area under them.
constexpr Rgb HighContrastFillRgb(Colour colour) {
  switch (colour) {
    case SYSCLR_WINDOW:
    case CLR_BACKGROUND:
    case CLR_WHITE: return {255, 255, 255};
    case CLR_YELLOW: return {255, 255, 190};
    case CLR_PALEGRAY: return {235, 235, 235};
    case CLR_BLUE: return {210, 225, 255};
    case CLR_CYAN: return {200, 255, 255};
    case CLR_PINK: return {255, 215, 255};
    // Black keeps its colour: the high-contrast weight diagram fills its negative
    // squares black on white.
    default: return StandardRgb(colour);
  }
}

// A line or a text in high contrast: dark shades that keep each colour's hue, so that
// the chart's cycles stay apart.
constexpr Rgb HighContrastStrokeRgb(Colour colour) {
  switch (colour) {
    case CLR_BLUE: return {0, 0, 190};
    case CLR_RED: return {130, 0, 0};
    case CLR_PINK: return {110, 0, 110};
    case CLR_GREEN: return {0, 75, 0};
    case CLR_CYAN: return {0, 70, 80};
    case CLR_YELLOW: return {85, 65, 0};
    case CLR_DARKGRAY: return {60, 60, 60};
    case CLR_DARKBLUE: return {0, 0, 128};
    case CLR_DARKRED: return {110, 0, 0};
    case CLR_DARKPINK: return {90, 0, 90};
    case CLR_DARKGREEN: return {0, 60, 0};
    case CLR_DARKCYAN: return {0, 60, 60};
    case CLR_BROWN: return {70, 60, 0};
    case CLR_PALEGRAY: return {64, 64, 64};
    // Black, and white lines too: on a pale area only a dark line stands out.
    default: return {0, 0, 0};
  }
}

}  // namespace vemo
