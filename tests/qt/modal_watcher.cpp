// The polling loop of the modal watcher.
#include "qt/modal_watcher.h"

#include <QApplication>
#include <QDialog>

namespace vemo::qt::test {

// Each timer tick takes one decision: wait, answer the active modal window with the front step, or
// give up. Expect only queues steps, which are answered strictly in order. The waiting time grows
// while a step is pending and restarts at each answer.
constexpr int PollInterval = 20;

ModalWatcher::ModalWatcher(int timeout_ms) : timeout_ms_(timeout_ms) {
  connect(&timer_, &QTimer::timeout, this, &ModalWatcher::Poll);
  timer_.start(PollInterval);
}

void ModalWatcher::Expect(QString what, std::function<bool(QWidget*)> ready,
                          std::function<void(QWidget*)> act) {
  steps_.push_back({std::move(what), std::move(ready), std::move(act)});
}

void ModalWatcher::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr && steps_.empty()) return;
  if (modal != nullptr && steps_.empty()) {
    GiveUp(modal, QStringLiteral("unexpected modal window \"%1\"").arg(modal->windowTitle()));
    return;
  }
  waited_ms_ += PollInterval;
  if (modal != nullptr && steps_.front().ready(modal)) {
    // Taken off the queue before act runs, since act may start a nested event loop in which Poll
    // runs again.
    const Step step = std::move(steps_.front());
    steps_.pop_front();
    waited_ms_ = 0;
    step.act(modal);
    return;
  }
  if (waited_ms_ >= timeout_ms_) {
    GiveUp(modal, QStringLiteral("timed out waiting for %1").arg(steps_.front().what));
  }
}

void ModalWatcher::GiveUp(QWidget* modal, const QString& why) {
  // Only the first failure is kept, as later ones may follow from it.
  if (failure_.isEmpty()) failure_ = why;
  steps_.clear();
  waited_ms_ = 0;
  if (auto* dialog = qobject_cast<QDialog*>(modal)) {
    dialog->done(QDialog::Rejected);
  } else if (modal != nullptr) {
    modal->close();
  }
}

}  // namespace vemo::qt::test
