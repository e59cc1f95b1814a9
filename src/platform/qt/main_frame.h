// The frame window: title, menu bar and accelerators from the program's data, icon,
// placement, and the close request routed to the client window's behaviour.
#pragma once

#include <QMainWindow>
#include <span>

#include "platform/menu.h"
#include "platform/qt/colours.h"

class QMenu;

namespace vemo {
class ClientEvents;
}

namespace vemo::qt {

class ClientWidget;

class MainFrame final : public QMainWindow {
 public:
  MainFrame(std::span<const PullDown> menu, std::span<const Accelerator> accelerators);

  ClientWidget& Client() { return *client_; }
  void SetEvents(ClientEvents* events);

  // 640 x 400 with its lower-left corner at x 0, 100 pixels above the screen's bottom;
  // at a zoom, that size times the zoom's factor as far as the screen's free area allows,
  // raised as far as it needs.
  void Place();
  // Draws the menu bar and the client `factor` times larger, in the colours of
  // `contrast`; once placed, the frame grows or shrinks with the zoom where it stands.
  void SetAppearance(double factor, Contrast contrast);

 protected:
  // The close box and Alt+F4 only ask; the window goes away when the program quits.
  void closeEvent(QCloseEvent* event) override;

 private:
  void AddPullDown(const PullDown& pull_down);
  void AddAccelerator(const Accelerator& accelerator);
  void SendCommand(int id);
  // The frame's size at the zoom within the screen's free area; its borders, which the
  // window manager adds around the widget, are taken off. Returns the free area.
  QRect ResizeToZoom();

  ClientWidget* client_;
  ClientEvents* events_ = nullptr;
  double factor_ = 1.0;
  Contrast contrast_ = Contrast::Standard;
};

// The key sequence of an accelerator key.
QKeySequence KeyOf(VirtualKey key);

}  // namespace vemo::qt
