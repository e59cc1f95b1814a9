// A file layer over the real one that fails on command: after N bytes written, at
// creation, or at a rename, as a full disk or an unwritable folder would.
#pragma once

#include <cstddef>
#include <limits>
#include <string>

#include "platform/files.h"

namespace vemo::test {

class FailingFiles final : public Files {
 public:
  // Writes succeed until this many bytes in all have been written; the write that
  // crosses the limit is short, and the next fails with "le disque est plein".
  std::size_t bytes_before_failure = std::numeric_limits<std::size_t>::max();
  bool fail_create = false;
  bool fail_close = false;
  bool fail_rename = false;
  std::size_t bytes_written = 0;

  bool Exists(const std::string& path) override { return SystemFiles().Exists(path); }
  int CreateForWrite(const std::string& path, std::string& error) override;
  long Write(int handle, const char* data, std::size_t size, std::string& error) override;
  bool Close(int handle, std::string& error) override;
  bool Rename(const std::string& from, const std::string& to, std::string& error) override;
  void Remove(const std::string& path) override { SystemFiles().Remove(path); }
};

}  // namespace vemo::test
