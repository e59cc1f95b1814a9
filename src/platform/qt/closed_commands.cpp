// The main window's commands, closed and opened again.
#include "platform/qt/closed_commands.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>

#include "platform/qt/client_widget.h"
#include "platform/qt/main_frame.h"

namespace vemo::qt {

ClosedCommands::ClosedCommands(MainFrame& frame) : focus_(frame.focusWidget()) {
  Close(frame.menuBar());
  for (QPushButton* button : frame.Client().findChildren<QPushButton*>()) Close(button);
  // The network view shares these actions: its function keys close with the frame's.
  for (QAction* action : frame.actions()) {
    if (!action->isEnabled()) continue;
    action->setEnabled(false);
    actions_.emplace_back(action);
  }
}

ClosedCommands::~ClosedCommands() {
  for (const QPointer<QWidget>& widget : widgets_) {
    if (widget) widget->setEnabled(true);
  }
  for (const QPointer<QAction>& action : actions_) {
    if (action) action->setEnabled(true);
  }
  // In a window not active, this is where the focus goes when the window is active again.
  if (focus_ && focus_->isVisible()) focus_->setFocus(Qt::OtherFocusReason);
}

void ClosedCommands::Close(QWidget* widget) {
  if (!widget->isEnabled()) return;
  widget->setEnabled(false);
  widgets_.emplace_back(widget);
}

}  // namespace vemo::qt
