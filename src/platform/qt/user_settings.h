// What the program remembers between runs, in a file it reads only when that is safe and
// writes only where it can be kept; otherwise for the current run alone.
#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <string>

namespace vemo::qt {

// The settings file is read only up to this size: the program's own never comes near
// it, and a stray file of megabytes would keep the window from coming up.
inline constexpr qint64 SettingsFileMaxBytes = 64 * 1024;

class UserSettings {
 public:
  // This user's file: vemo.conf in Vemo in XDG_CONFIG_HOME when that is absolute, else
  // in ~/.config.
  static QString DefaultPath();

  // Settings kept in the file `path`. The file is read at once when it is a regular file
  // of at most SettingsFileMaxBytes; anything else there (a FIFO, a folder, a larger or
  // unreadable file) is neither read nor replaced. Fault() tells when what is set now
  // cannot be kept.
  explicit UserSettings(const QString& path);
  ~UserSettings();
  UserSettings(const UserSettings&) = delete;
  UserSettings& operator=(const UserSettings&) = delete;

  QVariant Value(const QString& key, const QVariant& fallback = {}) const;
  // Written to the file at once while it can be kept, else for this run only; the first
  // write that fails makes Fault() say so.
  void SetValue(const QString& key, const QVariant& value);

  // Why the settings set in this run will not be there in the next, in French; empty
  // while they are kept.
  const std::string& Fault() const { return fault_; }
  // `listener` hears Fault() once: at once when it is known already, else when the first
  // write fails. It must outlive this object or be replaced.
  void OnFault(std::function<void(const std::string&)> listener);

 private:
  void SetFault(std::string fault);

  QString path_;
  // The file, when it could be read; null for a file left alone.
  std::unique_ptr<QSettings> file_;
  // What was set while the file cannot be written; read before the file.
  QVariantMap run_only_;
  std::string fault_;
  std::function<void(const std::string&)> listener_;
  bool heard_ = false;
};

}  // namespace vemo::qt
