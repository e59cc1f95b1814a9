// Placing a window beside its owner.
#include "platform/qt/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace vemo::qt {

QPoint BesideOwner(const QSize& size, const QRect& owner, const QRect& desktop) {
  int x = owner.right() + 1;
  if (x + size.width() > desktop.right() + 1) {
    x = owner.left() - size.width() >= desktop.left() ? owner.left() - size.width()
                                                      : desktop.right() + 1 - size.width();
  }
  const int lowest_top = std::max(desktop.top(), desktop.bottom() + 1 - size.height());
  return {std::max(x, desktop.left()), std::clamp(owner.top(), desktop.top(), lowest_top)};
}

QPoint BesideOwner(const QSize& size, const QWidget& owner) {
  const QScreen* screen = owner.screen() != nullptr ? owner.screen() : QGuiApplication::primaryScreen();
  return BesideOwner(size, owner.frameGeometry(), screen->availableGeometry());
}

}  // namespace vemo::qt

namespace vemo::qt {

QRect FreeArea(const QWidget& window) {
  const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  return screen->availableGeometry();
}

QSize WithinFreeArea(const QWidget& window, const QSize& wanted) {
  const QSize frame = window.frameGeometry().size() - window.size();
  return wanted.boundedTo(FreeArea(window).size() - frame);
}

void KeepInFreeArea(QWidget& window) {
  const QRect free = FreeArea(window);
  const QRect frame = window.frameGeometry();
  window.move(std::clamp(frame.left(), free.left(), std::max(free.left(), free.right() + 1 - frame.width())),
              std::clamp(frame.top(), free.top(), std::max(free.top(), free.bottom() + 1 - frame.height())));
}

}  // namespace vemo::qt
