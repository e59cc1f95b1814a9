// The frame window: title, menu bar and accelerators from the program's data, icon,
// placement, and the close request routed to the client window's behaviour.
#pragma once

#include <QMainWindow>
#include <span>

#include "platform/menu.h"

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

  // 640 x 400 with its lower-left corner at x 0, 100 pixels above the screen's bottom.
  void Place();

 protected:
  // The close box and Alt+F4 only ask; the window goes away when the program quits.
  void closeEvent(QCloseEvent* event) override;

 private:
  void AddPullDown(const PullDown& pull_down);
  void AddAccelerator(const Accelerator& accelerator);
  void SendCommand(int id);

  ClientWidget* client_;
  ClientEvents* events_ = nullptr;
};

// The key sequence of an accelerator key.
QKeySequence KeyOf(VirtualKey key);

}  // namespace vemo::qt
