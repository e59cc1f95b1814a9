// The network view window's widgets.
#include "platform/qt/network_view_window.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/qt/appearance_control.h"
#include "platform/qt/cycles_widget.h"
#include "platform/qt/diagram_legend_widget.h"
#include "platform/qt/flow_layout.h"
#include "platform/qt/network_graph_widget.h"
#include "platform/qt/painter_presentation_space.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/step_explanation_panel.h"
#include "platform/qt/table_accessible.h"
#include "platform/qt/window_placement.h"

namespace vemo::qt {
namespace {

// The client area the view would like: the table whole and the diagram at readable squares.
constexpr int WindowWidth = 1200;
constexpr int WindowHeight = 760;
constexpr int Spacing = 8;
// The least room the diagram keeps beside the table; it scrolls within it.
constexpr int DiagramLeastWidth = 160;
// The least height of the table and diagram together at 100 %, which a too low window
// scrolls to; it grows with the zoom as far as the page shows at once.
constexpr int SplitLeastHeight = 240;
// The table's and the diagram's shares of the room the splitter gives them.
constexpr int TableShare = 2;
constexpr int DiagramShare = 3;
constexpr int PlotWidth = 280;
constexpr int PlotHeight = 110;
// The plot grows with the zoom up to twice its size, which holds its title whole, so that
// a low zoomed window keeps room for the table and the diagram.
constexpr double PlotLargestFactor = 2.0;

// The diagram's pane asks for the room its diagram asks for, no more: its tabs and the
// legend share that room rather than making the window scroll on a low screen.
class DiagramTabs final : public QTabWidget {
 public:
  DiagramTabs(const QWidget& diagram_area, QWidget* parent) : QTabWidget(parent), diagram_area_(diagram_area) {}
  QSize sizeHint() const override { return diagram_area_.sizeHint(); }

 private:
  const QWidget& diagram_area_;
};

// The table and the diagram ask for no more height than their least. A page holding a
// wrapped text is laid out by its parts' preferred heights, which would push what lies
// below them past a low window's edge: so they give up their height first, as they scroll
// within themselves, and still take every pixel left over by their stretch.
class TableAndDiagram final : public QSplitter {
 public:
  using QSplitter::QSplitter;
  QSize sizeHint() const override { return {QSplitter::sizeHint().width(), minimumHeight()}; }
};

}  // namespace

DiagramWidget::DiagramWidget(NetworkViewProc& view, QWidget* parent) : QWidget(parent), view_(view) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  InstallTableAccessibility();
}

std::optional<DiagramWidget::Place> DiagramWidget::Cursor() const {
  const std::unique_ptr<ReadableTable> table = Table();
  if (table->Rows() == 0 || table->Columns() == 0) return std::nullopt;
  // The diagram may have shrunk since the cursor last moved.
  return Place{std::min(cursor_.first, table->Rows() - 1), std::min(cursor_.second, table->Columns() - 1)};
}

QRect DiagramWidget::CellInWidget(const ReadableTable& table, int row, int column) const {
  const ZoomedSurface surface = Surface();
  const std::optional<Rect> area =
      table.Area(row, column, {0, 0, surface.Width(), surface.Height()}, Box());
  return area ? surface.ToDevice(*area) : QRect();
}

QRect DiagramWidget::CellOnScreen(const ReadableTable& table, int row, int column) const {
  return PaintedCellOnScreen(*this, Surface(), font(), table, row, column);
}

void DiagramWidget::keyPressEvent(QKeyEvent* event) {
  const std::unique_ptr<ReadableTable> table = Table();
  const std::optional<Place> at = Cursor();
  if (!at || event->modifiers() != Qt::NoModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  auto [row, column] = *at;
  switch (event->key()) {
    case Qt::Key_Left: column = std::max(0, column - 1); break;
    case Qt::Key_Right: column = std::min(table->Columns() - 1, column + 1); break;
    case Qt::Key_Up: row = std::max(0, row - 1); break;
    case Qt::Key_Down: row = std::min(table->Rows() - 1, row + 1); break;
    case Qt::Key_Home: column = 0; break;
    case Qt::Key_End: column = table->Columns() - 1; break;
    default: QWidget::keyPressEvent(event); return;
  }
  cursor_ = {row, column};
  update();
  Q_EMIT CursorMoved(CellInWidget(*table, row, column));
  AnnounceCursor();
}

void DiagramWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
  // After the widget's own focus event, which Qt sends once this returns.
  QTimer::singleShot(0, this, [this] {
    if (hasFocus()) AnnounceCursor();
  });
}

void DiagramWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void DiagramWidget::AnnounceCursor() {
  const std::optional<Place> at = Cursor();
  QAccessibleInterface* diagram = QAccessible::queryAccessibleInterface(this);
  if (!at || diagram == nullptr || diagram->tableInterface() == nullptr) return;
  QAccessibleInterface* cell = diagram->tableInterface()->cellAt(at->first, at->second);
  if (cell == nullptr) return;
  QAccessibleEvent focus(cell, QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

CharBox DiagramWidget::Box() const { return DefaultCharBox(PanelFont(font())); }

void DiagramWidget::Fit(const QSize& viewport) {
  const ZoomedSurface shown(viewport, factor_);
  const Rect size = view_.DiagramSize({0, 0, shown.Width(), shown.Height()}, Box());
  resize(static_cast<int>(std::ceil(size.right * factor_)), static_cast<int>(std::ceil(size.top * factor_)));
}

void DiagramWidget::SetAppearance(double factor, Contrast contrast) {
  factor_ = factor;
  contrast_ = contrast;
  update();
}

void DiagramWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const ZoomedSurface surface = Surface();
  surface.Transform(painter);
  PainterPresentationSpace ps(painter, surface.Width(), surface.Height(), palette(), contrast_);
  view_.PaintDiagram(ps, contrast_ == Contrast::High);
  const std::optional<Place> at = Cursor();
  if (!hasFocus() || !at) return;
  // The cursor: a frame just inside its square's cell, in the focus colour.
  painter.resetTransform();
  const int width = std::max(2, static_cast<int>(std::lround(2 * factor_)));
  painter.setPen(QPen(palette().color(QPalette::Highlight), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  const QRect cell = CellInWidget(*Table(), at->first, at->second);
  painter.drawRect(QRectF(cell).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
}

void DiagramWidget::mouseMoveEvent(QMouseEvent* event) {
  pointer_ = event->position().toPoint();
  RefreshTip();
}

void DiagramWidget::RefreshTip() {
  const ZoomedSurface surface = Surface();
  const std::string tip =
      pointer_ ? view_.DiagramTip({0, 0, surface.Width(), surface.Height()}, Box(), surface.At(*pointer_))
               : std::string();
  setToolTip(ToQString(tip));
  Q_EMIT TipChanged(ToQString(tip));
}

void DiagramWidget::leaveEvent(QEvent* /*event*/) {
  pointer_.reset();
  RefreshTip();
}

void DiagramWidget::hideEvent(QHideEvent* event) {
  // A window closed and opened again has no pointer over it until the pointer moves; its
  // refresh tells so. Nothing is told here: the window may be going.
  QWidget::hideEvent(event);
  pointer_.reset();
}

ErrorPlotWidget::ErrorPlotWidget(NetworkViewProc& view, QWidget* parent) : QWidget(parent), view_(view) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFixedSize(PlotWidth, PlotHeight);
  setAccessibleName(QStringLiteral("erreur de l'exemple"));
  setAccessibleDescription(
      QStringLiteral("courbe de l'erreur sommée de l'exemple après chacune de ses propagations, la dernière à droite"));
  InstallTableAccessibility();
}

void ErrorPlotWidget::SetZoom(double factor) {
  factor_ = std::min(factor, PlotLargestFactor);
  setFixedSize(static_cast<int>(std::lround(PlotWidth * factor_)), static_cast<int>(std::lround(PlotHeight * factor_)));
  update();
}

void ErrorPlotWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const ZoomedSurface surface(size(), factor_);
  surface.Transform(painter);
  PainterPresentationSpace ps(painter, surface.Width(), surface.Height(), palette());
  view_.PaintErrorPlot(ps);
}

NetworkViewWindow::NetworkViewWindow(NetworkViewProc& view, QWidget* owner)
    : QWidget(owner, Qt::Window), view_(view), summary_(new QLabel(this)), table_(new QTableWidget(this)),
      scroll_(new QScrollArea(this)), diagram_(new DiagramWidget(view, scroll_)), tip_(new QLabel(this)),
      step_bar_(new QWidget(this)), speed_(new QSlider(Qt::Horizontal, step_bar_)), speed_text_(new QLabel(step_bar_)),
      plot_(new ErrorPlotWidget(view, step_bar_)), explanation_(new StepExplanationPanel(view, this)),
      play_(new QTimer(this)),
      note_(new QLabel(this)) {
  setWindowTitle(ToQString(NetworkViewTitle));
  setAttribute(Qt::WA_DeleteOnClose, false);
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // At the top of the room it keeps (see KeepSummaryHeight).
  summary_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  summary_->installEventFilter(this);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the table for the diagram and the buttons; the arrows move among its cells.
  table_->setTabKeyNavigation(false);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->verticalHeader()->setVisible(false);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
  table_->setAccessibleName(QStringLiteral("neurones du réseau : une ligne par neurone"));
  // A box ticked or cleared, by the mouse or by Space, tells the procedure, and a screen
  // reader, which Qt's table does not tell.
  connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if ((item->flags() & Qt::ItemIsUserCheckable) == 0) return;
    view_.TickRow(item->row(), item->checkState() == Qt::Checked);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(table_);
    QAccessibleInterface* cell = table != nullptr && table->tableInterface() != nullptr
                                     ? table->tableInterface()->cellAt(item->row(), item->column())
                                     : nullptr;
    if (cell == nullptr) return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(cell, changed);
    QAccessible::updateAccessibility(&event);
  });
  table_->installEventFilter(this);
  scroll_->setWidget(diagram_);
  scroll_->setWidgetResizable(false);
  scroll_->setBackgroundRole(QPalette::Window);
  scroll_->setMinimumWidth(DiagramLeastWidth);
  // The diagram itself takes the focus, and keeps the square under its cursor in sight.
  scroll_->setFocusPolicy(Qt::NoFocus);
  connect(diagram_, &DiagramWidget::CursorMoved, this, [this](const QRect& cell) {
    scroll_->ensureVisible(cell.center().x(), cell.center().y(), cell.width(), cell.height());
  });

  splitter_ = new TableAndDiagram(Qt::Horizontal, this);
  QSplitter* splitter = splitter_;
  splitter->addWidget(table_);
  graph_ = new GraphWidget(view, this);
  splitter->addWidget(BesideGraph(DiagramPane(), graph_, this));
  splitter->setStretchFactor(0, TableShare);
  splitter->setStretchFactor(1, DiagramShare);
  splitter->setChildrenCollapsible(false);
  splitter->setMinimumHeight(SplitLeastHeight);
  connect(splitter, &QSplitter::splitterMoved, this, [this] { FitDiagram(); });
  // The table's share is given, and the diagram fitted, as the layout sizes them.
  splitter->installEventFilter(this);
  scroll_->viewport()->installEventFilter(this);

  // The bar of a stepped run: its buttons and speed on the left, the error plot beside them.
  auto* bar = new QBoxLayout(QBoxLayout::LeftToRight, step_bar_);
  bar_ = bar;
  bar->setContentsMargins(0, 0, 0, 0);
  auto* controls = new QVBoxLayout;
  controls_ = controls;
  // The buttons wrap onto further rows when the zoomed bar is narrower than they are.
  auto* steps = new FlowLayout;
  setTabOrder(table_, diagram_);
  // The pane's tabs after the diagram they show, then the graph's choice where it stands
  // beside them; skipped while it is hidden.
  setTabOrder(diagram_, pane_);
  setTabOrder(pane_, &graph_->Signs());
  QWidget* previous = &graph_->Signs();
  for (const ViewButton& button : view_.StepButtons()) {
    auto* push = new QPushButton(WithMnemonic(button.label), step_bar_);
    connect(push, &QPushButton::clicked, this, [this, id = button.command] { view_.Command(id); });
    steps->addWidget(push);
    setTabOrder(previous, push);
    previous = push;
    steps_.push_back(push);
  }
  controls->addLayout(steps);
  auto* speed = new QHBoxLayout;
  auto* speed_label = new QLabel(QStringLiteral("&Vitesse :"), step_bar_);
  speed_label->setBuddy(speed_);
  speed_->setPageStep(1);
  speed->addWidget(speed_label);
  speed->addWidget(speed_, 1);
  speed->addWidget(speed_text_, 1);
  controls->addLayout(speed);
  setTabOrder(previous, speed_);
  previous = speed_;
  AddPauseChoice(*controls, previous);
  connect(speed_, &QSlider::valueChanged, this, [this](int level) {
    if (level != view_.Speed()) view_.SetSpeed(level);
  });
  bar->addLayout(controls, 1);
  bar->addWidget(plot_);
  step_bar_->setVisible(false);
  FollowSelectedNeuron(previous);
  connect(play_, &QTimer::timeout, this, [this] { view_.PlayTick(); });
  // Only while stepping: otherwise Space presses the focused button, as everywhere.
  space_ = new QShortcut(QKeySequence(Qt::Key_Space), this);
  space_->setEnabled(false);
  connect(space_, &QShortcut::activated, this, [this] {
    if (view_.Stepping()) view_.Command(view_.StepButtons().front().command);
  });

  auto* buttons = new FlowLayout;
  buttons_row_ = buttons;
  for (const ViewButton& button : view_.Buttons()) {
    auto* push = new QPushButton(WithMnemonic(button.label), this);
    connect(push, &QPushButton::clicked, this, [this, id = button.command] { view_.Command(id); });
    buttons->addWidget(push);
    setTabOrder(previous, push);
    previous = push;
    buttons_.push_back({button.command, push});
  }
  auto* close_button = new QPushButton(QStringLiteral("&Fermer"), this);
  connect(close_button, &QPushButton::clicked, this, &QWidget::close);
  buttons->AddTrailingWidget(close_button);
  setTabOrder(previous, close_button);

  // Everything scrolls together when the zoomed window is too low for it: a window as high
  // as the screen still shows every control, one part after the other.
  page_ = new QScrollArea(this);
  page_->setFrameShape(QFrame::NoFrame);
  page_->setWidgetResizable(true);
  page_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab goes through its controls, which it scrolls to, never to the page itself.
  page_->setFocusPolicy(Qt::NoFocus);
  auto* page = new QWidget(page_);
  auto* shown = new QVBoxLayout(page);
  shown->setContentsMargins(0, 0, 0, 0);
  shown->setSpacing(Spacing);
  shown->addWidget(summary_);
  shown->addWidget(splitter, 1);
  // The weight under the pointer and where the last export went: two lines kept, blank
  // most of the time, with no gap between them.
  auto* readouts = new QVBoxLayout;
  readouts->setSpacing(0);
  readouts->addWidget(tip_);
  readouts->addWidget(note_);
  shown->addLayout(readouts);
  shown->addWidget(step_bar_);
  shown->addWidget(explanation_);
  shown->addLayout(buttons);
  page_->setWidget(page);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(page_);
  // A blank line while no weight is under the pointer, so that nothing below moves.
  connect(diagram_, &DiagramWidget::TipChanged, tip_,
          [line = tip_](const QString& tip) { line->setText(tip.isEmpty() ? QStringLiteral(" ") : tip); });
  tip_->setText(QStringLiteral(" "));
  // A long path is cut at the window's edge rather than widening it; the tip shows it whole.
  note_->setTextFormat(Qt::PlainText);
  note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  note_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  note_->setMinimumHeight(note_->fontMetrics().height());

  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  // The function keys work from the view as from the main window: it shares the frame's
  // accelerator actions, which the frame enables and disables for both.
  addActions(owner->actions());
  resize(WindowWidth, WindowHeight);
  base_font_ = ZoomedFont(font(), 1.0);
}

