// Mapping between the program's pixels and a widget's at a zoom.
#include "platform/qt/zoomed_surface.h"

#include <QPainter>
#include <cmath>

namespace vemo::qt {

// Converts between widget pixels, whose y runs down from the top, and program coordinates, whose y
// runs up from the bottom, by scaling with the factor and flipping against the widget's height.
// Rectangles round outwards so that a partly covered pixel is included, while points round down.
int ZoomedSurface::Width() const { return static_cast<int>(std::ceil(device_.width() / factor_)); }

int ZoomedSurface::Height() const { return static_cast<int>(std::ceil(device_.height() / factor_)); }

QRect ZoomedSurface::ToDevice(const Rect& area) const {
  const int left = static_cast<int>(std::floor(area.left * factor_));
  const int right = static_cast<int>(std::ceil(area.right * factor_));
  const int top = static_cast<int>(std::floor(device_.height() - area.top * factor_));
  const int bottom = static_cast<int>(std::ceil(device_.height() - area.bottom * factor_));
  return {left, top, right - left, bottom - top};
}

Rect ZoomedSurface::FromDevice(const QRect& area) const {
  const int height = device_.height();
  // Top plus height is used because QRect's bottom() lies one less.
  return {static_cast<std::int32_t>(std::floor(area.left() / factor_)),
          static_cast<std::int32_t>(std::floor((height - (area.top() + area.height())) / factor_)),
          static_cast<std::int32_t>(std::ceil((area.left() + area.width()) / factor_)),
          static_cast<std::int32_t>(std::ceil((height - area.top()) / factor_))};
}

Point ZoomedSurface::At(QPoint at) const {
  // The 1 makes the lowest row count as 0: at height 100 and factor 2, y 99 gives 0 and y 97 gives
  // 1.
  return {static_cast<std::int32_t>(std::floor(at.x() / factor_)),
          static_cast<std::int32_t>(std::floor((device_.height() - 1 - at.y()) / factor_))};
}

void ZoomedSurface::Transform(QPainter& painter) const {
  if (factor_ == 1.0) return;
  // The program's rows count from the bottom: its top row may lie partly above the widget.
  painter.translate(0, device_.height() - Height() * factor_);
  // Scaling comes after the shift, which is in widget pixels: 101 rows at factor 2 give Height()
  // 51 and a shift of -1.
  painter.scale(factor_, factor_);
}

}  // namespace vemo::qt
