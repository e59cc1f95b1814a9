// The graph of the network beside the weight diagram: the procedure's NetworkGraph drawn
// as circles on a ring and lines between them, with its legend under it, and above it
// the choice of the weights drawn. Hidden while the graph holds no neuron; a screen
// reader reads its summary as its description.
#pragma once

#include <QWidget>

#include "platform/network_graph.h"
#include "platform/network_view.h"
#include "platform/qt/colours.h"

class QComboBox;
class QSplitter;

namespace vemo::qt {

class GraphWidget final : public QWidget {
 public:
  GraphWidget(NetworkViewProc& view, QWidget* parent);
  // Reads the graph again: shown or hidden, redrawn, its description renewed.
  void Refresh();
  // Lines `factor` times thicker, in the colours of `contrast`; the text follows the font.
  void SetAppearance(double factor, Contrast contrast);
  // The graph last read, and the choice of its weights.
  const NetworkGraph& Shown() const { return graph_; }
  QComboBox& Signs() { return *signs_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Where the ring and the legend are drawn: under the choice of weights.
  QRect Drawn() const;
  // The legend's height at the present font and width, and each row's, wrapped to the
  // width its texts have.
  int LegendHeight() const;
  int LegendRowHeight(const GraphLegendRow& row) const;
  int LegendTextWidth() const;
  // A neuron's circle: as large as the font asks, or less where the ring is crowded.
  double LargestNode() const;
  double NodeRadius(const QRectF& ring) const;
  void PaintLinks(QPainter& painter, const QRectF& ring) const;
  void PaintNeurons(QPainter& painter, const QRectF& ring) const;
  void PaintLegend(QPainter& painter, const QRect& area) const;

  NetworkViewProc& view_;
  QComboBox* signs_;  // its items in the order of LinkSigns
  NetworkGraph graph_;
  double factor_ = 1.0;
  Contrast contrast_ = Contrast::Standard;
  bool share_ = false;  // its share of the splitter is to be given
};

// The diagram `diagram` with `graph` at its right, the user sharing the room between them.
QSplitter* BesideGraph(QWidget* diagram, GraphWidget* graph, QWidget* parent);

}  // namespace vemo::qt
