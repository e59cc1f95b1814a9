// Painting and pointer tracking of the main client window.
#include "platform/qt/client_widget.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <QPaintEvent>
#include <QPainter>

#include "platform/client_events.h"
#include "platform/qt/client_accessible.h"
#include "platform/qt/appearance_control.h"
#include "platform/qt/painter_presentation_space.h"

namespace vemo::qt {

ClientWidget::ClientWidget(QWidget* parent) : QWidget(parent), panel_bar_(new QScrollBar(Qt::Vertical, this)) {
  // Moves arrive without a button pressed, and only where no button lies.
  setMouseTracking(true);
  // The program repaints only the help bar after a pointer move: what lies above it
  // must stay as last painted, so Qt must not erase the client first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  InstallClientAccessibility();
  // The bar leaves the focus to the buttons: their Page Up and Page Down reach the client.
  panel_bar_->setFocusPolicy(Qt::NoFocus);
  panel_bar_->setAccessibleName(QStringLiteral("défilement du panneau"));
  panel_bar_->hide();
  connect(panel_bar_, &QScrollBar::valueChanged, this, [this](int rise) {
    if (events_ == nullptr) return;
    events_->ScrollPanel(panel_scroll_.newest - rise);
    update();
  });
}

void ClientWidget::SetEvents(ClientEvents* events) {
  events_ = events;
  UpdatePanelBar();
}

void ClientWidget::FollowNewest() {
  if (events_ != nullptr) events_->ScrollPanel(0);
  UpdatePanelBar();
}

void ClientWidget::UpdatePanelBar() {
  if (events_ == nullptr) return;
  const ZoomedSurface surface = Surface();
  // The panel is laid out in the font the paint's presentation space takes from the client.
  const CharBox box = DefaultCharBox(PanelFont(font()));
  PanelScroll scroll = events_->LayOutPanel(box, surface.Width(), surface.Height(), 0);
  // The bar grows with the zoom; only while it shows do the panel's lines wrap short of
  // it, a program pixel more than it covers so that none of them reaches under it.
  const int bar_width =
      static_cast<int>(std::lround(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, panel_bar_) * factor_));
  if (scroll.range > 0) {
    const auto margin = static_cast<std::int32_t>(std::ceil(bar_width / factor_)) + 1;
    scroll = events_->LayOutPanel(box, surface.Width(), surface.Height(), margin);
  }
  panel_scroll_ = scroll;
  {
    const QSignalBlocker quiet(panel_bar_);
    panel_bar_->setRange(0, scroll.range);
    panel_bar_->setPageStep(scroll.page);
    panel_bar_->setSingleStep(scroll.line);
    panel_bar_->setValue(scroll.rise);
  }
  // Beside the panel, from the client's top down to the separator, none of whose pixels
  // it covers.
  const std::int32_t separator = surface.Height() - scroll.page;
  const int above = static_cast<int>(std::floor(height() - (separator + 1) * factor_));
  panel_bar_->setGeometry(width() - bar_width, 0, bar_width, above);
  panel_bar_->setVisible(scroll.range > 0);
  update();
}

ClientWidget::~ClientWidget() {
  for (const QAccessible::Id id : text_interfaces_) QAccessible::deleteAccessibleInterface(id);
}

const std::vector<ReadableText>& ClientWidget::Texts() {
  if (events_ != nullptr) texts_ = events_->ReadableTexts();
  return texts_;
}

void ClientWidget::AnnounceTexts() {
  if (events_ == nullptr || announcing_) return;
  announcing_ = true;
  QMetaObject::invokeMethod(this, &ClientWidget::AnnounceNow, Qt::QueuedConnection);
}

void ClientWidget::AnnounceNow() {
  announcing_ = false;
  if (events_ == nullptr) return;
  std::vector<ReadableText> now = events_->ReadableTexts();
  AnnounceTextChanges(*this, announced_, now);
  announced_ = std::move(now);
}

QRect ClientWidget::TextOnScreen(std::size_t index) const {
  if (events_ == nullptr) return {};
  const ZoomedSurface surface = Surface();
  const std::vector<Rect> areas =
      events_->TextAreas({0, 0, surface.Width(), surface.Height()}, DefaultCharBox(PanelFont(font())));
  if (index >= areas.size()) return {};
  const QRect area = surface.ToDevice(areas[index]).intersected(rect());
  return area.isEmpty() ? QRect() : QRect(mapToGlobal(area.topLeft()), area.size());
}

QRect ClientWidget::ToQt(const Rect& area) const { return Surface().ToDevice(area); }

Rect ClientWidget::FromQt(const QRect& area) const { return Surface().FromDevice(area); }

// The program's pixels that lie whole within `width` of the widget's: a child never
// reaches into a last pixel cut by the widget's edge.
int ClientWidget::WholeWidth(int width) const { return static_cast<int>(std::floor(width / factor_)); }

