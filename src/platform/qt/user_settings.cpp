// The settings file vetted before QSettings reads it, and every write checked.
#include "platform/qt/user_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>

namespace vemo::qt {
namespace {

std::string Utf8(const QString& text) { return text.toStdString(); }

// Why what is written to `path` would be lost, judged as QSettings writes: the file
// replaced through a new one and a lock file beside it, its folder created when missing.
std::string WhyUnwritable(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  if (QFileInfo::exists(path) && ::access(name.constData(), W_OK) != 0) {
    return Utf8(path) + " est protégé en écriture.";
  }
  // A missing folder is created in the nearest one that exists.
  QString folder = QFileInfo(path).absolutePath();
  while (!QFileInfo::exists(folder)) {
    const QString up = QFileInfo(folder).absolutePath();
    if (up == folder) break;
    folder = up;
  }
  if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0) {
    return "le dossier " + Utf8(folder) + " est protégé en écriture.";
  }
  return {};
}

}  // namespace

QString UserSettings::DefaultPath() {
  QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  // A relative XDG_CONFIG_HOME would put the file under whatever folder the program was
  // started from.
  if (!QDir::isAbsolutePath(config)) config = QDir::homePath() + QStringLiteral("/.config");
  return QDir(config).filePath(QStringLiteral("Vemo/vemo.conf"));
}

UserSettings::UserSettings(const QString& path) : path_(path) {
  // Checked before QSettings opens it: opening a FIFO waits for a writer, and QSettings
  // reads a file whole, whatever its size.
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) == 0) {
    if (!S_ISREG(status.st_mode)) {
      SetFault(Utf8(path) + " n'est pas un fichier ordinaire ; il est laissé tel quel.");
      return;
    }
    if (status.st_size > SettingsFileMaxBytes) {
      SetFault(Utf8(path) + " fait " + std::to_string(status.st_size) +
               " octets, bien trop pour des réglages ; il est laissé tel quel.");
      return;
    }
  } else if (errno != ENOENT) {
    SetFault(Utf8(path) + " ne peut être lu ; il est laissé tel quel.");
    return;
  }
  file_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
  // A file QSettings cannot read or parse would be replaced by what it understood.
  if (file_->status() != QSettings::NoError) {
    file_.reset();
    SetFault(Utf8(path) + " ne peut être lu ; il est laissé tel quel.");
    return;
  }
  if (std::string why = WhyUnwritable(path); !why.empty()) SetFault(std::move(why));
}

UserSettings::~UserSettings() = default;

QVariant UserSettings::Value(const QString& key, const QVariant& fallback) const {
  if (const auto set = run_only_.find(key); set != run_only_.end()) return *set;
  return file_ != nullptr ? file_->value(key, fallback) : fallback;
}

void UserSettings::SetValue(const QString& key, const QVariant& value) {
  if (fault_.empty() && file_ != nullptr) {
    file_->setValue(key, value);
    file_->sync();
    if (file_->status() == QSettings::NoError) return;
    SetFault(Utf8(path_) + " n'a pas pu être écrit.");
  }
  run_only_.insert(key, value);
}

void UserSettings::OnFault(std::function<void(const std::string&)> listener) {
  listener_ = std::move(listener);
  if (!fault_.empty() && !heard_ && listener_) {
    heard_ = true;
    listener_(fault_);
  }
}

void UserSettings::SetFault(std::string fault) {
  if (!fault_.empty()) return;
  fault_ = std::move(fault);
  if (listener_) {
    heard_ = true;
    listener_(fault_);
  }
}

}  // namespace vemo::qt
