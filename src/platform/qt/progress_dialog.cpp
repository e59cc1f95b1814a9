// The Qt progress window: the wait, the dialog and the main window's closed commands.
#include "platform/qt/progress_dialog.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/qt/client_widget.h"
#include "platform/qt/closed_commands.h"
#include "platform/qt/main_frame.h"
#include "platform/qt/qt_text.h"

namespace vemo::qt {
namespace {

// How often the window looks at the progress and whether the work has ended: often
// enough for the bar to move smoothly and the window to go soon after a stop.
constexpr int PollMilliseconds = 50;

}  // namespace

ProgressDialog::ProgressDialog(ProgressWork& work, QWidget* owner, const QString& title,
                               const QString& stop_label)
    : QDialog(owner),
      work_(work),
      text_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      stop_(new QPushButton(stop_label, this)) {
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addWidget(bar_);
  layout->addWidget(stop_, 0, Qt::AlignHCenter);
  bar_->setMinimumWidth(320);
  stop_->setDefault(true);
  connect(stop_, &QPushButton::clicked, this, [this] { work_.RequestStop(); });
}

void ProgressDialog::Show(const ProgressReport& report) {
  text_->setText(ToQString(report.text));
  bar_->setRange(0, report.maximum);
  bar_->setValue(report.value);
}

void ProgressDialog::reject() { work_.RequestStop(); }

void QtProgressWindow::WaitFor(ProgressWork& work, std::chrono::milliseconds delay,
                               std::string_view title, std::string_view stop_label) {
  // A short run ends before anything shows, exactly as when the window did not wait.
  if (work.WaitFinished(delay)) return;
  const ClosedCommands closed(frame_);
  // Escape on the main window stops the work too.
  QAction escape(&frame_);
  escape.setShortcut(Qt::Key_Escape);
  escape.setShortcutContext(Qt::WindowShortcut);
  QObject::connect(&escape, &QAction::triggered, [&work] { work.RequestStop(); });
  frame_.addAction(&escape);
  ProgressDialog dialog(work, &frame_, ToQString(title), ToQString(stop_label));
  dialog.Show(work.Progress());
  // The wait pointer would stand over the stop button too: the arrow while it shows.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  // Over the button row, which takes no command meanwhile, so that the panel stays in view.
  dialog.adjustSize();
  const QRect client = frame_.geometry();
  dialog.move(client.center().x() - dialog.width() / 2, client.bottom() - dialog.height());
  dialog.show();
  dialog.activateWindow();
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (work.WaitFinished(std::chrono::milliseconds(0))) {
      loop.quit();
      return;
    }
    dialog.Show(work.Progress());
    // The panel shows the cycle and the example too.
    frame_.Client().update();
  });
  poll.start(PollMilliseconds);
  loop.exec();
  QApplication::restoreOverrideCursor();
  dialog.hide();
  // Without a window manager nobody else gives the keyboard back to the main window.
  if (frame_.isVisible()) frame_.activateWindow();
}

}  // namespace vemo::qt
