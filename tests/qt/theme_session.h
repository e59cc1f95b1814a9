// A real main window in a folder of themes, its current directory: the opening the
// end-to-end Qt tests share, from copying a sample theme to the network view open.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <optional>

#include "qt/window_session.h"

namespace vemo::qt {
class NetworkViewWindow;
}

namespace vemo::qt::test {

// The folder and the directory change come first, so that the window ends before the
// current directory goes back and the folder goes.
class ThemeFolder {
 public:
  explicit ThemeFolder(const QTemporaryDir* shared);
  ThemeFolder(const ThemeFolder&) = delete;
  ThemeFolder& operator=(const ThemeFolder&) = delete;

  const QTemporaryDir& Folder() const { return *folder_; }

 private:
  std::optional<QTemporaryDir> own_;
  const QTemporaryDir* folder_;
  CurrentDirectory in_folder_;
};

// Each step returns false where it failed, with a warning that names it, for the case to
// stop on: QVERIFY(session.OpenSample()).
class ThemeSession : public ThemeFolder, public WindowSession {
 public:
  // In a fresh folder of its own.
  ThemeSession();
  // In `folder`, which the cases of a test program share.
  explicit ThemeSession(const QTemporaryDir& folder);

  // Copies the sample theme `theme` into the folder.
  bool CopySample(const QString& theme = QStringLiteral("PIECES"));
  // Loads the theme `theme` of the folder through the file dialog.
  bool Load(const QString& theme = QStringLiteral("PIECES"));
  // Starts the window, then loads `theme`.
  bool Open(const QString& theme = QStringLiteral("PIECES"));
  // Copies the sample theme `theme`, starts the window and loads it.
  bool OpenSample(const QString& theme = QStringLiteral("PIECES"));

  // `key` (F7 or F8) in the main window: the network view once shown, or null.
  NetworkViewWindow* ShowView(Qt::Key key);
  // F9, then F7: the view of the network learnt, shown, or null.
  NetworkViewWindow* LearntView();
  // F8 from the main window: the view active with its bar shown and the run under way,
  // or null. It waits for the view's activation alone: a wait for its showing first
  // leaves a row of the table current, which a run's explanation then follows.
  NetworkViewWindow* SteppedView();
};

}  // namespace vemo::qt::test
