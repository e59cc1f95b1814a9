// Drawing the network's graph and its legend.
#include "platform/qt/network_graph_widget.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/qt/qt_text.h"

namespace vemo::qt {
namespace {

constexpr int Margin = 6;
// Its least size: the ring of a small theme still readable. It asks for no more width,
// so that the splitter gives it its share of the room beside the diagram, no more.
constexpr int LeastSide = 160;
constexpr int WishedRingHeight = 320;
// A label takes at most this part of the ring's room, on either side of the ring.
constexpr int LabelShare = 6;
// The most columns the legend is laid out in, under the ring or beside it.
constexpr int LegendLargestColumns = 3;
// Line widths of the three strengths, at 100 %.
constexpr double ThinWidth = 1.0;
constexpr double MediumWidth = 2.5;
constexpr double ThickWidth = 4.5;
// Colours stand beside a second carrier: negative weights dashed, changed ones a diamond,
// lit neurons filled, given ones ringed twice.
const QColor PositiveInk(31, 79, 191);
const QColor NegativeInk(196, 98, 0);
const QColor ChangedInk(204, 0, 0);
const QColor LitFill(255, 212, 0);
const QColor NeuronInk(40, 40, 40);

double WidthOf(LinkStrength strength) {
  switch (strength) {
    case LinkStrength::Thin: return ThinWidth;
    case LinkStrength::Medium: return MediumWidth;
    case LinkStrength::Thick: return ThickWidth;
  }
  return ThinWidth;
}

// A neuron's centre in the widget for its place on the unit circle (y up).
QPointF OnRing(const QRectF& ring, const GraphNeuron& neuron) {
  const double radius = std::min(ring.width(), ring.height()) / 2;
  return ring.center() + QPointF(neuron.x * radius, -neuron.y * radius);
}

void Diamond(QPainter& painter, QPointF at, double half, const QColor& ink) {
  const QPointF points[] = {at + QPointF(0, -half), at + QPointF(half, 0), at + QPointF(0, half),
                            at + QPointF(-half, 0)};
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(ink);
  painter.drawPolygon(points, 4);
}

}  // namespace

GraphWidget::GraphWidget(NetworkViewProc& view, QWidget* parent)
    : QWidget(parent), view_(view), signs_(new QComboBox(this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(LeastSide, LeastSide);
  setAccessibleName(QStringLiteral("graphe du réseau"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(Margin, Margin, Margin, Margin);
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(QStringLiteral("&Graphe :"), this);
  label->setBuddy(signs_);
  // In the order of LinkSigns.
  signs_->addItems({QStringLiteral("poids positifs"), QStringLiteral("poids négatifs"), QStringLiteral("tous les poids")});
  // Its list, though hidden until it drops down, is a control a reader meets: named too.
  signs_->view()->setAccessibleName(QStringLiteral("poids tracés dans le graphe"));
  row->addWidget(label);
  row->addWidget(signs_, 1);
  layout->addLayout(row);
  layout->addStretch(1);
  connect(signs_, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  setVisible(false);
}

void GraphWidget::Refresh() {
  graph_ = view_.Graph(static_cast<LinkSigns>(std::max(0, signs_->currentIndex())));
  setAccessibleDescription(ToQString(graph_.summary));
  setToolTip(ToQString(graph_.summary));
  const bool shown = !graph_.neurons.empty();
  // Shown again, it is given its share once the splitter has laid it out.
  if (shown && isHidden()) share_ = true;
  setVisible(shown);
  update();
}

void GraphWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The splitter divides a change of its width by the stretch factors, and gives a widget
  // shown again all the room its size hint asks for: the share is given again.
  if (share_) Share();
}

void GraphWidget::Share() {
  auto* splitter = qobject_cast<QSplitter*>(parentWidget());
  if (isHidden() || splitter == nullptr || splitter->count() != 2 || !splitter->isVisible()) return;
  // Until the graph shows again.
  connect(splitter, &QSplitter::splitterMoved, this, &GraphWidget::LeaveShare, Qt::UniqueConnection);
  // Half the room each, or for the graph what holds each row of its legend on one line
  // where the diagram keeps its least beside it.
  const int room = splitter->width() - splitter->handleWidth();
  const int unwrapped = std::min(LegendRowWidth() + 2 * Margin, room - splitter->widget(0)->minimumSizeHint().width());
  const int graph = std::max(room / 2, unwrapped);
  if (splitter->sizes() != QList<int>{room - graph, graph}) splitter->setSizes({room - graph, graph});
}

QRect GraphWidget::Drawn() const {
  const int top = signs_->geometry().bottom() + Margin;
  return QRect(0, top, width(), std::max(0, height() - top));
}

void GraphWidget::SetAppearance(double factor, Contrast contrast) {
  factor_ = factor;
  contrast_ = contrast;
  updateGeometry();
  update();
}

QSize GraphWidget::sizeHint() const {
  return {static_cast<int>(LeastSide * factor_),
          signs_->sizeHint().height() + static_cast<int>(WishedRingHeight * factor_) + LegendHeight()};
}

int GraphWidget::LegendHeight() const {
  int height = Margin;
  for (const GraphLegendRow& row : graph_.legend) height += LegendRowHeight(row, width() - 2 * Margin);
  return height;
}

int GraphWidget::LegendRowHeight(const GraphLegendRow& row, int column) const {
  // A narrow column wraps its rows rather than cutting them.
  const int text_width = std::max(1, column - Margin - 2 * fontMetrics().height());
  const QRect text = fontMetrics().boundingRect(QRect(0, 0, text_width, QWIDGETSIZE_MAX), Qt::TextWordWrap,
                                                ToQString(row.text));
  return std::max(fontMetrics().height(), text.height()) + 2;
}

int GraphWidget::LegendRowWidth() const {
  int widest = 0;
  for (const GraphLegendRow& row : graph_.legend) {
    widest = std::max(widest, fontMetrics().horizontalAdvance(ToQString(row.text)));
  }
  // A pixel more than the text's width: rounded down, it would wrap.
  return widest + 1 + Margin + 2 * fontMetrics().height();
}

std::vector<QRect> GraphWidget::LegendColumns(QPoint top_left, int column, int columns) const {
  const int count = static_cast<int>(graph_.legend.size());
  const int per_column = (count + columns - 1) / columns;
  std::vector<QRect> rows;
  int y = top_left.y();
  for (int k = 0; k < count; ++k) {
    if (k % per_column == 0) y = top_left.y();
    const int line = LegendRowHeight(graph_.legend[static_cast<std::size_t>(k)], column);
    rows.emplace_back(top_left.x() + k / per_column * (column + Margin), y, column, line);
    y += line;
  }
  return rows;
}

int GraphWidget::LongestLabel() const {
  int label = 0;
  for (const GraphNeuron& n : graph_.neurons) label = std::max(label, fontMetrics().horizontalAdvance(ToQString(n.label)));
  return label;
}

double GraphWidget::RingRadius(const QRect& area) const {
  // Room for the labels around the ring: the longest, up to a share of the room.
  const int label = std::min(LongestLabel(), area.width() / LabelShare);
  const double node = LargestNode();
  const double room_x = area.width() / 2.0 - label - node - Margin;
  const double room_y = area.height() / 2.0 - fontMetrics().height() - node - Margin;
  return std::min(room_x, room_y);
}

int GraphWidget::LabelWidth(const QRect& area, double radius) const {
  // Its share of the room, or what a ring kept low by the height leaves beside it.
  const int beside = static_cast<int>(area.width() / 2.0 - radius - LargestNode() - Margin);
  return std::min(LongestLabel(), std::max(area.width() / LabelShare, beside));
}

GraphWidget::Plan GraphWidget::Planned() const {
  const QRect drawn = Drawn();
  const int wide = drawn.width() - 2 * Margin;
  const int count = static_cast<int>(graph_.legend.size());
  std::optional<Plan> best;
  double best_radius = 0;
  const auto consider = [&](const QRect& ring, std::vector<QRect> rows) {
    // Every row whole within the graph, clear of the ring.
    for (const QRect& row : rows) {
      if (!drawn.contains(row) || row.intersects(ring)) return;
    }
    const double radius = RingRadius(ring);
    if (best && radius <= best_radius) return;
    best = Plan{ring, std::move(rows)};
    best_radius = radius;
  };
  for (int columns = 1; columns <= std::min(LegendLargestColumns, std::max(1, count)); ++columns) {
    const int column = (wide - (columns - 1) * Margin) / columns;
    if (column <= 0) break;
    // Under the ring, at the graph's foot.
    std::vector<QRect> rows = LegendColumns({}, column, columns);
    int height = 0;
    for (const QRect& row : rows) height = std::max(height, row.bottom() + 1);
    for (QRect& row : rows) row.translate(drawn.left() + Margin, drawn.bottom() + 1 - height);
    consider(drawn.adjusted(Margin, 0, -Margin, -Margin - height), std::move(rows));
    // At the ring's right, its columns no wider than their widest row.
    const int beside = std::min(LegendRowWidth(), (wide - columns * Margin) / columns);
    if (beside <= 0) continue;
    const int legend_width = columns * beside + (columns - 1) * Margin;
    rows = LegendColumns({drawn.right() + 1 - Margin - legend_width, drawn.top()}, beside, columns);
    consider(drawn.adjusted(Margin, 0, -2 * Margin - legend_width, -Margin), std::move(rows));
  }
  if (best) return *best;
  // Too small for the whole legend: it takes at most half the height, in whole rows, so
  // that the ring stays; the last rows are given up rather than cut.
  std::vector<QRect> rows = LegendColumns({}, wide, 1);
  int height = 0;
  for (QRect& row : rows) {
    if (row.bottom() + 1 > drawn.height() / 2) row = QRect();
    else height = row.bottom() + 1;
  }
  for (QRect& row : rows) {
    if (!row.isEmpty()) row.translate(drawn.left() + Margin, drawn.bottom() + 1 - height);
  }
  return {drawn.adjusted(Margin, 0, -Margin, -Margin - height), std::move(rows)};
}

void GraphWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), contrast_ == Contrast::High ? QColor(Qt::white) : palette().color(QPalette::Base));
  painter.setRenderHint(QPainter::Antialiasing);
  const Plan plan = Planned();
  const QRect& area = plan.ring;
  const double radius = std::max(10.0, RingRadius(area));
  const QRectF ring(area.center().x() - radius, area.center().y() - radius, 2 * radius, 2 * radius);
  PaintLinks(painter, ring);
  PaintNeurons(painter, ring, LabelWidth(area, radius));
  PaintLegend(painter, plan.rows);
}

double GraphWidget::LargestNode() const { return std::max(4.0, fontMetrics().height() * 0.45); }

double GraphWidget::NodeRadius(const QRectF& ring) const {
  // Neighbours on a small ring keep a gap between them.
  const double spacing = std::numbers::pi * ring.width() / static_cast<double>(std::max<std::size_t>(1, graph_.neurons.size()));
  return std::max(3.0, std::min(LargestNode(), 0.4 * spacing));
}

void GraphWidget::PaintLinks(QPainter& painter, const QRectF& ring) const {
  const double node = NodeRadius(ring);
  const bool high = contrast_ == Contrast::High;
  for (const GraphLink& link : graph_.links) {
    const double width = WidthOf(link.strength) * factor_;
    QPen pen(high ? QColor(Qt::black) : link.positive ? PositiveInk : NegativeInk, width,
             link.positive ? Qt::SolidLine : Qt::DashLine, Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QPointF from = OnRing(ring, graph_.neurons[static_cast<std::size_t>(link.from)]);
    const QPointF to = OnRing(ring, graph_.neurons[static_cast<std::size_t>(link.to)]);
    {
      const QPointF along = to - from;
      const double length = std::max(1.0, std::hypot(along.x(), along.y()));
      const QPointF unit = along / length;
      // Each direction on its own side, so that both weights of a pair show.
      const QPointF side = QPointF(-unit.y(), unit.x()) * (1.5 * factor_ + width / 2);
      const QPointF start = from + side + unit * node;
      const QPointF end = to + side - unit * node;
      painter.drawLine(start, end);
      // The arrow's head at the neuron the weight feeds.
      const double head = 3 * factor_ + width;
      const QPointF back = end - unit * head * 1.6;
      const QPointF across = QPointF(-unit.y(), unit.x()) * head * 0.7;
      const QPointF points[] = {end, back + across, back - across};
      painter.setPen(Qt::NoPen);
      painter.setBrush(pen.color());
      painter.drawPolygon(points, 3);
      if (link.changed) Diamond(painter, (start + end) / 2, 4 * factor_, ChangedInk);
    }
  }
}

void GraphWidget::PaintNeurons(QPainter& painter, const QRectF& ring, int label) const {
  const double node = NodeRadius(ring);
  const bool high = contrast_ == Contrast::High;
  const QColor ink = high ? QColor(Qt::black) : NeuronInk;
  for (const GraphNeuron& n : graph_.neurons) {
    const QPointF at = OnRing(ring, n);
    painter.setPen(QPen(ink, 1.5 * factor_));
    painter.setBrush(n.lit ? (high ? QColor(Qt::black) : LitFill) : QColor(Qt::white));
    painter.drawEllipse(at, node, node);
    const double outer = node + (n.given ? 3 * factor_ : 0);
    if (n.given) {
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(at, outer, outer);
    }
    // The label outside the ring, read along its radius.
    QFont font = painter.font();
    font.setBold(n.lit);
    painter.setFont(font);
    const QString text = ToQString(n.label);
    const QFontMetricsF metrics(font, this);
    // A pixel more than the text's width: rounded down, it would be cut short.
    const double w = std::min(std::ceil(metrics.horizontalAdvance(text)) + 1, static_cast<double>(std::max(label, 1)));
    const double h = metrics.height();
    const QPointF edge = at + QPointF(n.x, -n.y) * (outer + 3 * factor_);
    QRectF box(0, 0, w, h);
    if (n.x > 0.1) box.moveTopLeft(QPointF(edge.x(), edge.y() - h / 2.0));
    else if (n.x < -0.1) box.moveTopRight(QPointF(edge.x(), edge.y() - h / 2.0));
    else if (n.y > 0) box.moveBottomLeft(QPointF(edge.x() - w / 2.0, edge.y()));
    else box.moveTopLeft(QPointF(edge.x() - w / 2.0, edge.y()));
    // Above the links and the neighbours' rings that pass under it.
    painter.fillRect(box, contrast_ == Contrast::High ? QColor(Qt::white) : palette().color(QPalette::Base));
    painter.setPen(ink);
    painter.drawText(box, Qt::AlignCenter, metrics.elidedText(text, Qt::ElideRight, w));
  }
  QFont font = painter.font();
  font.setBold(false);
  painter.setFont(font);
}

void GraphWidget::PaintLegend(QPainter& painter, const std::vector<QRect>& rows) const {
  const bool high = contrast_ == Contrast::High;
  const int sample = fontMetrics().height() * 2;
  for (std::size_t k = 0; k < rows.size() && k < graph_.legend.size(); ++k) {
    const GraphLegendRow& row = graph_.legend[k];
    const QRect& place = rows[k];
    if (place.isEmpty()) continue;
    // The sample beside the text's first line.
    const double first = fontMetrics().height() / 2.0 + 1;
    const QPointF left(place.left(), place.top() + first);
    const QPointF right(place.left() + sample, place.top() + first);
    const QPointF middle = (left + right) / 2;
    const double node = std::max(4.0, fontMetrics().height() * 0.35);
    painter.setBrush(Qt::NoBrush);
    const QColor positive = high ? QColor(Qt::black) : PositiveInk;
    switch (row.sample) {
      case LegendSample::Positive:
        painter.setPen(QPen(positive, MediumWidth * factor_, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(left, right);
        break;
      case LegendSample::Negative:
        painter.setPen(QPen(high ? QColor(Qt::black) : NegativeInk, MediumWidth * factor_, Qt::DashLine, Qt::FlatCap));
        painter.drawLine(left, right);
        break;
      case LegendSample::Thin:
      case LegendSample::Medium:
      case LegendSample::Thick: {
        const LinkStrength strength = row.sample == LegendSample::Thin     ? LinkStrength::Thin
                                      : row.sample == LegendSample::Medium ? LinkStrength::Medium
                                                                           : LinkStrength::Thick;
        painter.setPen(QPen(positive, WidthOf(strength) * factor_, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(left, right);
        break;
      }
      case LegendSample::Changed: Diamond(painter, middle, 4 * factor_, ChangedInk); break;
      case LegendSample::Lit:
        painter.setPen(QPen(high ? QColor(Qt::black) : NeuronInk, 1.5 * factor_));
        painter.setBrush(high ? QColor(Qt::black) : LitFill);
        painter.drawEllipse(middle, node, node);
        break;
      case LegendSample::Given:
        painter.setPen(QPen(high ? QColor(Qt::black) : NeuronInk, 1.5 * factor_));
        painter.setBrush(QColor(Qt::white));
        painter.drawEllipse(middle, node, node);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(middle, node + 3 * factor_, node + 3 * factor_);
        break;
    }
    painter.setPen(high ? QColor(Qt::black) : palette().color(QPalette::Text));
    const QRect text = place.adjusted(sample + Margin, 0, 0, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, ToQString(row.text));
  }
}

QSplitter* BesideGraph(QWidget* diagram, GraphWidget* graph, QWidget* parent) {
  auto* pair = new QSplitter(Qt::Horizontal, parent);
  pair->addWidget(diagram);
  pair->addWidget(graph);
  pair->setStretchFactor(0, 1);
  pair->setStretchFactor(1, 1);
  pair->setChildrenCollapsible(false);
  return pair;
}

}  // namespace vemo::qt
