// The file operations behind every save, as an interface, so that tests can make a
// write fail after N bytes; and the one safe way the program replaces a file.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace vemo {

class Files {
 public:
  virtual ~Files() = default;
  virtual bool Exists(const std::string& path) = 0;
  // Creates or empties `path` for writing. Returns a handle, or -1 with `error` set.
  virtual int CreateForWrite(const std::string& path, std::string& error) = 0;
  // Returns the number of bytes written (possibly fewer than asked), or -1 with `error` set.
  virtual long Write(int handle, const char* data, std::size_t size, std::string& error) = 0;
  // Flushes to the disk and closes; false with `error` set when the data may not be there.
  virtual bool Close(int handle, std::string& error) = 0;
  virtual bool Rename(const std::string& from, const std::string& to, std::string& error) = 0;
  virtual void Remove(const std::string& path) = 0;
};

// The real file system.
Files& SystemFiles();

// Replaces the contents of `path` with `bytes`, so that a failure never leaves a
// truncated file: the bytes go to a temporary file beside it, every write checked,
// and only a complete file is renamed into place. When `backup` is given, no file of
// that name exists yet and `path` exists, the previous file is moved to `backup` first.
// On failure every file is as it was, and the French reason is returned.
std::optional<std::string> ReplaceFile(Files& files, const std::string& path,
                                       std::span<const char> bytes,
                                       const std::string* backup = nullptr);

}  // namespace vemo
