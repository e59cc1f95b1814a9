// Painting and pointer tracking of the main client window.
#include "platform/qt/client_widget.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <algorithm>
#include <QPaintEvent>
#include <QPainter>

#include "platform/client_events.h"
#include "platform/qt/client_accessible.h"
#include "platform/qt/painter_presentation_space.h"

namespace vemo::qt {

ClientWidget::ClientWidget(QWidget* parent) : QWidget(parent) {
  // Moves arrive without a button pressed, and only where no button lies.
  setMouseTracking(true);
  // The program repaints only the help bar after a pointer move: what lies above it
  // must stay as last painted, so Qt must not erase the client first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  InstallClientAccessibility();
}

ClientWidget::~ClientWidget() {
  for (const QAccessible::Id id : text_interfaces_) QAccessible::deleteAccessibleInterface(id);
}

const std::vector<ReadableText>& ClientWidget::Texts() {
  if (events_ != nullptr) texts_ = events_->ReadableTexts();
  return texts_;
}

void ClientWidget::AnnounceTexts() {
  if (events_ == nullptr) return;
  const std::vector<ReadableText> before = std::move(texts_);
  texts_ = events_->ReadableTexts();
  AnnounceTextChanges(*this, before, texts_);
}

QRect ClientWidget::ToQt(const Rect& area) const {
  return {area.left, height() - area.top, area.right - area.left, area.top - area.bottom};
}

Rect ClientWidget::FromQt(const QRect& area) const {
  return {area.left(), height() - (area.top() + area.height()), area.left() + area.width(),
          height() - area.top()};
}

void ClientWidget::AddChild(QWidget* child, const Rect& area) {
  children_.emplace_back(child, area);
  setMinimumSize(std::max(minimumWidth(), static_cast<int>(area.right)),
                 std::max(minimumHeight(), static_cast<int>(area.top)));
  child->setGeometry(ToQt(area));
  child->installEventFilter(this);
  child->show();
}

bool ClientWidget::eventFilter(QObject* watched, QEvent* event) {
  // A child hides the pointer's moves from the client: without this, moving straight
  // onto a button would leave the help bar as it was.
  if (event->type() == QEvent::Enter && events_ != nullptr) {
    const QPoint at = static_cast<QWidget*>(watched)->mapTo(
        this, static_cast<QEnterEvent*>(event)->position().toPoint());
    events_->MouseMove(at.x(), height() - 1 - at.y());
  }
  return QWidget::eventFilter(watched, event);
}

void ClientWidget::resizeEvent(QResizeEvent* /*event*/) {
  for (const auto& [child, area] : children_) child->setGeometry(ToQt(area));
}

void ClientWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (events_ == nullptr) {
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    return;
  }
  PainterPresentationSpace ps(painter, width(), height(), palette());
  events_->Paint(ps, FromQt(event->rect()));
}

void ClientWidget::mouseMoveEvent(QMouseEvent* event) {
  if (events_ == nullptr) return;
  const QPoint at = event->position().toPoint();
  events_->MouseMove(at.x(), height() - 1 - at.y());
}

}  // namespace vemo::qt
