// The legend under the weight diagram, painted by the procedure: as wide as the diagram's
// pane, as high as its entries need at that width when the window has the room.
#pragma once

#include <QWidget>

#include "platform/network_view.h"
#include "platform/qt/colours.h"

namespace vemo::qt {

class DiagramLegendWidget final : public QWidget {
 public:
  DiagramLegendWidget(NetworkViewProc& view, QWidget* parent);
  // Drawn `factor` times larger in the colours of `contrast`, as the diagram is.
  void SetAppearance(double factor, Contrast contrast);

  // As high as its rows need at its present width.
  QSize sizeHint() const override;
  // None: on a screen too low for everything, the legend gives up its rows first.
  QSize minimumSizeHint() const override { return {0, 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int HeightFor(int width) const;

  NetworkViewProc& view_;
  double factor_ = 1.0;
  Contrast contrast_ = Contrast::Standard;
};

}  // namespace vemo::qt
