// The colour tables of colours.h.
#include "platform/qt/colours.h"

#include <algorithm>
#include <cmath>

namespace vemo::qt {
namespace {

QColor StandardColourOf(Colour colour, const QPalette& palette) {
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

// Pale tints of the backgrounds, whatever the desktop's palette: the dark strokes below
// need a light area under them.
QColor HighContrastFillOf(Colour colour, const QPalette& palette) {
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
    default: return StandardColourOf(colour, palette);
  }
}

// Dark shades that keep each colour's hue, so that the chart's cycles stay apart.
QColor HighContrastStrokeOf(Colour colour) {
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

// The relative luminance of WCAG 2: each channel linearised from sRGB.
double Luminance(const QColor& colour) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

}  // namespace

QColor FillColourOf(Colour colour, const QPalette& palette, Contrast contrast) {
  return contrast == Contrast::High ? HighContrastFillOf(colour, palette) : StandardColourOf(colour, palette);
}

QColor StrokeColourOf(Colour colour, const QPalette& palette, Contrast contrast) {
  return contrast == Contrast::High ? HighContrastStrokeOf(colour) : StandardColourOf(colour, palette);
}

double ContrastRatio(const QColor& one, const QColor& other) {
  const double a = Luminance(one);
  const double b = Luminance(other);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace vemo::qt
