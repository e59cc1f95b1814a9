// Answers modal dialogs and message boxes in Qt tests: polls the active modal widget
// from a repeating timer, acts on it when it is the expected one, and gives up
// (closes it and records a failure) after a timeout, so that a test never hangs.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>

class QWidget;

namespace vemo::qt::test {

class ModalWatcher final : public QObject {
 public:
  explicit ModalWatcher(int timeout_ms = 15000);

  // The next modal widget to answer: `ready` says when it is the expected one and
  // ready to be acted on (polled again until then), `act` answers it.
  void Expect(QString what, std::function<bool(QWidget*)> ready, std::function<void(QWidget*)> act);
  // The same for a widget of class T.
  template <class T>
  void Expect(QString what, std::function<void(T*)> act) {
    Expect(std::move(what), [](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
           [act = std::move(act)](QWidget* w) { act(qobject_cast<T*>(w)); });
  }

  bool AllAnswered() const { return steps_.empty(); }
  // Empty while nothing went wrong.
  const QString& Failure() const { return failure_; }

 private:
  struct Step {
    QString what;
    std::function<bool(QWidget*)> ready;
    std::function<void(QWidget*)> act;
  };
  void Poll();
  void GiveUp(QWidget* modal, const QString& why);

  std::deque<Step> steps_;
  QTimer timer_;
  int timeout_ms_;
  int waited_ms_ = 0;
  QString failure_;
};

}  // namespace vemo::qt::test
