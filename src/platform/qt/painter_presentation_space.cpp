// Drawing in the program's coordinates through a QPainter.
#include "platform/qt/painter_presentation_space.h"

#include <QFontMetrics>
#include <cmath>

#include "platform/qt/colours.h"
#include "platform/qt/qt_text.h"

namespace vemo::qt {

int CharacterWidth(const QFont& font) {
  // The mean advance of running lower-case text, rounded up: the font's own average
  // width is narrower than the program's texts, whose values would then be drawn over
  // the end of their labels.
  const QString sample = QStringLiteral("abcdefghijklmnopqrstuvwxyz ");
  const QFontMetrics metrics(font);
  return static_cast<int>(std::ceil(metrics.horizontalAdvance(sample) / double(sample.size())));
}

CharBox DefaultCharBox(const QFont& font) {
  return {static_cast<std::int32_t>(std::ceil(CharacterWidth(font) * 1.62)),
          QFontMetrics(font).lineSpacing()};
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
