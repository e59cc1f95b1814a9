// Placing a window beside its owner, its frame included.
#include "platform/qt/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace vemo::qt {
namespace {

// The gap left between a window and its owner.
constexpr int Gap = 8;

// Watches a window's events until it has a frame, then places it and goes away.
class FrameWatcher final : public QObject {
 public:
  FrameWatcher(QWidget& window, std::function<void()> place)
      : QObject(&window), window_(window), place_(std::move(place)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Paint:
      case QEvent::WindowActivate:
      case QEvent::UpdateRequest:
        if (!FrameMargins(window_).isNull()) {
          window_.removeEventFilter(this);
          place_();
          deleteLater();
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  QWidget& window_;
  std::function<void()> place_;
};

}  // namespace

QRect KeptOn(QRect frame, const QRect& desktop) {
  frame.moveLeft(std::max(desktop.left(), std::min(frame.left(), desktop.right() + 1 - frame.width())));
  frame.moveTop(std::max(desktop.top(), std::min(frame.top(), desktop.bottom() + 1 - frame.height())));
  return frame;
}

QPoint BesideOwner(const QSize& size, const QRect& owner, const QRect& desktop) {
  int x = owner.right() + 1;
  if (x + size.width() > desktop.right() + 1) {
    x = owner.left() - size.width() >= desktop.left() ? owner.left() - size.width()
                                                      : desktop.right() + 1 - size.width();
  }
  return KeptOn(QRect(QPoint(x, owner.top()), size), desktop).topLeft();
}

QPoint BesideOwner(const QSize& size, const QWidget& owner) {
  return BesideOwner(size.grownBy(FrameMargins(owner)), owner.frameGeometry(), AvailableDesktop(owner));
}

QMargins FrameMargins(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                         frame.bottom() - client.bottom());
  // While a resize is under way the frame may still have the old size: not known yet.
  const bool settled = margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0 && margins.bottom() >= 0;
  return settled ? margins : QMargins();
}

QSize ClientRoom(const QRect& desktop, const QMargins& margins) {
  return desktop.size().shrunkBy(margins);
}

QRect FrameBeside(const QSize& wanted, const QSize& least, const QMargins& margins, const QRect& owner,
                  const QRect& desktop) {
  const int frame_height = std::min(wanted.height() + margins.top() + margins.bottom(), desktop.height());
  const int least_width = least.width() + margins.left() + margins.right();
  const int wanted_width = wanted.width() + margins.left() + margins.right();
  const int right_room = desktop.right() - owner.right() - Gap;
  const int left_room = owner.left() - desktop.left() - Gap;
  QRect frame;
  if (right_room >= least_width) {
    frame = QRect(owner.right() + 1 + Gap, owner.top(), std::min(wanted_width, right_room), frame_height);
  } else if (left_room >= least_width) {
    const int width = std::min(wanted_width, left_room);
    frame = QRect(owner.left() - Gap - width, owner.top(), width, frame_height);
  } else {
    frame = QRect(owner.left(), owner.top(), std::min(wanted_width, desktop.width()), frame_height);
  }
  return KeptOn(frame, desktop);
}

void WhenFramed(QWidget& window, std::function<void()> place) {
  if (!FrameMargins(window).isNull()) {
    place();
    return;
  }
  new FrameWatcher(window, std::move(place));
}

QRect AvailableDesktop(const QWidget& window) {
  const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  return screen->availableGeometry();
}

}  // namespace vemo::qt
