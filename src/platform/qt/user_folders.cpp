// The user's folders through QStandardPaths, and their memory through QSettings.
#include "platform/qt/user_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace vemo::qt {

// Finds the folders that theme files come from and keeps the offered sample names and the last
// folder used in a settings store. Each access builds its own QSettings object; those for one
// store share their values within the process, so a folder remembered after one dialog is found by
// the next.
QSettings UserSettings() { return QSettings(QStringLiteral("Vemo"), QStringLiteral("vemo")); }

namespace {

const QString OfferedKey = QStringLiteral("themes/offeredSamples");
const QString LastFolderKey = QStringLiteral("themes/lastFolder");
const QString UserThemeSubfolder = QStringLiteral("Vemo");

}  // namespace

QString UserThemeFolderPath() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // An empty location stays empty, since QDir reads an empty path as the current directory.
  return documents.isEmpty() ? QString() : QDir::cleanPath(QDir(documents).filePath(UserThemeSubfolder));
}

QStringList OfferedSampleNames() { return UserSettings().value(OfferedKey).toStringList(); }

void SetOfferedSampleNames(const QStringList& names) { UserSettings().setValue(OfferedKey, names); }

QString ThemeDialogFolder() {
  const QString last = UserSettings().value(LastFolderKey).toString();
  // The remembered folder may have been deleted since, so it is checked again.
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  const QString own = UserThemeFolderPath();
  if (!own.isEmpty() && QFileInfo(own).isDir()) return own;
  return QDir::currentPath();
}

void RememberThemeFolder(const QString& chosen) {
  UserSettings().setValue(LastFolderKey, QFileInfo(chosen).absolutePath());
}

}  // namespace vemo::qt
