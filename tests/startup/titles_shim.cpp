// Preloaded into the real program: instead of running the message loop, it prints the
// title of every window shown so far and returns, so that a test sees what start-up did.
#include <QApplication>
#include <QWidget>

#include <cstdio>

int QApplication::exec() {
  for (const QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible()) std::printf("titre : %s\n", qPrintable(widget->windowTitle()));
  }
  return 0;
}
