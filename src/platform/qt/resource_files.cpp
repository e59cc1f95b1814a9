// Looking up the program's resource files in its data folder.
#include "platform/qt/resource_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vemo::qt {
namespace {

// Relative to the executable, never an absolute path: a moved or unpacked tree works.
QDir DataFolder() {
  return QDir(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(VEMO_DATA_FROM_BIN)));
}

QString InDataFolder(const QString& relative) {
  const QString path = DataFolder().filePath(relative);
  return QFileInfo(path).isFile() ? QDir::cleanPath(path) : QString();
}

}  // namespace

QString FindImage(const QString& name) { return InDataFolder(QStringLiteral("images/") + name); }

QString FindHelpLibrary(const QString& name) { return InDataFolder(name); }

QString FindDataFolder() {
  const QDir data = DataFolder();
  return data.exists() ? QDir::cleanPath(data.absolutePath()) : QString();
}

}  // namespace vemo::qt