void NetworkViewWindow::FollowAppearance(AppearanceControl& appearance) {
  appearance.AddZoomKeys(*this);
  ApplyAppearance(appearance);
  connect(&appearance, &AppearanceControl::Changed, this, [this, &appearance] { ApplyAppearance(appearance); });
}

QSize NetworkViewWindow::ZoomedSize() const {
  return WithinFreeArea(*this, WantedSize(LeastRoom(AvailableDesktop(*this), FrameMargins(*this))));
}

QSize NetworkViewWindow::LeastRoom(const QRect& desktop, const QMargins& margins) const {
  // The room the table needs whole beside the diagram and each row of buttons on a single
  // row; the screen's whole width where it has less, the rows then wrapping and the table
  // standing over the diagram.
  const QSize hint = minimumSizeHint();
  return {std::min(std::max({SideBySideWidth(), RowWidth(), hint.width()}), ClientRoom(desktop, margins).width()),
          hint.height()};
}

QSize NetworkViewWindow::WantedSize(const QSize& least) const {
  return {std::max(static_cast<int>(std::lround(WindowWidth * factor_)), least.width()),
          std::max(static_cast<int>(std::lround(WindowHeight * factor_)), least.height())};
}

void NetworkViewWindow::ApplyAppearance(const AppearanceControl& appearance) {
  factor_ = appearance.Factor(*this);
  // The widgets take the zoomed font; the diagram keeps the unzoomed one it is laid out
  // in, and its painter scales it.
  const bool zoomed = factor_ != 1.0;
  setFont(zoomed ? ZoomedFont(base_font_, factor_) : QFont());
  diagram_->setFont(zoomed ? base_font_ : QFont());
  plot_->setFont(zoomed ? base_font_ : QFont());
  plot_->SetZoom(factor_);
  diagram_->SetAppearance(factor_, appearance.HighContrast() ? Contrast::High : Contrast::Standard);
  legend_->setFont(zoomed ? base_font_ : QFont());
  cycles_->setFont(zoomed ? base_font_ : QFont());
  cycles_->Fit(factor_);
  legend_->SetAppearance(factor_, appearance.HighContrast() ? Contrast::High : Contrast::Standard);
  graph_->SetAppearance(factor_, appearance.HighContrast() ? Contrast::High : Contrast::Standard);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
  // What was kept was measured in the font before.
  kept_widths_.clear();
  SizeColumns();
  // Kept again once the summary is laid out in the new font.
  kept_summary_height_ = 0;
  kept_summary_width_ = -1;
  summary_->setMinimumHeight(0);
  for (QPushButton* push : steps_) push->setMinimumWidth(0);
  KeepStepWidths();
  split_ = false;
  if (!isVisible()) {
    Arrange(width());
    KeepSplitLeastHeight();
    return;
  }
  Resize(ZoomedSize());
  KeepInFreeArea(*this);
  // A resize gave it for the new size; a window the zoom leaves at its size is given it here.
  KeepSplitLeastHeight();
  // A window the screen already held at its largest keeps its size: no resize of the
  // splitter divides it again, so it is divided now.
  Split();
}

