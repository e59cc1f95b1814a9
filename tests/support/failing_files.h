// A file layer over the real one that fails on command: a full disk, a folder that takes
// no new file, a file system without unnamed files, a failed flush, rename, link or read;
// and that lets a test look at, or kill, a save at each of its writing steps.
#pragma once

#include <cerrno>
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace vemo::test {

class FailingFiles final : public Files {
 public:
  static constexpr std::size_t Unlimited = std::numeric_limits<std::size_t>::max();

  // The disk's free space: writes that add this many bytes in all to the ends of files
  // succeed (overwriting a file's existing bytes costs nothing); the write that crosses
  // the limit is short, and the next fails with ENOSPC.
  std::size_t bytes_before_failure = Unlimited;
  // Temporary files cannot be created: with `create_error`, a folder that takes no new file.
  bool fail_create = false;
  int create_error = EACCES;
  // Unnamed files: none on this file system (EOPNOTSUPP), or they cannot be named.
  bool no_unnamed = false;
  int name_unnamed_error = 0;
  bool fail_close = false;  // the flush to the disk fails (EIO)
  bool fail_rename = false;  // EACCES
  int link_error = 0;        // hard links fail with it: EPERM, as on a FAT file system
  // Reads fail with EIO once this many bytes in all have been read.
  std::size_t bytes_before_read_failure = Unlimited;
  std::size_t bytes_written = 0;
  std::size_t bytes_read = 0;
  // Called before each step that writes: "WriteAt", "Truncate", "Sync", "NameUnnamed" with
  // the open file, "Rename" with -1.
  std::function<void(std::string_view step, int handle)> before_step;

  int Status(const std::string& path, FileStatus& status) override { return SystemFiles().Status(path, status); }
  int ReadLink(const std::string& path, std::string& target) override {
    return SystemFiles().ReadLink(path, target);
  }
  int CheckWritable(const std::string& path) override { return SystemFiles().CheckWritable(path); }
  std::uint32_t UserId() override { return SystemFiles().UserId(); }
  int ListFolder(const std::string& folder, std::vector<std::string>& names) override {
    return SystemFiles().ListFolder(folder, names);
  }
  int CreateFolder(const std::string& path) override { return SystemFiles().CreateFolder(path); }
  int OpenForReading(const char* path, int& handle) override { return SystemFiles().OpenForReading(path, handle); }
  int Read(int handle, char* buffer, std::size_t size, std::size_t& done) override;
  int CreateTemporary(const std::string& folder, std::string& path, int& handle) override;
  int CreateUnnamed(const std::string& folder, int& handle) override;
  int NameUnnamed(int handle, const std::string& folder, std::string& path) override;
  int SetNewFileMode(int handle) override { return SystemFiles().SetNewFileMode(handle); }
  int OpenInPlace(const std::string& path, int& handle) override { return SystemFiles().OpenInPlace(path, handle); }
  int WriteAt(int handle, std::uint64_t offset, const char* data, std::size_t size, std::size_t& done) override;
  int Truncate(int handle, std::uint64_t size) override;
  int CopyAttributes(int handle, const FileStatus& status) override {
    return SystemFiles().CopyAttributes(handle, status);
  }
  int Sync(int handle) override;
  int Close(int handle) override { return SystemFiles().Close(handle); }
  int Link(const std::string& from, const std::string& to) override;
  int Rename(const std::string& from, const std::string& to) override;
  void Remove(const std::string& path) override { SystemFiles().Remove(path); }
};

}  // namespace vemo::test
