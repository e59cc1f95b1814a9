// Placing a window beside its owner, its frame included.
#include "platform/qt/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace vemo::qt {
namespace {

// The gap left between a window and its owner.
constexpr int Gap = 8;

// How often, and how many times, a window not framed yet is looked at again: the window
// manager's frame comes with no event of its own.
constexpr int FramePollMilliseconds = 20;
constexpr int FramePolls = 1500;
// How long a placed window is still watched: a manager may report its frame in stages,
// or move the window once more after framing it.
constexpr int SettlePolls = 50;

// Looks at a window, at its events and on a timer, until it has a frame; places it, and
// places it again while its frame or place still change in the moments after; then goes
// away. Without a window manager the timer stops after its last poll, and the window's
// moves and activations are still looked at.
class FrameWatcher final : public QObject {
 public:
  FrameWatcher(QWidget& window, std::function<void()> place)
      : QObject(&window), window_(window), place_(std::move(place)) {
    window.installEventFilter(this);
    timer_.setInterval(FramePollMilliseconds);
    connect(&timer_, &QTimer::timeout, this, [this] {
      Look();
      if (placed_ && ++settle_polls_ >= SettlePolls) {
        Finish();
      } else if (++polls_ >= FramePolls) {
        // A loaded machine may take seconds to frame a window; past the last poll only
        // the window's own events are looked at.
        timer_.stop();
      }
    });
    timer_.start();
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::WindowActivate:
        Look();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // Places the window once its frame has read the same twice running (while the manager
  // frames it, Qt may report a frame half updated), and again whenever the frame read or
  // the place it stands at differ from those of the last placing.
  void Look() {
    const QMargins margins = FrameMargins(window_);
    const bool settled = !margins.isNull() && margins == last_;
    last_ = margins;
    if (!settled) return;
    if (placed_ && margins == placed_margins_ && window_.frameGeometry() == placed_frame_) return;
    place_();
    placed_ = true;
    placed_margins_ = margins;
    placed_frame_ = window_.frameGeometry();
    settle_polls_ = 0;
  }
  void Finish() {
    timer_.stop();
    window_.removeEventFilter(this);
    deleteLater();
  }

  QWidget& window_;
  std::function<void()> place_;
  QTimer timer_;
  QMargins last_;
  int polls_ = 0;
  bool placed_ = false;
  QMargins placed_margins_;
  QRect placed_frame_;
  int settle_polls_ = 0;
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

namespace vemo::qt {

QMargins ExpectedFrameMargins(const QWidget& window) {
  const QMargins own = FrameMargins(window);
  if (!own.isNull() || window.parentWidget() == nullptr) return own;
  return FrameMargins(*window.parentWidget()->window());
}

QSize WithinFreeArea(const QWidget& window, const QSize& wanted) {
  return wanted.boundedTo(ClientRoom(AvailableDesktop(window), ExpectedFrameMargins(window)));
}

void KeepInFreeArea(QWidget& window) {
  window.move(KeptOn(window.frameGeometry(), AvailableDesktop(window)).topLeft());
}

}  // namespace vemo::qt