void NetworkViewWindow::Refresh() {
  const TextTable table = view_.Neurons();
  summary_->setText(ToQString(table.summary));
  if (const QString room = ToQString(table.summary_room); room != summary_room_) {
    summary_room_ = room;
    kept_summary_height_ = 0;
  }
  table_->setColumnCount(static_cast<int>(table.headers.size()));
  QStringList headers;
  for (const std::string& header : table.headers) headers << ToQString(header);
  table_->setHorizontalHeaderLabels(headers);
  if (headers != headers_) {
    headers_ = headers;
    kept_widths_.clear();
  }
  column_room_.clear();
  for (const std::vector<std::string>& texts : table.room) {
    QStringList& room = column_room_.emplace_back();
    for (const std::string& text : texts) room << ToQString(text);
  }
  // Filling the boxes is no tick of the user's.
  const QSignalBlocker filling(table_);
  table_->setRowCount(static_cast<int>(table.rows.size()));
  for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
    const auto& row = table.rows[static_cast<std::size_t>(r)];
    for (int c = 0; c < static_cast<int>(row.size()); ++c) {
      auto* item = new QTableWidgetItem(ToQString(row[static_cast<std::size_t>(c)]));
      if (table.alignments[static_cast<std::size_t>(c)] == Alignment::Right) {
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
      // Only a box can be ticked: an item is checkable unless told otherwise.
      const Tick tick = c == table.tick_column ? table.ticks[static_cast<std::size_t>(r)] : Tick::None;
      item->setFlags(item->flags().setFlag(Qt::ItemIsUserCheckable, tick != Tick::None));
      if (tick != Tick::None) {
        item->setCheckState(tick == Tick::On ? Qt::Checked : Qt::Unchecked);
        // A box is read as the input it ticks, not as the value beside it.
        item->setData(Qt::AccessibleTextRole, ToQString(row.front()));
      }
      table_->setItem(r, c, item);
    }
  }
  SizeColumns();
  KeepSummaryHeight();
  Arrange(width());
  for (const auto& [id, push] : buttons_) push->setEnabled(view_.ButtonOpen(id));
  note_->setText(ToQString(view_.ExportNote()));
  note_->setToolTip(note_->text());
  // Selectable, it would take a click's focus: while it says nothing, nothing stops on it.
  note_->setFocusPolicy(note_->text().isEmpty() ? Qt::NoFocus : Qt::ClickFocus);
  const bool stepping = view_.Stepping();
  step_bar_->setVisible(stepping);
  space_->setEnabled(stepping);
  if (stepping) {
    // The play button's label says what it does now.
    const auto buttons = view_.StepButtons();
    for (std::size_t k = 0; k < steps_.size(); ++k) steps_[k]->setText(WithMnemonic(buttons[k].label));
    KeepStepWidths();
    speed_->setRange(0, view_.SpeedLevels() - 1);
    speed_->setValue(view_.Speed());
    speed_text_->setText(ToQString(view_.SpeedText()));
    // Read with the slider, whose own value is only a level.
    speed_->setAccessibleDescription(speed_text_->text());
    const QSignalBlocker shown(pause_after_examples_);
    pause_after_examples_->setChecked(view_.PausesAfterExamples());
    plot_->update();
  }
  ShowExplanation(stepping);
  if (const std::optional<int> interval = view_.PlayInterval()) {
    if (!play_->isActive() || play_->interval() != *interval) play_->start(*interval);
  } else {
    play_->stop();
  }
  graph_->Refresh();
  if (isVisible()) Split();
  FitDiagram();
  diagram_->update();
  cycles_->Fit(factor_);
  diagram_->RefreshTip();
}

