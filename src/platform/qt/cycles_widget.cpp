// The view's cycle chart at the zoom.
#include "platform/qt/cycles_widget.h"

#include <QPainter>
#include <cmath>

#include "platform/qt/painter_presentation_space.h"
#include "platform/qt/table_accessible.h"
#include "platform/qt/zoomed_surface.h"

namespace vemo::qt {

// Keeps one zoom factor for the whole chart: Fit stores it and resizes the widget, then painting
// and cell lookup each build a ZoomedSurface from the current size and that factor, so both work
// in the same coordinates.
CyclesWidget::CyclesWidget(NetworkViewProc& view, QWidget* parent) : QWidget(parent), view_(view) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  InstallTableAccessibility();
}

void CyclesWidget::Fit(double factor) {
  factor_ = factor;
  const Rect size = view_.CyclesSize(DefaultCharBox(PanelFont(font())));
  // Rounded up so that a fractional size is not cut: 100.2 at a factor of 1.5 gives 150.3, hence
  // 151 pixels.
  resize(static_cast<int>(std::ceil(size.right * factor_)), static_cast<int>(std::ceil(size.top * factor_)));
  update();
}

QRect CyclesWidget::CellOnScreen(const ReadableTable& table, int row, int column) const {
  return PaintedCellOnScreen(*this, ZoomedSurface(size(), factor_), font(), table, row, column);
}

void CyclesWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const ZoomedSurface surface(size(), factor_);
  surface.Transform(painter);
  PainterPresentationSpace ps(painter, surface.Width(), surface.Height(), palette());
  view_.PaintCycles(ps);
}

}  // namespace vemo::qt
