// The main window's commands closed for as long as an object lives: the menu bar, the
// client's push buttons and the frame's accelerator actions show disabled, then what was
// enabled is enabled again. The long run's progress window and the stepped run both
// close them so.
#pragma once

#include <QPointer>
#include <vector>

class QAction;
class QWidget;

namespace vemo::qt {

class MainFrame;

class ClosedCommands {
 public:
  explicit ClosedCommands(MainFrame& frame);
  ~ClosedCommands();
  ClosedCommands(const ClosedCommands&) = delete;
  ClosedCommands& operator=(const ClosedCommands&) = delete;

 private:
  void Close(QWidget* widget);

  std::vector<QPointer<QWidget>> widgets_;
  std::vector<QPointer<QAction>> actions_;
};

}  // namespace vemo::qt