void NetworkViewWindow::FollowSelectedNeuron(QWidget*& previous) {
  explanation_->setVisible(false);
  setTabOrder(previous, &explanation_->Text());
  previous = &explanation_->Text();
  connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (view_.Stepping()) explanation_->Show(row);
  });
}

void NetworkViewWindow::ShowExplanation(bool stepping) {
  explanation_->setVisible(stepping);
  if (stepping) explanation_->Show(table_->currentRow());
}

void NetworkViewWindow::AddPauseChoice(QVBoxLayout& controls, QWidget*& previous) {
  pause_after_examples_ = new QCheckBox(QStringLiteral("Pause à la fin de cha&que exemple"), step_bar_);
  connect(pause_after_examples_, &QCheckBox::toggled, this, [this](bool on) { view_.SetPauseAfterExamples(on); });
  controls.addWidget(pause_after_examples_);
  setTabOrder(previous, pause_after_examples_);
  previous = pause_after_examples_;
}

void NetworkViewWindow::SizeColumns() {
  table_->resizeColumnsToContents();
  // As the delegate pads a cell's text, and the grid line beside it.
  const int padding = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1) +
                      (table_->showGrid() ? 1 : 0);
  const QFontMetricsF metrics(table_->font());
  kept_widths_.resize(static_cast<std::size_t>(table_->columnCount()), 0);
  for (int c = 0; c < table_->columnCount(); ++c) {
    int& kept = kept_widths_[static_cast<std::size_t>(c)];
    kept = std::max(kept, table_->columnWidth(c));
    if (static_cast<std::size_t>(c) < column_room_.size()) {
      for (const QString& text : column_room_[static_cast<std::size_t>(c)]) {
        kept = std::max(kept, static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + padding);
      }
    }
    table_->setColumnWidth(c, kept);
  }
}

