// The learning hold: a build of the learning that waits once, then learns as the one it
// stands in front of.
#include "batch/learning_hold.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <mutex>
#include <string>

#include "engine/active_rows.h"

namespace vemo {
namespace {

int hold = -1;
const RowsKernel* build = nullptr;

RowsOutcome HeldLearn(const ActiveRows& example, float* sums) {
  static std::once_flag once;
  std::call_once(once, [] {
    const char arrived = 'h';
    if (write(hold, &arrived, 1) != 1) return;
    char ignored;
    while (read(hold, &ignored, 1) > 0) {
    }
  });
  return build->learn(example, sums);
}

constexpr RowsKernel Held{"held", HeldLearn};

}  // namespace

void HoldLearningWhereTestsAsk() {
  const char* value = std::getenv(std::string(LearningHoldVariable).c_str());
  if (value == nullptr) return;
  const std::string_view text(value);
  int fd = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fd);
  if (error != std::errc() || end != text.data() + text.size() || fd < 0 || fcntl(fd, F_GETFD) < 0) return;
  hold = fd;
  build = &CurrentRowsKernel();
  UseRowsKernel(Held);
}

}  // namespace vemo
