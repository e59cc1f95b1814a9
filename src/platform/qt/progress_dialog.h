// The progress window of long work over Qt: a dialog beside the main window with a
// line of text, a bar and a stop button, and the main window's commands closed while
// the work runs (menu bar, push buttons and accelerators disabled; Escape stops).
#pragma once

#include <QDialog>

#include "platform/progress_window.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace vemo::qt {

class MainFrame;

class ProgressDialog final : public QDialog {
  Q_OBJECT
 public:
  ProgressDialog(ProgressWork& work, QWidget* owner, const QString& title, const QString& stop_label);

  void Show(const ProgressReport& report);
  QLabel* Text() const { return text_; }
  QProgressBar* Bar() const { return bar_; }
  QPushButton* StopButton() const { return stop_; }

 protected:
  // Escape and the close box stop the work; the window goes once the work has ended.
  void reject() override;

 private:
  ProgressWork& work_;
  QLabel* text_;
  QProgressBar* bar_;
  QPushButton* stop_;
};

class QtProgressWindow final : public ProgressWindow {
 public:
  explicit QtProgressWindow(MainFrame& frame) : frame_(frame) {}

  void WaitFor(ProgressWork& work, std::chrono::milliseconds delay, std::string_view title,
               std::string_view stop_label) override;

 private:
  MainFrame& frame_;
};

}  // namespace vemo::qt