void NetworkViewWindow::KeepSummaryHeight() {
  const int width = summary_->width();
  if (width != kept_summary_width_) {
    kept_summary_width_ = width;
    kept_summary_height_ = 0;
  }
  // Measured on a label of its own, as the summary's own height is held by what was kept.
  QLabel measure;
  measure.setFont(summary_->font());
  measure.setWordWrap(true);
  measure.setTextInteractionFlags(summary_->textInteractionFlags());
  measure.setContentsMargins(summary_->contentsMargins());
  for (const QString& text : {summary_->text(), summary_room_}) {
    measure.setText(text);
    if (!text.isEmpty()) kept_summary_height_ = std::max(kept_summary_height_, measure.heightForWidth(width));
  }
  summary_->setMinimumHeight(kept_summary_height_);
}

void NetworkViewWindow::KeepStepWidths() {
  for (QPushButton* push : steps_) push->setMinimumWidth(std::max(push->minimumWidth(), push->sizeHint().width()));
}

void NetworkViewWindow::Arrange(int width) {
  // Side by side while the window's width holds every column of the table whole beside
  // the diagram's least room; else the table over the diagram, both as wide as the window,
  // the table scrolling sideways when its columns are wider still.
  const bool side = width >= SideBySideWidth();
  // The plot beside the bar's controls while their least width fits beside it, the buttons
  // wrapping onto further rows, else under them: under, it would take the height of the
  // table and the diagram on a low screen.
  bar_->setDirection(width >= PlotBesideWidth() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  // Every column whole side by side: the splitter may give the table more room, never less.
  table_->setMinimumWidth(side ? TableWidth() : 0);
  const Qt::Orientation orientation = side ? Qt::Horizontal : Qt::Vertical;
  if (splitter_->orientation() == orientation) return;
  splitter_->setOrientation(orientation);
  split_ = false;
}

void NetworkViewWindow::Resize(const QSize& size) {
  // Arranged for the width it takes, and its least size given at the zoom in force first,
  // so that neither the table's least width nor another zoom's holds it wider.
  Arrange(size.width());
  layout()->activate();
  resize(size);
  // The page's bar, shown at a larger zoom, would otherwise stay and take the width the
  // page now needs: it is asked for again at the new size.
  AskForPageBar();
}

int NetworkViewWindow::SideBySideWidth() const {
  // With room for the scroll bar of a page too low for the window.
  const QMargins margins = layout()->contentsMargins();
  return TableWidth() + splitter_->handleWidth() + DiagramPaneWidth() + margins.left() + margins.right() +
         style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, page_);
}

