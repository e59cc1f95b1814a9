// The system's file layer, with a second name made as a copy: emscripten's file system
// refuses every hard link (EMLINK), and the saving routine links a finished temporary
// file to its new name, and a file to its backup, to never replace what a name holds;
// and with no flush, which would write the folder to IndexedDB behind the page.
#include "platform/web/page_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vemo::web {
namespace {

class CopyingFiles final : public Files {
 public:
  int Status(const std::string& path, FileStatus& status) override { return system_.Status(path, status); }
  int ReadLink(const std::string& path, std::string& target) override { return system_.ReadLink(path, target); }
  int CheckWritable(const std::string& path) override { return system_.CheckWritable(path); }
  int ListFolder(const std::string& folder, std::vector<std::string>& names) override {
    return system_.ListFolder(folder, names);
  }
  int CreateFolder(const std::string& path) override { return system_.CreateFolder(path); }
  std::uint32_t UserId() override { return system_.UserId(); }
  int OpenForReading(const char* path, int& handle) override { return system_.OpenForReading(path, handle); }
  int Read(int handle, char* buffer, std::size_t size, std::size_t& done) override {
    return system_.Read(handle, buffer, size, done);
  }
  int CreateTemporary(const std::string& folder, std::string& path, int& handle) override {
    return system_.CreateTemporary(folder, path, handle);
  }
  int CreateUnnamed(const std::string& folder, int& handle) override { return system_.CreateUnnamed(folder, handle); }
  int NameUnnamed(int handle, const std::string& folder, std::string& path) override {
    return system_.NameUnnamed(handle, folder, path);
  }
  int SetNewFileMode(int handle) override { return system_.SetNewFileMode(handle); }
  int OpenInPlace(const std::string& path, int& handle) override { return system_.OpenInPlace(path, handle); }
  int WriteAt(int handle, std::uint64_t offset, const char* data, std::size_t size, std::size_t& done) override {
    return system_.WriteAt(handle, offset, data, size, done);
  }
  int Truncate(int handle, std::uint64_t size) override { return system_.Truncate(handle, size); }
  int CopyAttributes(int handle, const FileStatus& status) override { return system_.CopyAttributes(handle, status); }
  // Nothing to flush in memory. emscripten's fsync would write the whole folder to
  // IndexedDB in the middle of a save, its temporary file and half a theme with it, and
  // from a tab that no longer owns the folder: the page writes it after the event, whole.
  int Sync(int) override { return 0; }
  int Close(int handle) override { return system_.Close(handle); }
  int Rename(const std::string& from, const std::string& to) override { return system_.Rename(from, to); }
  void Remove(const std::string& path) override { system_.Remove(path); }

  // A copy of `from` under the new name `to`, refused as link refuses it when the name
  // is taken; on any failure nothing is left under `to`.
  int Link(const std::string& from, const std::string& to) override {
    const int source = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (source < 0) return errno;
    struct stat info {};
    if (::fstat(source, &info) != 0 || !S_ISREG(info.st_mode)) {
      const int error = errno != 0 ? errno : EPERM;
      ::close(source);
      return error;
    }
    const int copy = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, info.st_mode & 07777);
    if (copy < 0) {
      const int error = errno;
      ::close(source);
      return error;
    }
    int error = 0;
    char buffer[16384];
    for (;;) {
      const ssize_t got = ::read(source, buffer, sizeof buffer);
      if (got < 0) error = errno;
      if (got <= 0) break;
      for (ssize_t done = 0; done < got && error == 0;) {
        const ssize_t put = ::write(copy, buffer + done, static_cast<std::size_t>(got - done));
        if (put < 0) error = errno;
        else done += put;
      }
      if (error != 0) break;
    }
    if (::close(copy) != 0 && error == 0) error = errno;
    ::close(source);
    if (error != 0) ::unlink(to.c_str());
    return error;
  }

 private:
  Files& system_ = SystemFiles();
};

}  // namespace

Files& PageFiles() {
  static CopyingFiles files;
  return files;
}

}  // namespace vemo::web
