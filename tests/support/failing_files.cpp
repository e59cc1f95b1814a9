// The failing file layer's rules.
#include "support/failing_files.h"

#include <sys/stat.h>

#include <algorithm>

namespace vemo::test {

// Each operation either returns the error a test has set or hands over to the real file layer.
// Reads and writes also draw on byte budgets whose counters run on across calls and files. The
// steps that change a file or give it its name first call the test's hook, so the hook sees the
// state before the step, even when the step is then made to fail.
int FailingFiles::Read(int handle, char* buffer, std::size_t size, std::size_t& done) {
  if (bytes_read >= bytes_before_read_failure) return EIO;
  // The request is cut to what the budget still allows: with 10 bytes allowed, reads of 8 give 8,
  // then 2, then EIO.
  const int error = SystemFiles().Read(handle, buffer, std::min(size, bytes_before_read_failure - bytes_read), done);
  bytes_read += done;
  return error;
}

int FailingFiles::CreateTemporary(const std::string& folder, std::string& path, int& handle) {
  if (fail_create) return create_error;
  return SystemFiles().CreateTemporary(folder, path, handle);
}

int FailingFiles::CreateUnnamed(const std::string& folder, int& handle) {
  // Tested before the lack of unnamed files, so create_error wins when both are set.
  if (fail_create) return create_error;
  if (no_unnamed) return EOPNOTSUPP;
  return SystemFiles().CreateUnnamed(folder, handle);
}

int FailingFiles::NameUnnamed(int handle, const std::string& folder, std::string& path) {
  if (before_step) before_step("NameUnnamed", handle);
  return name_unnamed_error != 0 ? name_unnamed_error : SystemFiles().NameUnnamed(handle, folder, path);
}

int FailingFiles::WriteAt(int handle, std::uint64_t offset, const char* data, std::size_t size,
                          std::size_t& done) {
  if (before_step) before_step("WriteAt", handle);
  struct stat info {};
  if (::fstat(handle, &info) != 0) return errno;
  const auto end = static_cast<std::uint64_t>(info.st_size);
  // Unsigned, so the limit must not be set below what has already been written. With Unlimited,
  // adding the file's size could wrap; the sum below is then capped at the maximum.
  const std::size_t free = bytes_before_failure - bytes_written;
  // The bytes that fit: those over the file's own, then the free space.
  const std::uint64_t fits_until = end + free < end ? std::numeric_limits<std::uint64_t>::max() : end + free;
  // With a file of 100 bytes and 10 free, writing 20 at offset 95 is cut to 15: 5 over existing
  // bytes and 10 new.
  const std::size_t allowed =
      offset >= fits_until ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(size, fits_until - offset));
  // An empty write is let through even on a full disk.
  if (allowed == 0 && size > 0) return ENOSPC;
  const int error = SystemFiles().WriteAt(handle, offset, data, allowed, done);
  // Only growth is charged: in the example above 110 - 100 = 10, not 15.
  if (offset + done > end) bytes_written += static_cast<std::size_t>(offset + done - std::max(offset, end));
  return error;
}

int FailingFiles::Truncate(int handle, std::uint64_t size) {
  if (before_step) before_step("Truncate", handle);
  return SystemFiles().Truncate(handle, size);
}

int FailingFiles::Sync(int handle) {
  if (before_step) before_step("Sync", handle);
  // The real flush runs even when a failure is to be reported.
  const int error = SystemFiles().Sync(handle);
  return fail_close ? EIO : error;
}

int FailingFiles::Link(const std::string& from, const std::string& to) {
  return link_error != 0 ? link_error : SystemFiles().Link(from, to);
}

int FailingFiles::Rename(const std::string& from, const std::string& to) {
  // A rename has no open file, hence -1, which is no valid handle.
  if (before_step) before_step("Rename", -1);
  return fail_rename ? EACCES : SystemFiles().Rename(from, to);
}

}  // namespace vemo::test
