// Drawing in the program's coordinates through a QPainter.
#include "platform/qt/painter_presentation_space.h"

#include <QFontMetrics>
#include <cmath>

#include "platform/qt/colours.h"
#include "platform/qt/qt_text.h"

namespace vemo::qt {

CharBox DefaultCharBox(const QFont& font) {
  const QFontMetrics metrics(font);
  return {static_cast<std::int32_t>(std::lround(metrics.averageCharWidth() * 1.62)),
          metrics.lineSpacing()};
}

PainterPresentationSpace::PainterPresentationSpace(QPainter& painter, int width, int height,
                                                   const QPalette& palette)
    : painter_(painter), width_(width), height_(height), palette_(palette) {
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
  painter_.drawText(QPoint(at.x, Row(at.y) + 1), ToQString(text));
}

}  // namespace vemo::qt
