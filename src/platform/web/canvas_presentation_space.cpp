// Drawing on a canvas of the page through the calls of page.h.
#include "platform/web/canvas_presentation_space.h"

#include "platform/web/page.h"

namespace vemo::web {

const char* CssColour(Colour colour) {
  switch (colour) {
    // A client window's own background: white, as on a usual desktop.
    case SYSCLR_WINDOW:
    case CLR_BACKGROUND:
    case CLR_WHITE: return "#ffffff";
    case CLR_BLUE: return "#0000ff";
    case CLR_RED: return "#ff0000";
    case CLR_PINK: return "#ff00ff";
    case CLR_GREEN: return "#00ff00";
    case CLR_CYAN: return "#00ffff";
    case CLR_YELLOW: return "#ffff00";
    case CLR_DARKGRAY: return "#808080";
    case CLR_DARKBLUE: return "#000080";
    case CLR_DARKRED: return "#800000";
    case CLR_DARKPINK: return "#800080";
    case CLR_DARKGREEN: return "#008000";
    case CLR_DARKCYAN: return "#008080";
    case CLR_BROWN: return "#808000";
    case CLR_PALEGRAY: return "#cccccc";
    default: return "#000000";  // CLR_BLACK, CLR_NEUTRAL
  }
}

CharBox PageCharBox() {
  static const CharBox box = [] {
    CharBox measured;
    vemo_char_box(&measured.width, &measured.height);
    return measured;
  }();
  return box;
}

CanvasPresentationSpace::CanvasPresentationSpace(std::string canvas, std::int32_t width, std::int32_t height)
    : canvas_(std::move(canvas)), width_(width), height_(height) {
  vemo_set_font(canvas_.c_str(), 0);
}

void CanvasPresentationSpace::FillRect(const Rect& area, Colour colour) {
  vemo_fill_rect(canvas_.c_str(), area.left, height_ - area.top, area.right - area.left, area.top - area.bottom,
                 CssColour(colour));
}

void CanvasPresentationSpace::Line(Point to) {
  vemo_line(canvas_.c_str(), position_.x, Row(position_.y), to.x, Row(to.y), CssColour(colour_));
  position_ = to;
}

void CanvasPresentationSpace::CharStringAt(Point at, std::string_view text) {
  const std::string copy(text);
  vemo_text(canvas_.c_str(), at.x, Row(at.y), copy.c_str(), CssColour(colour_), 0);
}

void CanvasPresentationSpace::CharStringUp(Point at, std::string_view text) {
  const std::string copy(text);
  vemo_text(canvas_.c_str(), at.x, Row(at.y), copy.c_str(), CssColour(colour_), 1);
}

CharBox CanvasPresentationSpace::QueryDefCharBox() const { return PageCharBox(); }

void CanvasPresentationSpace::SetCharWidth(std::int32_t width) { vemo_set_font(canvas_.c_str(), width); }

}  // namespace vemo::web
