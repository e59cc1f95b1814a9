// The scratch folder of a fuzz target, in memory when /dev/shm exists (so that saves,
// which flush to the disk, stay fast). libFuzzer ends without running destructors, so
// each folder is named after its process and a target removes those of ended processes.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <signal.h>
#include <unistd.h>

namespace vemo::fuzz {

class ScratchFolder {
 public:
  ScratchFolder() {
    namespace fs = std::filesystem;
    const fs::path root = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(root, ignored)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(Prefix, 0) != 0) continue;
      const long pid = std::strtol(name.c_str() + Prefix.size(), nullptr, 10);
      if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
        fs::remove_all(entry.path(), ignored);
      }
    }
    path_ = (root / (Prefix + std::to_string(::getpid()))).string();
    fs::create_directories(path_, ignored);
    if (!fs::is_directory(path_)) std::abort();
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  inline static const std::string Prefix = "vemo-fuzz-";
  std::string path_;
};

}  // namespace vemo::fuzz
