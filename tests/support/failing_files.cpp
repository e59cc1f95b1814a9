// The failing file layer's rules.
#include "support/failing_files.h"

#include <algorithm>

namespace vemo::test {

int FailingFiles::CreateForWrite(const std::string& path, std::string& error) {
  if (fail_create) {
    error = "accès refusé";
    return -1;
  }
  return SystemFiles().CreateForWrite(path, error);
}

long FailingFiles::Write(int handle, const char* data, std::size_t size, std::string& error) {
  if (bytes_written >= bytes_before_failure) {
    error = "le disque est plein";
    return -1;
  }
  const std::size_t allowed = std::min(size, bytes_before_failure - bytes_written);
  const long n = SystemFiles().Write(handle, data, allowed, error);
  if (n > 0) bytes_written += static_cast<std::size_t>(n);
  return n;
}

bool FailingFiles::Close(int handle, std::string& error) {
  const bool ok = SystemFiles().Close(handle, error);
  if (fail_close) {
    error = "erreur d'entrée-sortie";
    return false;
  }
  return ok;
}

bool FailingFiles::Rename(const std::string& from, const std::string& to, std::string& error) {
  if (fail_rename) {
    error = "accès refusé";
    return false;
  }
  return SystemFiles().Rename(from, to, error);
}

}  // namespace vemo::test
