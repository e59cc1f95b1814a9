// The real file system over POSIX calls, and the safe replacement of a file.
#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vemo {
namespace {

// The reasons a user can act on, in the program's language.
std::string Reason(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return "le disque est plein";
    case EACCES:
    case EPERM: return "accès refusé";
    case ENOENT: return "le dossier n'existe pas";
    case ENOTDIR: return "un élément du chemin n'est pas un dossier";
    case EISDIR: return "c'est un dossier";
    case EROFS: return "le support est en lecture seule";
    case ENAMETOOLONG: return "le nom est trop long";
    case EIO: return "erreur d'entrée-sortie";
    default: return "erreur système n°" + std::to_string(error);
  }
}

class PosixFiles final : public Files {
 public:
  bool Exists(const std::string& path) override {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
  }
  int CreateForWrite(const std::string& path, std::string& error) override {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) error = Reason(errno);
    return fd;
  }
  long Write(int handle, const char* data, std::size_t size, std::string& error) override {
    for (;;) {
      const ssize_t n = ::write(handle, data, size);
      if (n >= 0) return static_cast<long>(n);
      if (errno != EINTR) {
        error = Reason(errno);
        return -1;
      }
    }
  }
  bool Close(int handle, std::string& error) override {
    bool ok = ::fsync(handle) == 0 || errno == EINVAL;
    if (!ok) error = Reason(errno);
    if (::close(handle) != 0 && ok) {
      ok = false;
      error = Reason(errno);
    }
    return ok;
  }
  bool Rename(const std::string& from, const std::string& to, std::string& error) override {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    error = Reason(errno);
    return false;
  }
  void Remove(const std::string& path) override { ::unlink(path.c_str()); }
};

}  // namespace

Files& SystemFiles() {
  static PosixFiles files;
  return files;
}

std::optional<std::string> ReplaceFile(Files& files, const std::string& path,
                                       std::span<const char> bytes, const std::string* backup) {
  const std::string temporary = path + ".vemo-tmp";
  std::string error;
  const int handle = files.CreateForWrite(temporary, error);
  if (handle < 0) return error;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const long n = files.Write(handle, bytes.data() + done, bytes.size() - done, error);
    if (n <= 0) {
      if (n == 0) error = "le disque est plein";
      std::string ignored;
      files.Close(handle, ignored);
      files.Remove(temporary);
      return error;
    }
    done += static_cast<std::size_t>(n);
  }
  if (!files.Close(handle, error)) {
    files.Remove(temporary);
    return error;
  }
  const bool keep_backup = backup != nullptr && !files.Exists(*backup) && files.Exists(path);
  if (keep_backup && !files.Rename(path, *backup, error)) {
    files.Remove(temporary);
    return error;
  }
  if (!files.Rename(temporary, path, error)) {
    std::string ignored;
    if (keep_backup) files.Rename(*backup, path, ignored);
    files.Remove(temporary);
    return error;
  }
  return std::nullopt;
}

}  // namespace vemo