int NetworkViewWindow::DiagramPaneWidth() const {
  // The pane's tabs and legend may ask for more than the diagram's least room at a zoom.
  const int pane = std::max(DiagramLeastWidth, pane_->minimumSizeHint().width());
  if (!graph_->isVisibleTo(this)) return pane;
  return pane + splitter_->handleWidth() + graph_->minimumWidth();
}

int NetworkViewWindow::StepBarWidth() const {
  const QMargins margins = layout()->contentsMargins();
  return controls_->sizeHint().width() + bar_->spacing() + plot_->width() + margins.left() + margins.right();
}

int NetworkViewWindow::PlotBesideWidth() const {
  // With room for the scroll bar of a page too low for the window.
  const QMargins margins = layout()->contentsMargins();
  return controls_->minimumSize().width() + bar_->spacing() + plot_->width() + margins.left() + margins.right() +
         style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, page_);
}

int NetworkViewWindow::RowWidth() const {
  const QMargins margins = layout()->contentsMargins();
  const int buttons = buttons_row_->sizeHint().width() + margins.left() + margins.right();
  return step_bar_->isVisibleTo(this) ? std::max(buttons, StepBarWidth()) : buttons;
}

void NetworkViewWindow::Split() {
  if (split_ || table_->rowCount() == 0) return;
  // Once, when the window has its size: side by side, the table as wide as its columns and
  // the diagram the rest; stacked, the table two fifths of the height.
  if (splitter_->orientation() == Qt::Horizontal) {
    const int table_width = TableWidth();
    splitter_->setSizes({table_width, std::max(1, splitter_->width() - table_width)});
  } else {
    const int table_height = splitter_->height() * TableShare / (TableShare + DiagramShare);
    splitter_->setSizes({table_height, std::max(1, splitter_->height() - table_height)});
  }
  split_ = true;
}

int NetworkViewWindow::TableWidth() const {
  // The vertical scroll bar's room is kept whether it shows or not, so that it never covers
  // the last column.
  return table_->horizontalHeader()->length() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table_) +
         2 * table_->frameWidth();
}

