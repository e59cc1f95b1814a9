// A presentation space over a QPainter: the program's coordinates (origin bottom-left,
// y up) flipped onto the painter's, its indexed colours mapped to real ones. A painter
// that scales (a zoom) draws the same layout larger: lines as wide as one of the
// program's pixels, text at the scale.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QRawFont>

#include "platform/presentation_space.h"
#include "platform/qt/colours.h"

namespace vemo::qt {

// The fixed-pitch font the program's texts are drawn in, at the size of `base`.
QFont PanelFont(const QFont& base);
// The width of every character of `font` (fixed pitch), in whole pixels.
int CharacterWidth(const QFont& font);
// The character box the program lays text out with: CharacterWidth times 1.62, rounded
// up (the program divides by 1.62 and truncates to get one character), and the font's
// line spacing.
CharBox DefaultCharBox(const QFont& font);

class PainterPresentationSpace final : public PresentationSpace {
 public:
  // `painter` draws on a surface of `width` x `height` of the program's pixels, in its
  // transform at the time; both outlive this object.
  PainterPresentationSpace(QPainter& painter, int width, int height, const QPalette& palette,
                           Contrast contrast = Contrast::Standard);

  Rect WindowRect() const override { return {0, 0, width_, height_}; }
  void FillRect(const Rect& area, Colour colour) override;
  void SetColor(Colour colour) override;
  void SetCurrentPosition(Point at) override { position_ = at; }
  void Line(Point to) override;
  void CharStringAt(Point at, std::string_view text) override;
  void CharStringUp(Point at, std::string_view text) override;
  CharBox QueryDefCharBox() const override { return default_box_; }
  void SetCharWidth(std::int32_t width) override;

 private:
  // The painter's pixel row of the program's row y.
  int Row(int y) const { return height_ - 1 - y; }
  // Draws each character in its own cell along the painter's x axis from `origin`.
  void DrawCells(QPoint origin, std::string_view text);

  QPainter& painter_;
  int width_;
  int height_;
  const QPalette palette_;  // a copy (shared, cheap): callers may pass a temporary
  Contrast contrast_;
  bool scaled_;
  QColor colour_{0, 0, 0};
  QFont panel_font_;
  CharBox default_box_;
  int cell_width_ = 1;
  QRawFont raw_font_;
  Point position_;
};

}  // namespace vemo::qt
