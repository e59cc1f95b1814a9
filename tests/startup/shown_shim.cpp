// Preloaded into the real program: instead of running the message loop, it prints the
// title of every window shown so far and the status lines as a screen reader reads them,
// then returns, so that a test sees what start-up did.
#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include <cstdio>

int QApplication::exec() {
  for (const QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible()) continue;
    std::printf("titre : %s\n", qPrintable(widget->windowTitle()));
    for (QWidget* child : widget->findChildren<QWidget*>()) {
      QAccessibleInterface* readable = QAccessible::queryAccessibleInterface(child);
      for (int k = 0; readable != nullptr && k < readable->childCount(); ++k) {
        const QAccessibleInterface* line = readable->child(k);
        if (line != nullptr && line->role() == QAccessible::StatusBar) {
          std::printf("état : %s\n", qPrintable(line->text(QAccessible::Name)));
        }
      }
    }
  }
  return 0;
}