QWidget* NetworkViewWindow::DiagramPane() {
  pane_ = new DiagramTabs(*scroll_, this);
  // The tabs never widen the window: past its width they scroll.
  pane_->tabBar()->setUsesScrollButtons(true);
  // The arrow keys on the tab bar choose a tab: its scroll buttons take no Tab stop.
  for (QToolButton* scroll : pane_->tabBar()->findChildren<QToolButton*>()) scroll->setFocusPolicy(Qt::NoFocus);
  pane_->setAccessibleName(QStringLiteral("poids et cycles des exemples"));
  auto* weights = new QWidget(pane_);
  legend_ = new DiagramLegendWidget(view_, weights);
  auto* layout = new QVBoxLayout(weights);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(scroll_, 1);
  layout->addWidget(legend_);
  pane_->addTab(weights, QStringLiteral("P&oids"));
  auto* chart = new QScrollArea(pane_);
  // The arrows scroll it; a screen reader reads the chart within it as a table.
  chart->setAccessibleName(QStringLiteral("cycles des exemples"));
  chart->setBackgroundRole(QPalette::Base);
  cycles_ = new CyclesWidget(view_, chart);
  chart->setWidget(cycles_);
  chart->setWidgetResizable(false);
  pane_->addTab(chart, QStringLiteral("Cycles des exe&mples"));
  return pane_;
}

void NetworkViewWindow::FitDiagram() { diagram_->Fit(scroll_->viewport()->size()); }

void NetworkViewWindow::resizeEvent(QResizeEvent* /*event*/) {
  Arrange(width());
  KeepSplitLeastHeight();
}

void NetworkViewWindow::KeepSplitLeastHeight() {
  // The page shows the window's height within its margins: it has no frame, and no bar
  // under it.
  const QMargins margins = layout()->contentsMargins();
  const int shown = height() - margins.top() - margins.bottom();
  const int zoomed = static_cast<int>(std::lround(SplitLeastHeight * factor_));
  const int least = std::max(SplitLeastHeight, std::min(zoomed, shown));
  if (least == splitter_->minimumHeight()) return;
  splitter_->setMinimumHeight(least);
  // Laid out at once, and the page's bar asked for again: a page that keeps its size would
  // hold the splitter at its old height, and its width, until the layout's request comes
  // round.
  splitter_->parentWidget()->layout()->activate();
  AskForPageBar();
}

void NetworkViewWindow::AskForPageBar() {
  page_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  page_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void NetworkViewWindow::PlaceBeside(const QWidget& main) {
  // Framed as the main window is: this window's own frame is not known before it shows.
  const QMargins margins = FrameMargins(isVisible() ? static_cast<const QWidget&>(*this) : main);
  placing_beside_ = &main;
  placed_margins_ = margins;
  const QSize least = LeastRoom(AvailableDesktop(main), margins);
  const QRect frame = FrameBeside(WantedSize(least), least, margins, main.frameGeometry(), AvailableDesktop(main));
  Resize(frame.size().shrunkBy(margins));
  move(frame.topLeft());
}

void NetworkViewWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // The manager's frame comes with no event of its own, but framing the window moves it:
  // the place is reckoned again while the frame differs from the one it was reckoned with.
  if (placing_beside_ == nullptr) return;
  const QMargins margins = FrameMargins(*this);
  if (margins.isNull()) return;
  if (margins == placed_margins_) {
    placing_beside_ = nullptr;
    return;
  }
  PlaceBeside(*placing_beside_);
}

bool NetworkViewWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && watched == summary_) {
    KeepSummaryHeight();
  } else if (event->type() == QEvent::Resize && watched == splitter_) {
    Split();
  } else if (event->type() == QEvent::Resize && watched == scroll_->viewport()) {
    FitDiagram();
  }
  // Space ticks the box of the current row from any of its cells, not only from the box's.
  if (watched == table_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier && table_->currentRow() >= 0) {
    for (int c = 0; c < table_->columnCount(); ++c) {
      QTableWidgetItem* item = table_->item(table_->currentRow(), c);
      if (item != nullptr && (item->flags() & Qt::ItemIsUserCheckable) != 0) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void NetworkViewWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  view_.Closed();
}

void NetworkViewWindow::keyPressEvent(QKeyEvent* event) {
  // Enter presses the button that has the focus, as Space does: outside a dialog a button
  // leaves Enter to its window.
  auto* button = qobject_cast<QPushButton*>(focusWidget());
  if (button != nullptr && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    button->animateClick();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace vemo::qt
