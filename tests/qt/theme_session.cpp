// The opening the end-to-end Qt tests share.
#include "qt/theme_session.h"

#include <QFileInfo>
#include <QtTest>

#include "platform/qt/network_view_window.h"

namespace vemo::qt::test {

namespace {

// Takes a test's main window from a bare folder to an open network view by chaining short steps:
// copy a sample, start the window, load through the file dialog, press a function key. The
// yes-or-no steps pass a failure through one helper that logs a warning and yields false, so an &&
// or || chain stops at the first step that fails. The view steps log the same way but return null.
bool Failed(const QString& step) {
  qWarning("%s", qPrintable(step));
  return false;
}

}  // namespace

// With a null `shared`, emplace() makes the folder here, so own_ must stay declared before
// folder_, and in_folder_ after both.
ThemeFolder::ThemeFolder(const QTemporaryDir* shared)
    : folder_(shared != nullptr ? shared : &own_.emplace()),
      in_folder_(folder_->path()) {}

ThemeSession::ThemeSession() : ThemeFolder(nullptr) {}

ThemeSession::ThemeSession(const QTemporaryDir& folder) : ThemeFolder(&folder) {}

bool ThemeSession::CopySample(const QString& theme) {
  return CopySampleTheme(Folder(), theme) || Failed(QStringLiteral("the sample theme %1 was not copied").arg(theme));
}

bool ThemeSession::Load(const QString& theme) {
  LoadThroughFileDialog(Frame(), theme);
  // The dialog's own checks fail the case and return from it alone.
  const bool loaded = !QTest::currentTestFailed() && program.window.ThemeLoaded == 1 &&
                      QFileInfo(QString::fromStdString(program.theme.ThemePath)).fileName() == theme;
  return loaded || Failed(QStringLiteral("the theme %1 did not load").arg(theme));
}

bool ThemeSession::Open(const QString& theme) {
  if (!Start()) return Failed(QStringLiteral("the main window did not start"));
  return Load(theme);
}

bool ThemeSession::OpenSample(const QString& theme) { return CopySample(theme) && Open(theme); }

NetworkViewWindow* ThemeSession::ShowView(Qt::Key key) {
  Press(Frame(), key);
  NetworkViewWindow* view = platform.NetworkView();
  if (view == nullptr || !QTest::qWaitForWindowExposed(view)) {
    Failed(QStringLiteral("no network view shown"));
    return nullptr;
  }
  return view;
}

NetworkViewWindow* ThemeSession::LearntView() {
  Press(Frame(), Qt::Key_F9);
  return ShowView(Qt::Key_F7);
}

NetworkViewWindow* ThemeSession::SteppedView() {
  // Press sends no key unless the frame becomes active, so a frame behind another window is
  // brought forward first.
  Frame().activateWindow();
  Press(Frame(), Qt::Key_F8);
  NetworkViewWindow* view = platform.NetworkView();
  if (view == nullptr || !QTest::qWaitForWindowActive(view) || !view->StepBar().isVisible() ||
      !program.stepping.Active()) {
    Failed(QStringLiteral("no stepped run in the network view"));
    return nullptr;
  }
  return view;
}

}  // namespace vemo::qt::test
