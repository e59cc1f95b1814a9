// The window "Réseau de neurones": non-modal, beside the main window. It shows the
// procedure's neuron table, with the boxes that choose the inputs to stimulate, and weight
// diagram with its legend (a second tab: the examples' cycle chart) and the graph of a small
// network beside it, the weight under the pointer and where the last export went, and sends
// the buttons' commands; Escape, "Fermer" and its close box close it. While a learning run
// is stepped, it shows the bar of steps, the speed control, the play timer, the plot of the
// example's error and the arithmetic of the neuron selected in the table; Space steps one
// propagation.
#pragma once

#include <QMargins>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/network_view.h"
#include "platform/qt/colours.h"
#include "platform/qt/zoomed_surface.h"

class QBoxLayout;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QShortcut;
class QSlider;
class QSplitter;
class QTabWidget;
class QTimer;
class QTableWidget;
class QVBoxLayout;

namespace vemo::qt {

class AppearanceControl;
class CyclesWidget;
class DiagramLegendWidget;
class FlowLayout;
class StepExplanationPanel;
class GraphWidget;

// The diagram, painted by the procedure through a presentation space, and sized from
// the viewport it is shown in. The keyboard reaches it: the arrows, Home and End move a
// cursor over its squares, framed while it has the focus, and a screen reader hears the
// weight under it.
class DiagramWidget final : public QWidget {
  Q_OBJECT

 public:
  // A weight's place: its neuron's row and its input's column, from 0.
  using Place = std::pair<int, int>;

  DiagramWidget(NetworkViewProc& view, QWidget* parent);
  // Takes the size the diagram needs in a viewport of `viewport`.
  void Fit(const QSize& viewport);
  CharBox Box() const;
  // Draws the diagram `factor` times larger in the colours of `contrast`.
  void SetAppearance(double factor, Contrast contrast);
  // The weights it shows, for assistive technology.
  std::unique_ptr<ReadableTable> Table() const { return view_.DiagramTable(); }
  // The weight under the cursor; none while the diagram shows no weight.
  std::optional<Place> Cursor() const;
  // Where `table`'s cell (row, column; -1 for a header) is painted, in this widget's
  // pixels and on the screen; empty where it is not.
  QRect CellInWidget(const ReadableTable& table, int row, int column) const;
  QRect CellOnScreen(const ReadableTable& table, int row, int column) const;
  // Tells the weight under the pointer again, as it stands now: the weights may have
  // changed under a pointer that did not move.
  void RefreshTip();

 Q_SIGNALS:
  void TipChanged(const QString& tip);
  // The cursor moved onto `cell`, in this widget's pixels: the view scrolls it into sight.
  void CursorMoved(const QRect& cell);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  ZoomedSurface Surface() const { return {size(), factor_}; }
  // Tells assistive technology that the weight under the cursor has the focus.
  void AnnounceCursor();

  NetworkViewProc& view_;
  std::optional<QPoint> pointer_;  // where the pointer is over the diagram
  Place cursor_{0, 0};
  double factor_ = 1.0;
  Contrast contrast_ = Contrast::Standard;
};

// The plot of the example's summed error, painted by the procedure.
class ErrorPlotWidget final : public QWidget {
 public:
  ErrorPlotWidget(NetworkViewProc& view, QWidget* parent);
  // Draws the plot `factor` times larger, as far as its largest size.
  void SetZoom(double factor);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  NetworkViewProc& view_;
  double factor_ = 1.0;
};

class NetworkViewWindow final : public QWidget {
 public:
  NetworkViewWindow(NetworkViewProc& view, QWidget* owner);

  // Reads the table again, repaints the diagram and opens or closes the exports.
  void Refresh();
  // Opens beside `main` in the room free there, or over it when that room is too small;
  // always on the screen, frame included, and again once the window manager has framed it
  // if its frame differs from the main window's.
  void PlaceBeside(const QWidget& main);
  // Drawn at `appearance`'s zoom and colours, and again at each change; its zoom keys
  // work in the window.
  void FollowAppearance(AppearanceControl& appearance);

