// The user's folders through QStandardPaths, and their memory in the user's settings.
#include "platform/qt/user_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/qt/user_settings.h"

namespace vemo::qt {
namespace {

const QString OfferedKey = QStringLiteral("themes/offeredSamples");
const QString LastFolderKey = QStringLiteral("themes/lastFolder");
const QString UserThemeSubfolder = QStringLiteral("Vemo");

}  // namespace

QString UserThemeFolderPath() {
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // A relative or empty name in the user's folders file would put the themes under
  // whatever folder the program was started from, a shared one as likely as not.
  if (!QDir::isAbsolutePath(documents)) documents = QDir::homePath() + QStringLiteral("/Documents");
  if (!QDir::isAbsolutePath(documents)) return {};
  return QDir::cleanPath(QDir(documents).filePath(UserThemeSubfolder));
}

QStringList OfferedSampleNames(const UserSettings& settings) { return settings.Value(OfferedKey).toStringList(); }

void SetOfferedSampleNames(UserSettings& settings, const QStringList& names) {
  settings.SetValue(OfferedKey, names);
}

QString ThemeDialogFolder(const UserSettings& settings) {
  const QString last = settings.Value(LastFolderKey).toString();
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  const QString own = UserThemeFolderPath();
  if (!own.isEmpty() && QFileInfo(own).isDir()) return own;
  return QDir::currentPath();
}

void RememberThemeFolder(UserSettings& settings, const QString& chosen) {
  settings.SetValue(LastFolderKey, QFileInfo(chosen).absolutePath());
}

}  // namespace vemo::qt
