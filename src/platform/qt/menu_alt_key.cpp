// A pull-down's Alt key: the stroke that opened it leaves it open.
#include "platform/qt/menu_alt_key.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>

namespace vemo::qt {

MenuAltKey::MenuAltKey(QObject* menu) : QObject(menu) { menu->installEventFilter(this); }

bool MenuAltKey::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
      // The modifiers of the last key handled: the letter's, when it opened the menu.
      alt_held_ = QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier);
      break;
    case QEvent::KeyRelease:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) alt_held_ = false;
      break;
    case QEvent::KeyPress:
      if (alt_held_ && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) return true;
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vemo::qt
