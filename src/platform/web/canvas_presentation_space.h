// A presentation space over a canvas of the page: the program's coordinates (origin
// bottom-left, y up) flipped onto the canvas's, its indexed colours as CSS colours.
#pragma once

#include <string>

#include "platform/presentation_space.h"

namespace vemo::web {

// The CSS colour the page fills an area of `colour` with (`fill`), or draws a line or a
// text in, in the standard or the high-contrast palette: "#rrggbb".
std::string CssColour(Colour colour, bool fill, bool high_contrast);

class CanvasPresentationSpace final : public PresentationSpace {
 public:
  // `canvas` is the canvas element's id; it is `width` x `height` of the program's pixels,
  // drawn in the high-contrast colours when asked (see ZoomedCanvas for a window's).
  CanvasPresentationSpace(std::string canvas, std::int32_t width, std::int32_t height, bool high_contrast = false);

  Rect WindowRect() const override { return {0, 0, width_, height_}; }
  void FillRect(const Rect& area, Colour colour) override;
  void SetColor(Colour colour) override { colour_ = colour; }
  void SetCurrentPosition(Point at) override { position_ = at; }
  void Line(Point to) override;
  void CharStringAt(Point at, std::string_view text) override;
  void CharStringUp(Point at, std::string_view text) override;
  CharBox QueryDefCharBox() const override;
  void SetCharWidth(std::int32_t width) override;

 private:
  // The canvas row of the program's row y.
  std::int32_t Row(std::int32_t y) const { return height_ - 1 - y; }
  // The colour of the lines and texts drawn now.
  std::string Stroke() const { return CssColour(colour_, false, high_contrast_); }

  std::string canvas_;
  std::int32_t width_;
  std::int32_t height_;
  bool high_contrast_;
  Colour colour_ = CLR_NEUTRAL;
  Point position_;
};

// The page's default character box, measured once.
CharBox PageCharBox();

}  // namespace vemo::web
