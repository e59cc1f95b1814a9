// The diagram's legend, zoomed and in the diagram's contrast.
#include "platform/qt/diagram_legend_widget.h"

#include <QPainter>
#include <cmath>

#include "platform/qt/painter_presentation_space.h"
#include "platform/qt/zoomed_surface.h"

namespace vemo::qt {

DiagramLegendWidget::DiagramLegendWidget(NetworkViewProc& view, QWidget* parent) : QWidget(parent), view_(view) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
  setAccessibleName(QStringLiteral("légende du diagramme"));
  setAccessibleDescription(QStringLiteral(
      "carré blanc : poids positif ; carré noir : poids négatif ; rouge : valeur indéfinie ; la surface du carré "
      "suit la valeur absolue du poids ; un cadre rouge marque un poids changé au dernier pas de l'apprentissage"));
}

void DiagramLegendWidget::SetAppearance(double factor, Contrast contrast) {
  factor_ = factor;
  contrast_ = contrast;
  updateGeometry();
  update();
}

int DiagramLegendWidget::HeightFor(int width) const {
  const ZoomedSurface shown(QSize(width, 1), factor_);
  const CharBox box = DefaultCharBox(PanelFont(font()));
  return static_cast<int>(std::ceil(view_.DiagramLegendHeight(shown.Width(), box) * factor_));
}

QSize DiagramLegendWidget::sizeHint() const { return {width(), HeightFor(width())}; }

void DiagramLegendWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Its rows follow its width: the layout asks for its height again. Not a height for
  // width, which the page would add to its least height.
  if (HeightFor(width()) != height()) updateGeometry();
}

void DiagramLegendWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const ZoomedSurface surface(size(), factor_);
  surface.Transform(painter);
  PainterPresentationSpace ps(painter, surface.Width(), surface.Height(), palette(), contrast_);
  view_.PaintDiagramLegend(ps, contrast_ == Contrast::High);
}

}  // namespace vemo::qt
