// Drawing in the program's coordinates through a QPainter.
#include "platform/qt/painter_presentation_space.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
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
                                                   const QPalette& palette, Contrast contrast)
    : painter_(painter), width_(width), height_(height), palette_(palette), contrast_(contrast),
      scaled_(painter.transform().isScaling()) {
  panel_font_ = PanelFont(painter_.font());
  default_box_ = DefaultCharBox(panel_font_);
  SetCharWidth(0);
  // Lines and fills land on whole pixels, as the program's layout counts them.
  painter_.setRenderHint(QPainter::Antialiasing, false);
}

void PainterPresentationSpace::SetCharWidth(std::int32_t width) {
  QFont font = panel_font_;
  if (width > 0) {
    // The largest size of the same face whose characters fit the cells.
    for (int pixels = QFontInfo(font).pixelSize(); pixels > 1 && CharacterWidth(font) > width;) {
      font.setPixelSize(--pixels);
    }
  }
  painter_.setFont(font);
  raw_font_ = QRawFont::fromFont(font);
  cell_width_ = width > 0 ? width : CharacterWidth(font);
}

void PainterPresentationSpace::FillRect(const Rect& area, Colour colour) {
  if (area.right <= area.left || area.top <= area.bottom) return;
  painter_.fillRect(QRect(area.left, height_ - area.top, area.right - area.left,
                          area.top - area.bottom),
                    FillColourOf(colour, palette_, contrast_));
}

void PainterPresentationSpace::SetColor(Colour colour) {
  colour_ = StrokeColourOf(colour, palette_, contrast_);
}

void PainterPresentationSpace::Line(Point to) {
  const QPoint from(position_.x, Row(position_.y));
  const QPoint end(to.x, Row(to.y));
  position_ = to;
  if (scaled_) {
    // The pixels the unscaled line would cover, larger: a level or upright line (all the
    // program draws) as the rectangle of its pixels, any other one pixel wide through
    // the pixels' centres.
    if (from.x() == end.x() || from.y() == end.y()) {
      painter_.fillRect(QRect(QPoint(std::min(from.x(), end.x()), std::min(from.y(), end.y())),
                              QPoint(std::max(from.x(), end.x()), std::max(from.y(), end.y()))),
                        colour_);
      return;
    }
    painter_.setPen(QPen(colour_, 1.0, Qt::SolidLine, Qt::SquareCap));
    const QPointF centre(0.5, 0.5);
    painter_.drawLine(QPointF(from) + centre, QPointF(end) + centre);
    return;
  }
  painter_.setPen(QPen(colour_, 0));
  if (from == end) {
    painter_.drawPoint(from);
  } else {
    painter_.drawLine(from, end);
  }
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
  // The glyphs placed by hand, one cell apart, in one run: no text shaping, which is
  // what a diagram's hundreds of names would spend most of a paint on. Every code page
  // 850 character is one code point and one glyph of the font.
  const QString string = ToQString(text);
  const QList<quint32> glyphs = raw_font_.glyphIndexesForString(string);
  QList<QPointF> positions;
  positions.reserve(glyphs.size());
  for (qsizetype k = 0; k < glyphs.size(); ++k) positions.append(QPointF(origin.x() + k * cell_width_, origin.y()));
  QGlyphRun run;
  run.setRawFont(raw_font_);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  painter_.drawGlyphRun(QPointF(0, 0), run);
}

}  // namespace vemo::qt
