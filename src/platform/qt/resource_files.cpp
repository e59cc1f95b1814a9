// Looking up the program's resource files.
#include "platform/qt/resource_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vemo::qt {
namespace {

QString FirstFile(std::initializer_list<QString> paths) {
  for (const QString& path : paths) {
    if (QFileInfo(path).isFile()) return path;
  }
  return {};
}

QString BesideExecutable(const QString& relative) {
  return QDir(QCoreApplication::applicationDirPath()).filePath(relative);
}

QString InSources(const QString& relative) {
  return QDir(QStringLiteral(VEMO_RESOURCE_DIR)).filePath(relative);
}

}  // namespace

QString FindImage(const QString& name) {
  return FirstFile({BesideExecutable(QStringLiteral("images/") + name),
                    InSources(QStringLiteral("images/") + name)});
}

QString FindHelpLibrary(const QString& name) {
  return FirstFile({BesideExecutable(name), InSources(QStringLiteral("help/") + name)});
}

}  // namespace vemo::qt
