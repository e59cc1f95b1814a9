// Drawing on a canvas of the page through the calls of page.h.
#include "platform/web/canvas_presentation_space.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/colour_table.h"
#include "platform/web/page.h"

namespace vemo::web {

std::string CssColour(Colour colour, bool fill, bool high_contrast) {
  const Rgb rgb = !high_contrast ? StandardRgb(colour)
                  : fill         ? HighContrastFillRgb(colour)
                                 : HighContrastStrokeRgb(colour);
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
  return text;
}

CharBox PageCharBox() {
  static const CharBox box = [] {
    CharBox measured;
    vemo_char_box(&measured.width, &measured.height);
    return measured;
  }();
  return box;
}

CanvasPresentationSpace::CanvasPresentationSpace(std::string canvas, std::int32_t width, std::int32_t height,
                                                 bool high_contrast)
    : canvas_(std::move(canvas)), width_(width), height_(height), high_contrast_(high_contrast) {
  vemo_set_font(canvas_.c_str(), 0);
}

void CanvasPresentationSpace::FillRect(const Rect& area, Colour colour) {
  vemo_fill_rect(canvas_.c_str(), area.left, height_ - area.top, area.right - area.left, area.top - area.bottom,
                 CssColour(colour, true, high_contrast_).c_str());
}

void CanvasPresentationSpace::Line(Point to) {
  const std::int32_t x0 = position_.x, y0 = Row(position_.y), x1 = to.x, y1 = Row(to.y);
  position_ = to;
  if (x0 == x1 || y0 == y1) {
    // A level or upright line (all the program draws) as the rectangle of its pixels, both
    // ends included, as the desktop's painter draws it: a stroke through the pixels'
    // centres would cover its end pixels by half.
    vemo_fill_rect(canvas_.c_str(), std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0) + 1, std::abs(y1 - y0) + 1,
                   Stroke().c_str());
    return;
  }
  vemo_line(canvas_.c_str(), x0, y0, x1, y1, Stroke().c_str());
}

// The canvas's baseline is the edge below the glyphs' last row of pixels: the program's
// baseline row y (the glyphs' bottom row) has its edge one row further down, and a text
// drawn upwards stands left of the baseline column, whose edge is one column further right.
void CanvasPresentationSpace::CharStringAt(Point at, std::string_view text) {
  const std::string copy(text);
  vemo_text(canvas_.c_str(), at.x, Row(at.y) + 1, copy.c_str(), Stroke().c_str(), 0);
}

void CanvasPresentationSpace::CharStringUp(Point at, std::string_view text) {
  const std::string copy(text);
  vemo_text(canvas_.c_str(), at.x + 1, Row(at.y), copy.c_str(), Stroke().c_str(), 1);
}

CharBox CanvasPresentationSpace::QueryDefCharBox() const { return PageCharBox(); }

void CanvasPresentationSpace::SetCharWidth(std::int32_t width) { vemo_set_font(canvas_.c_str(), width); }

}  // namespace vemo::web
