// The colours of colours.h, from the program's one table.
#include "platform/qt/colours.h"

#include <algorithm>
#include <cmath>

#include "platform/colour_table.h"

namespace vemo::qt {
namespace {

QColor ToQColor(Rgb rgb) { return {rgb.red, rgb.green, rgb.blue}; }

// A window background takes the palette's Base and so follows the palette passed in; for other
// colours the palette plays no part.
QColor StandardColourOf(Colour colour, const QPalette& palette) {
  return IsWindowBackground(colour) ? palette.color(QPalette::Base) : ToQColor(StandardRgb(colour));
}

// The relative luminance of WCAG 2: each channel linearised from sRGB.
double Luminance(const QColor& colour) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    // Channels up to 10 (10 / 255 = 0.039) take the straight segment, from 11 (0.043) the power
    // curve.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

}  // namespace

// In high contrast the palette is ignored, even for a window background.
QColor FillColourOf(Colour colour, const QPalette& palette, Contrast contrast) {
  return contrast == Contrast::High ? ToQColor(HighContrastFillRgb(colour)) : StandardColourOf(colour, palette);
}

QColor StrokeColourOf(Colour colour, const QPalette& palette, Contrast contrast) {
  return contrast == Contrast::High ? ToQColor(HighContrastStrokeRgb(colour)) : StandardColourOf(colour, palette);
}

double ContrastRatio(const QColor& one, const QColor& other) {
  const double a = Luminance(one);
  const double b = Luminance(other);
  // The lighter colour goes on top, so the arguments' order does not matter: black and white give
  // 1.05 / 0.05 = 21, equal colours 1.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace vemo::qt
