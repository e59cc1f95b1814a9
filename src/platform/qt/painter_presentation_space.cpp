// Drawing in the program's coordinates through a QPainter.
#include "platform/qt/painter_presentation_space.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "platform/qt/colours.h"
#include "platform/qt/qt_text.h"

namespace vemo::qt {

QFont PanelFont(const QFont& base) {
  // The program lays its texts out as if every character had the same width, so it
  // draws them in a fixed-pitch font; DejaVu Sans Mono holds all of code page 850.
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSizeF(base.pointSizeF() > 0 ? base.pointSizeF() : 9.0);
  return font;
}

int CharacterWidth(const QFont& font) {
  return std::max(1, qRound(QFontMetricsF(font).horizontalAdvance(QLatin1Char('x'))));
}

CharBox DefaultCharBox(const QFont& font) {
  return {static_cast<std::int32_t>(std::ceil(CharacterWidth(font) * 1.62)),
          QFontMetrics(font).lineSpacing()};
}

PainterPresentationSpace::PainterPresentationSpace(QPainter& painter, int width, int height,
                                                   const QPalette& palette)
    : painter_(painter), width_(width), height_(height), palette_(palette) {
  painter_.setFont(PanelFont(painter_.font()));
  cell_width_ = CharacterWidth(painter_.font());
  // Lines and fills land on whole pixels, as the program's layout counts them.
  painter_.setRenderHint(QPainter::Antialiasing, false);
}

void PainterPresentationSpace::FillRect(const Rect& area, Colour colour) {
  if (area.right <= area.left || area.top <= area.bottom) return;
  painter_.fillRect(QRect(area.left, height_ - area.top, area.right - area.left,
                          area.top - area.bottom),
                    ColourOf(colour, palette_));
}

void PainterPresentationSpace::SetColor(Colour colour) { colour_ = ColourOf(colour, palette_); }

void PainterPresentationSpace::Line(Point to) {
  painter_.setPen(QPen(colour_, 0));
  const QPoint from(position_.x, Row(position_.y));
  const QPoint end(to.x, Row(to.y));
  if (from == end) {
    painter_.drawPoint(from);
  } else {
    painter_.drawLine(from, end);
  }
  position_ = to;
}

void PainterPresentationSpace::CharStringAt(Point at, std::string_view text) {
  painter_.setPen(colour_);
  // Qt's baseline coordinate is the row just below the glyphs, so the program's
  // baseline row y (the glyphs' bottom row) is one row further down.
  // Each character in its own cell, so that text lands exactly where the layout
  // counted it, whatever the font's fractional advance.
  DrawCells(QPoint(at.x, Row(at.y) + 1), text);
}

void PainterPresentationSpace::CharStringUp(Point at, std::string_view text) {
  painter_.setPen(colour_);
  // A quarter turn to the left about the start: the painter's x axis then runs up the
  // window, and the glyphs stand to the left of the baseline column at.x.
  painter_.save();
  painter_.translate(at.x + 1, Row(at.y));
  painter_.rotate(-90);
  DrawCells(QPoint(0, 0), text);
  painter_.restore();
}

void PainterPresentationSpace::DrawCells(QPoint origin, std::string_view text) {
  const QList<uint> characters = ToQString(text).toUcs4();
  int x = origin.x();
  for (const uint c : characters) {
    const char32_t one = c;
    painter_.drawText(QPoint(x, origin.y()), QString::fromUcs4(&one, 1));
    x += cell_width_;
  }
}

}  // namespace vemo::qt
