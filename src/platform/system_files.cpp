// The real file system behind the Files interface, over POSIX calls.
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

namespace vemo {
namespace {

// A temporary name: short, so that it fits wherever the file's own name does, and
// random, so that nobody can plant a link under it beforehand.
constexpr std::string_view TemporaryPrefix = "/.vemo-";
constexpr std::size_t TemporaryRandomCharacters = 8;
constexpr int TemporaryAttempts = 100;
// Written files are this user's alone until they are whole.
constexpr mode_t PrivateMode = 0600;
constexpr mode_t NewFileMode = 0666;
constexpr mode_t NewFolderMode = 0777;  // less the umask, which mkdir applies
constexpr std::string_view NameAlphabet =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The umask, read where the system tells it without changing it (Linux 4.7 on); else
// set and put back at once, the program's saves being made from one thread.
mode_t CurrentUmask() {
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    unsigned mask = 0;
    char line[256];
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status) != nullptr) {
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    }
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask);
  }
  const mode_t mask = ::umask(0077);
  ::umask(mask);
  return mask;
}

int RandomName(std::string& name) {
  unsigned char random[TemporaryRandomCharacters];
  std::size_t got = 0;
  while (got < sizeof random) {
    const ssize_t n = ::getrandom(random + got, sizeof random - got, 0);
    if (n < 0 && errno != EINTR) return errno;
    if (n > 0) got += static_cast<std::size_t>(n);
  }
  name.clear();
  for (const unsigned char r : random) name.push_back(NameAlphabet[r % NameAlphabet.size()]);
  return 0;
}

