// A pull-down opened with Alt+letter stays open against that stroke's own Alt press, which a
// screen reader's bridge holds back and posts after the letter's shortcut opened the menu.
// Alt pressed again once it was let go still closes the menu, as Qt's menus do.
#pragma once

#include <QObject>

namespace vemo::qt {

// Watches the menu it is the child of.
class MenuAltKey final : public QObject {
 public:
  explicit MenuAltKey(QObject* menu);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Alt was down when the menu opened, and the menu has not seen it let go: a press is
  // then that stroke's, since keys come in their order.
  bool alt_held_ = false;
};

}  // namespace vemo::qt
