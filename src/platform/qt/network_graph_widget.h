// The graph of the network beside the weight diagram: the procedure's NetworkGraph drawn
// as circles on a ring and lines between them, with its legend under it or beside it, and
// above it the choice of the weights drawn. Hidden while the graph holds no neuron; a screen
// reader reads its summary as its description.
#pragma once

#include <QWidget>
#include <vector>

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

  // Where the ring is drawn with its labels, and each row of the legend, in the legend's
  // order: under the ring or at its right, in one column or more, whichever leaves the
  // largest ring with every row whole. Where none holds every row, the legend takes at
  // most half the height and the rows it has no room for are empty.
  struct Plan {
    QRect ring;
    std::vector<QRect> rows;
  };
  Plan Planned() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Takes its share of the splitter beside the diagram: half, or what holds each row of its
  // legend on one line where the diagram keeps its least room; the user's own share, once
  // the handle is moved, is left as it is.
  void Share();
  void LeaveShare() { share_ = false; }
  // Where the ring and the legend are drawn: under the choice of weights.
  QRect Drawn() const;
  // The legend's height in one column as wide as the graph, and a row's in a column
  // `column` wide, its text wrapped beside its sample.
  int LegendHeight() const;
  int LegendRowHeight(const GraphLegendRow& row, int column) const;
  // The widest row, its text on one line.
  int LegendRowWidth() const;
  // The legend in `columns` columns `column` wide from `top_left`, each column as many rows
  // as the first: each row's place.
  std::vector<QRect> LegendColumns(QPoint top_left, int column, int columns) const;
  // The ring's radius in `area`, its labels around it, and the widest a label is drawn
  // beside a ring of `radius` there.
  int LongestLabel() const;
  double RingRadius(const QRect& area) const;
  int LabelWidth(const QRect& area, double radius) const;
  // A neuron's circle: as large as the font asks, or less where the ring is crowded.
  double LargestNode() const;
  double NodeRadius(const QRectF& ring) const;
  void PaintLinks(QPainter& painter, const QRectF& ring) const;
  void PaintNeurons(QPainter& painter, const QRectF& ring, int label) const;
  void PaintLegend(QPainter& painter, const std::vector<QRect>& rows) const;

  NetworkViewProc& view_;
  QComboBox* signs_;  // its items in the order of LinkSigns
  NetworkGraph graph_;
  double factor_ = 1.0;
  Contrast contrast_ = Contrast::Standard;
  bool share_ = true;  // its share of the splitter follows the legend, not the user's hand
};

// The diagram `diagram` with `graph` at its right, the user sharing the room between them.
QSplitter* BesideGraph(QWidget* diagram, GraphWidget* graph, QWidget* parent);

}  // namespace vemo::qt
