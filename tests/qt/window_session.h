// The real main window for end-to-end Qt tests, with the few steps they share: menu
// items, function keys, command buttons, answering template dialogs and loading a
// theme through the file dialog.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <set>

#include "app/client_window.h"
#include "app/program.h"
#include "platform/files.h"
#include "platform/qt/progress_dialog.h"
#include "platform/qt/qt_platform.h"

class QAction;
class QTemporaryDir;
class QMenu;
class QMenuBar;
class QPushButton;

namespace vemo::qt {
class TemplateDialog;
}

namespace vemo::qt::test {

class ModalWatcher;

// A fresh program on the system's files, or on `files`, in a real, shown frame window.
struct WindowSession {
  explicit WindowSession(Files& files = SystemFiles());
  // Creates the client window and shows the frame; false when either failed.
  bool Start();

  QtPlatform platform;
  Program program;
  QtProgressWindow progress;
  ClientWindowProc window;

  MainFrame& Frame() { return platform.Frame(); }
};

// The current directory for one scope, restored when it ends.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const QString& path);
  ~CurrentDirectory();
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  QString previous_;
};

// The menu item with command `id`, and the pull-down that holds it.
QAction* MenuAction(QMenuBar* bar, int id);
QMenu* PullDownOf(QMenuBar* bar, int id);
// Opens the pull-down holding `id`, as a user does, so that its items follow the
// program's state; returns whether `id` is then enabled and closes the pull-down.
bool MenuItemEnabled(QMenuBar* bar, int id);
// Chooses the menu item `id` in its open pull-down with the mouse.
void ChooseMenuItem(QMenuBar* bar, int id);

// Keys reach the frame's shortcuts only once it is active again after a modal window.
void Press(QWidget& frame, Qt::Key key);

// Types `text` in `widget` key by key, accented and other non-ASCII characters too.
void Type(QWidget* widget, const QString& text);

QPushButton* CommandButton(MainFrame& frame, const QString& label);

// Clicks `button` from the event loop, so that a message box the click opens is
// answered by the watcher instead of blocking the step that clicked.
void ClickLater(QWidget* button);

// Expects the template dialog titled `title` and answers it with `act`.
void ExpectDialog(ModalWatcher& watcher, const QString& title,
                  std::function<void(TemplateDialog*)> act);

// Expects a message box whose text starts with `text_start` and presses `key` in it.
void ExpectBox(ModalWatcher& watcher, const QString& text_start, Qt::Key key);

// Fails the calling test when the watcher gave up or left a step unanswered.
void VerifyAnswered(const ModalWatcher& watcher);

// Expects the theme dialog and chooses in it the theme `name` of the current folder.
void ExpectThemeChoice(ModalWatcher& watcher, const QString& name);
// F5, then the theme `name` of the current folder typed in the file dialog.
void LoadThroughFileDialog(MainFrame& frame, const QString& name);

// Whether the main window's menu bar, command buttons and accelerators are all disabled
// (the stop key of a long run aside), or all enabled.
bool CommandsClosed(MainFrame& frame);
bool CommandsOpen(MainFrame& frame);

QByteArray FileBytes(const QString& path);
// Copies the sample theme `theme`, its description and its three components, into `folder`.
bool CopySampleTheme(const QTemporaryDir& folder, const QString& theme = QStringLiteral("PIECES"));
std::set<QRgb> ColoursOf(const QImage& image);

}  // namespace vemo::qt::test