// Sets `path` to a fresh hidden name in `folder` and calls `make(path)` on it until the
// name was free: `make` returns 0, EEXIST for a name already taken, or another failure.
template <typename Make>
int WithUnusedName(const std::string& folder, std::string& path, Make make) {
  std::string name;
  for (int attempt = 0; attempt < TemporaryAttempts; ++attempt) {
    if (const int error = RandomName(name)) return error;
    path = folder;
    path += TemporaryPrefix;
    path += name;
    const int error = make(path);
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

// Opens with `flags` and keeps the descriptor only for a regular file: anything else
// (a FIFO, a folder, a device) is closed again and refused.
int OpenRegularFile(const char* path, int flags, int& handle) {
  const int fd = ::open(path, flags);
  if (fd < 0) return errno;
  struct stat info {};
  const int error = ::fstat(fd, &info) != 0 ? errno : S_ISREG(info.st_mode) ? 0 : NotRegularFile;
  if (error != 0) {
    ::close(fd);
    return error;
  }
  handle = fd;
  return 0;
}

class PosixFiles final : public Files {
 public:
  int Status(const std::string& path, FileStatus& status) override {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return errno;
    status.IsLink = S_ISLNK(info.st_mode);
    status.IsRegular = S_ISREG(info.st_mode);
    status.IsFolder = S_ISDIR(info.st_mode);
    status.Mode = info.st_mode & 07777;
    status.Owner = info.st_uid;
    status.Group = info.st_gid;
    status.Links = info.st_nlink;
    status.Size = static_cast<std::uint64_t>(info.st_size);
    status.ModifiedSeconds = info.st_mtim.tv_sec;
    status.ModifiedNanoseconds = info.st_mtim.tv_nsec;
    status.Inode = info.st_ino;
    return 0;
  }

  int ReadLink(const std::string& path, std::string& target) override {
    for (std::size_t size = 256;; size *= 2) {
      target.resize(size);
      const ssize_t n = ::readlink(path.c_str(), target.data(), size);
      if (n < 0) return errno;
      if (static_cast<std::size_t>(n) < size) {
        target.resize(static_cast<std::size_t>(n));
        return 0;
      }
    }
  }

  int CheckWritable(const std::string& path) override {
    // The effective user's rights, as the writes will meet them.
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
  }

  std::uint32_t UserId() override { return ::geteuid(); }

  int ListFolder(const std::string& folder, std::vector<std::string>& names) override {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return errno;
    names.clear();
    errno = 0;
    while (const dirent* entry = ::readdir(listing)) {
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") names.emplace_back(name);
    }
    const int error = errno;
    ::closedir(listing);
    return error;
  }

  int CreateFolder(const std::string& path) override {
    return ::mkdir(path.c_str(), NewFolderMode) == 0 ? 0 : errno;
  }

  int OpenForReading(const char* path, int& handle) override {
    // O_NONBLOCK: opening a FIFO without a writer returns at once, and is then refused.
    return OpenRegularFile(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, handle);
  }

  int Read(int handle, char* buffer, std::size_t size, std::size_t& done) override {
    for (;;) {
      const ssize_t n = ::read(handle, buffer, size);
      if (n >= 0) {
        done = static_cast<std::size_t>(n);
        return 0;
      }
      if (errno != EINTR) return errno;
    }
  }

  int CreateTemporary(const std::string& folder, std::string& path, int& handle) override {
    return WithUnusedName(folder, path, [&handle](const std::string& candidate) {
      const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, PrivateMode);
      if (fd < 0) return errno;
      handle = fd;
      return 0;
    });
  }

  int CreateUnnamed(const std::string& folder, int& handle) override {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, PrivateMode);
    if (fd < 0) return errno;
    handle = fd;
    return 0;
  }

  int NameUnnamed(int handle, const std::string& folder, std::string& path) override {
    // A link through /proc needs no privilege; AT_EMPTY_PATH serves where /proc is missing
    // and the user holds CAP_DAC_READ_SEARCH. linkat never replaces a name: the rename
    // that follows is the step that replaces the target.
    const std::string self = "/proc/self/fd/" + std::to_string(handle);
    return WithUnusedName(folder, path, [&self, handle](const std::string& candidate) {
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
      if (errno == ENOENT && ::linkat(handle, "", AT_FDCWD, candidate.c_str(), AT_EMPTY_PATH) == 0) return 0;
      return errno;
    });
  }

  int SetNewFileMode(int handle) override {
    return ::fchmod(handle, NewFileMode & ~CurrentUmask()) == 0 ? 0 : errno;
  }

  int OpenInPlace(const std::string& path, int& handle) override {
    return OpenRegularFile(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, handle);
  }

  int WriteAt(int handle, std::uint64_t offset, const char* data, std::size_t size,
              std::size_t& done) override {
    for (;;) {
      const ssize_t n = ::pwrite(handle, data, size, static_cast<off_t>(offset));
      if (n >= 0) {
        done = static_cast<std::size_t>(n);
        return 0;
      }
      if (errno != EINTR) return errno;
    }
  }

  int Truncate(int handle, std::uint64_t size) override {
    return ::ftruncate(handle, static_cast<off_t>(size)) == 0 ? 0 : errno;
  }

  int CopyAttributes(int handle, const FileStatus& status) override {
    // The owner first (changing it may clear the mode's set-id bits); a user may only
    // give a file to himself, so a refusal keeps at least the group where possible.
    if (::fchown(handle, status.Owner, status.Group) != 0 &&
        ::fchown(handle, static_cast<uid_t>(-1), status.Group) != 0) {
      // Neither can be kept: the file becomes this user's, as any file he creates.
    }
    return ::fchmod(handle, status.Mode) == 0 ? 0 : errno;
  }

  int Sync(int handle) override {
    // EINVAL: a file system that cannot sync, where the data is as safe as it gets.
    return ::fsync(handle) == 0 || errno == EINVAL ? 0 : errno;
  }

  int Close(int handle) override {
    // Linux frees the descriptor even when close is interrupted.
    return ::close(handle) == 0 || errno == EINTR ? 0 : errno;
  }

  int Link(const std::string& from, const std::string& to) override {
    return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }

  int Rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }

  void Remove(const std::string& path) override { ::unlink(path.c_str()); }
};

}  // namespace

Files& SystemFiles() {
  static PosixFiles files;
  return files;
}

}  // namespace vemo
