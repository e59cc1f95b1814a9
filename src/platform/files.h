// The file operations behind every read and save, as an interface, so that tests can
// make any of them fail; and the one safe way the program replaces a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>

namespace vemo {

// Every operation returns 0 or the failure: an errno value, or this one of our own.
inline constexpr int NotRegularFile = -1;

// The French reason for a failure, as a message shows it after "… : ".
std::string FileErrorText(int error);

// What the file system says of one name, without following it when it is a link.
struct FileStatus {
  bool IsLink = false;
  bool IsRegular = false;
  std::uint32_t Mode = 0;  // the permission bits (07777)
  std::uint32_t Owner = 0;
  std::uint32_t Group = 0;
  std::uint64_t Links = 1;  // names of the same file (hard links)
  // What tells one version of a file from another: its size, when it was last written
  // (to the nanosecond), and which file the name stands for.
  std::uint64_t Size = 0;
  std::int64_t ModifiedSeconds = 0;
  std::int64_t ModifiedNanoseconds = 0;
  std::uint64_t Inode = 0;
};

class Files {
 public:
  virtual ~Files() = default;

  // ENOENT when nothing has that name.
  virtual int Status(const std::string& path, FileStatus& status) = 0;
  // The text of the symbolic link `path`.
  virtual int ReadLink(const std::string& path, std::string& target) = 0;
  // Whether this user may write the existing file `path` (EACCES, EROFS otherwise).
  virtual int CheckWritable(const std::string& path) = 0;

  // Opens a regular file for reading and refuses anything else with NotRegularFile,
  // without ever waiting (a FIFO has no writer). A C string, so that a load allocates
  // nothing.
  virtual int OpenForReading(const char* path, int& handle) = 0;
  // Reads up to `size` bytes; `done` is 0 only at the end of the file.
  virtual int Read(int handle, char* buffer, std::size_t size, std::size_t& done) = 0;

  // Creates an empty file in `folder` exclusively (never through a link) under a short
  // name nobody can guess, and sets `path` to it.
  virtual int CreateTemporary(const std::string& folder, std::string& path, int& handle) = 0;
  // Opens an existing file for writing without emptying it.
  virtual int OpenInPlace(const std::string& path, int& handle) = 0;
  // Writes up to `size` bytes at `offset`; `done` may be fewer.
  virtual int WriteAt(int handle, std::uint64_t offset, const char* data, std::size_t size,
                      std::size_t& done) = 0;
  virtual int Truncate(int handle, std::uint64_t size) = 0;
  // Gives the open file the mode of `status`, and its owner where the system allows.
  virtual int CopyAttributes(int handle, const FileStatus& status) = 0;
  // Flushes to the disk: a failure means the data may not be there.
  virtual int Sync(int handle) = 0;
  virtual int Close(int handle) = 0;
  // Gives the file `from` the second name `to`, which must not exist.
  virtual int Link(const std::string& from, const std::string& to) = 0;
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual void Remove(const std::string& path) = 0;
};

// The real file system.
Files& SystemFiles();

// Reads the whole of the regular file `path` into `bytes`; EFBIG when it holds more than
// `limit` bytes. On failure `bytes` is unspecified.
int ReadWholeFile(Files& files, const std::string& path, std::string& bytes,
                  std::size_t limit = std::numeric_limits<std::size_t>::max());

// Replaces the contents of `path` with `bytes`, so that its name always holds a whole
// file, the old or the new one. A symbolic link is followed and its target replaced; the
// file keeps its mode and, where allowed, its owner. A file that has other names (hard
// links), or whose folder cannot take a new file, is written in place, its old bytes kept
// to be put back on failure. A file this user may not write, or that is not a regular
// file, is refused. When `backup` is given, nothing has that name and `path` exists, the
// previous file is kept under `backup` first. On failure every file is as it was, no
// temporary file is left, and the French reason is returned.
std::optional<std::string> ReplaceFile(Files& files, const std::string& path,
                                       std::span<const char> bytes,
                                       const std::string* backup = nullptr);

}  // namespace vemo
