// The main window's commands closed for as long as an object lives: the menu bar, the
// client's push buttons and the frame's accelerator actions show disabled, then what was
// enabled is enabled again, and the control that had the main window's focus has it again
// (a disabled control loses it). The long run's progress window and the stepped run both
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
  QPointer<QWidget> focus_;  // the main window's focus before
};

}  // namespace vemo::qt
