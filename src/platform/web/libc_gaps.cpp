// What the C library of Debian's emscripten declares without defining it, and the shared
// code calls: random bytes, and the processors this process may run on (one: the page
// has a single thread).
#include <sched.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

extern "C" {

ssize_t getrandom(void* buffer, size_t length, unsigned) {
  // getentropy gives at most 256 bytes a call.
  const size_t taken = std::min<size_t>(length, 256);
  if (getentropy(buffer, taken) != 0) return -1;
  return static_cast<ssize_t>(taken);
}

int sched_getaffinity(pid_t, size_t size, cpu_set_t* set) {
  std::memset(set, 0, size);
  CPU_SET(0, set);
  return 0;
}

int __sched_cpucount(size_t size, const cpu_set_t* set) {
  int count = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(set);
  for (size_t k = 0; k < size; ++k) count += std::popcount(bytes[k]);
  return count;
}

}