QRect ClientWidget::ChildGeometry(const Rect& area) const {
  return ToQt(events_ != nullptr ? events_->ChildArea(area, WholeWidth(width())) : area);
}

QSize ClientWidget::ChildrenSize(int width) const {
  const int program_width = width > 0 ? WholeWidth(width) : 0;
  QSize size(0, 0);
  for (const auto& [child, created] : children_) {
    const Rect area =
        events_ != nullptr && program_width > 0 ? events_->ChildArea(created, program_width) : created;
    size = size.expandedTo(QSize(static_cast<int>(std::ceil(area.right * factor_)),
                                 static_cast<int>(std::ceil(area.top * factor_))));
  }
  return size;
}

int ClientWidget::LeastHeight(int width) const {
  const int panel = events_ != nullptr ? events_->LeastPanelHeight() : 0;
  return ChildrenSize(width).height() + static_cast<int>(std::ceil(panel * factor_));
}

void ClientWidget::AddChild(QWidget* child, const Rect& area) {
  children_.emplace_back(child, area);
  setMinimumSize(ChildrenSize());
  if (factor_ != 1.0) child->setFont(ZoomedFont(font(), factor_));
  child->setGeometry(ChildGeometry(area));
  child->installEventFilter(this);
  child->show();
}

void ClientWidget::SetAppearance(double factor, Contrast contrast) {
  factor_ = factor;
  contrast_ = contrast;
  // At the windows' own size the children follow the client's font again.
  for (const auto& [child, area] : children_) child->setFont(factor == 1.0 ? QFont() : ZoomedFont(font(), factor));
  setMinimumSize(ChildrenSize());
  PlaceChildren();
  UpdatePanelBar();
  update();
}

void ClientWidget::PlaceChildren() {
  for (const auto& [child, area] : children_) child->setGeometry(ChildGeometry(area));
}

bool ClientWidget::eventFilter(QObject* watched, QEvent* event) {
  if (events_ == nullptr) return QWidget::eventFilter(watched, event);
  auto* child = static_cast<QWidget*>(watched);
  // A child hides the pointer's moves from the client: without this, moving straight
  // onto a button would leave the help bar as it was.
  if (event->type() == QEvent::Enter) {
    const Point at = Surface().At(child->mapTo(this, static_cast<QEnterEvent*>(event)->position().toPoint()));
    events_->MouseMove(at.x, at.y);
  }
  // Tab bringing the focus to a button shows its help text, as the pointer entering it
  // does: a keyboard user reads it too. The focus the window gives on its own shows none.
  if (event->type() == QEvent::FocusIn) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
      const Point at = Surface().At(child->geometry().center());
      events_->MouseMove(at.x, at.y);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ClientWidget::showEvent(QShowEvent* event) {
  // Qt draws the focus frame only once the keyboard has moved the focus: from the start,
  // a keyboard user sees which button Space presses.
  window()->setAttribute(Qt::WA_KeyboardFocusChange);
  QWidget::showEvent(event);
}

void ClientWidget::resizeEvent(QResizeEvent* /*event*/) {
  PlaceChildren();
  UpdatePanelBar();
}

void ClientWidget::wheelEvent(QWheelEvent* event) {
  // Anywhere over the client, the buttons included, the wheel scrolls the panel.
  if (!panel_bar_->isVisible()) {
    event->ignore();
    return;
  }
  QCoreApplication::sendEvent(panel_bar_, event);
}

void ClientWidget::keyPressEvent(QKeyEvent* event) {
  // Page Up and Page Down a room's height, Ctrl+Home and Ctrl+End to the first and the
  // newest lines; the buttons leave these keys to the client.
  const bool control = event->modifiers() == Qt::ControlModifier;
  QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
  if (event->key() == Qt::Key_PageUp && event->modifiers() == Qt::NoModifier) action = QAbstractSlider::SliderPageStepSub;
  if (event->key() == Qt::Key_PageDown && event->modifiers() == Qt::NoModifier) action = QAbstractSlider::SliderPageStepAdd;
  if (event->key() == Qt::Key_Home && control) action = QAbstractSlider::SliderToMinimum;
  if (event->key() == Qt::Key_End && control) action = QAbstractSlider::SliderToMaximum;
  if (action == QAbstractSlider::SliderNoAction || !panel_bar_->isVisible()) {
    QWidget::keyPressEvent(event);
    return;
  }
  panel_bar_->triggerAction(action);
}

void ClientWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (events_ == nullptr) {
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    return;
  }
  const ZoomedSurface surface = Surface();
  surface.Transform(painter);
  PainterPresentationSpace ps(painter, surface.Width(), surface.Height(), palette(), contrast_);
  events_->Paint(ps, FromQt(event->rect()));
}

void ClientWidget::mouseMoveEvent(QMouseEvent* event) {
  if (events_ == nullptr) return;
  const Point at = Surface().At(event->position().toPoint());
  events_->MouseMove(at.x, at.y);
}

}  // namespace vemo::qt