  QTableWidget& Table() { return *table_; }
  DiagramWidget& Diagram() { return *diagram_; }
  DiagramLegendWidget& Legend() { return *legend_; }
  // The diagram's pane: its tabs, the diagram with its legend and the cycle chart.
  QTabWidget& Pane() { return *pane_; }
  CyclesWidget& Cycles() { return *cycles_; }
  // The graph beside the diagram, shown for the themes small enough for one.
  GraphWidget& Graph() { return *graph_; }
  QLabel& Summary() { return *summary_; }
  QLabel& Tip() { return *tip_; }
  // The bar of a stepped run, in the order of StepButtons.
  const std::vector<QPushButton*>& Steps() const { return steps_; }
  QWidget& StepBar() { return *step_bar_; }
  QSlider& Speed() { return *speed_; }
  QCheckBox& PauseAfterExamples() { return *pause_after_examples_; }
  ErrorPlotWidget& Plot() { return *plot_; }
  StepExplanationPanel& Explanation() { return *explanation_; }
  QLabel& ExportNote() { return *note_; }
  // What scrolls when the window is too low for it: everything it shows.
  QScrollArea& Page() { return *page_; }
  // The procedure's buttons, in order, each with its command.
  const std::vector<std::pair<int, QPushButton*>>& Buttons() const { return buttons_; }
  // Runs while a stepped run plays.
  const QTimer& PlayTimer() const { return *play_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FitDiagram();
  // The splitter's second pane: a tab of the diagram's scrolled area over its legend, and
  // a tab of the cycle chart.
  QWidget* DiagramPane();
  // The explanation follows the table's current row, after `previous` in the Tab order.
  void FollowSelectedNeuron(QWidget*& previous);
  void ShowExplanation(bool stepping);
  // Sets the table beside the diagram or over it, as a window `width` wide allows.
  void Arrange(int width);
  void Split();
  // The table and the diagram keep a least height that follows the zoom, as readable as at
  // 100 %, but never more than the page shows at once: scrolled to, they show whole.
  void KeepSplitLeastHeight();
  // The page's scroll bar shown or hidden as the page's height now asks, the page as wide
  // as the room beside it.
  void AskForPageBar();
  void Resize(const QSize& size);
  // The width that shows every column of the table whole.
  int TableWidth() const;
  // The window's least width with the table whole beside the diagram.
  int SideBySideWidth() const;
  // The least width of the diagram and, when shown, the graph beside it.
  int DiagramPaneWidth() const;
  // The window's least width with the step bar's buttons on one row beside the plot.
  int StepBarWidth() const;
  // The window's least width with the plot beside the step bar's controls, however they wrap.
  int PlotBesideWidth() const;
  // The window's least width with each row of buttons shown on one row.
  int RowWidth() const;
  void ApplyAppearance(const AppearanceControl& appearance);
  // The layout stands still as the texts change (see TextTable::room): each column as wide
  // as its cells, its room and what it took before under the same headers; the summary
  // as high as its room and what it took before at the same width; each step button as
  // wide as its widest label so far.
  void SizeColumns();
  // The choice of a pause after each example played, under the speed, next in the tabs.
  void AddPauseChoice(QVBoxLayout& controls, QWidget*& previous);
  void KeepSummaryHeight();
  void KeepStepWidths();
  // The window's size at the zoom, within the screen's free area.
  QSize ZoomedSize() const;
  // The least client size on `desktop` for a frame of `margins`, at the zoom in force.
  QSize LeastRoom(const QRect& desktop, const QMargins& margins) const;
  // The size it opens at: the zoomed default, or the least room where that is larger.
  QSize WantedSize(const QSize& least) const;

  NetworkViewProc& view_;
  QScrollArea* page_;  // what scrolls when the window is too low
  QLabel* summary_;
  QString summary_room_;
  int kept_summary_width_ = -1;
  int kept_summary_height_ = 0;
  QTableWidget* table_;
  QStringList headers_;
  std::vector<QStringList> column_room_;
  std::vector<int> kept_widths_;
  QScrollArea* scroll_;
  QSplitter* splitter_;
  bool split_ = false;  // the table's share has been given
  // The window placed beside until its frame is known to be the one reckoned with.
  const QWidget* placing_beside_ = nullptr;
  QMargins placed_margins_;
  DiagramWidget* diagram_;
  DiagramLegendWidget* legend_ = nullptr;  // under the diagram, in its pane
  QTabWidget* pane_ = nullptr;
  CyclesWidget* cycles_ = nullptr;  // the examples' cycle chart, in the pane's second tab
  GraphWidget* graph_;
  QLabel* tip_;
  QFont base_font_;  // before any zoom
  double factor_ = 1.0;
  QWidget* step_bar_;
  QBoxLayout* bar_;
  QVBoxLayout* controls_;
  std::vector<QPushButton*> steps_;
  QSlider* speed_;
  QLabel* speed_text_;
  QCheckBox* pause_after_examples_ = nullptr;
  ErrorPlotWidget* plot_;
  StepExplanationPanel* explanation_;  // the selected neuron's arithmetic, while stepping
  QTimer* play_;
  QShortcut* space_;
  QLabel* note_;  // where the last export went
  std::vector<std::pair<int, QPushButton*>> buttons_;
  FlowLayout* buttons_row_;
};

}  // namespace vemo::qt
