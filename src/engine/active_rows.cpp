// The builds of the active-rows learning: the plain loops, which the vector builds
// (kernel_width.h) follow lane by lane, and the choice among them. Each neuron's sum
// depends only on its own column of the active rows, so each neuron can be followed on
// its own: once within Epsilon, its step is -0.0, which leaves every weight and so its
// sum as they are, and it stays within. The example's propagation count is that of its
// slowest neuron.
#include "engine/active_rows.h"

#include <array>
#include <cmath>
#include <optional>

#include "engine/kernel_targets.h"

namespace vemo {
namespace {

// The first propagation (or the one a pause left): every lane's sum of the rows in
// their order, from 0.0.
void FreshSums(const ActiveRows& example, float* sums) {
  for (int i = 1; i <= MaxNeurons; ++i) sums[i] = InactiveValue;
  for (int k = 0; k < example.count; ++k) {
    const float* row = example.rows[k];
    for (int i = 1; i <= MaxNeurons; ++i) sums[i] = row[i] + sums[i];
  }
}

RowsOutcome LearnRowsPortable(const ActiveRows& example, float* sums) {
  FreshSums(example, sums);
  for (std::int32_t count = example.span.first;; ++count) {
    const std::optional<LearnOutcome> end = LastReason(example, count);
    const bool last = end.has_value();
    bool moving = false;
    for (int i = 1; i <= example.size; ++i) {
      const double error = static_cast<double>(example.targets[i]) - static_cast<double>(sums[i]);
      if (std::fabs(error) < example.epsilon) continue;
      moving = true;
      if (last) break;
      const double step = example.rate * error;
      float sum = InactiveValue;
      for (int k = 0; k < example.count; ++k) {
        float& w = example.rows[k][i];
        w = static_cast<float>(step + static_cast<double>(w));
        sum = w + sum;
      }
      sums[i] = sum;
    }
    if (!moving) return {LearnOutcome::Converged, count};
    if (last) return {*end, count};
  }
}

#if defined(__x86_64__)

bool HasAvx2Fma() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"); }
// __builtin_cpu_supports also checks that the system saves the 512-bit registers.
bool HasAvx512() {
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
         __builtin_cpu_supports("avx512vl");
}

#endif

struct Available {
  std::array<RowsKernel, 4> kernels;
  std::size_t count = 0;
};

// The one place where the builds are chosen.
const Available& AvailableKernels() {
  static const Available available = [] {
    Available found;
    found.kernels[found.count++] = {"portable", LearnRowsPortable};
#if defined(__x86_64__)
    found.kernels[found.count++] = {"sse2", LearnRowsSse2};
    if (HasAvx2Fma()) found.kernels[found.count++] = {"avx2", LearnRowsAvx2};
    if (HasAvx2Fma() && HasAvx512()) found.kernels[found.count++] = {"avx512", LearnRowsAvx512};
#endif
#if defined(__wasm__)
    found.kernels[found.count++] = {"wasm128", LearnRowsWasm128};
#endif
    return found;
  }();
  return available;
}

std::atomic<const RowsKernel*>& Current() {
  static std::atomic<const RowsKernel*> current{&RowsKernels().back()};
  return current;
}

}  // namespace

std::span<const RowsKernel> RowsKernels() {
  const Available& available = AvailableKernels();
  return {available.kernels.data(), available.count};
}

void UseRowsKernel(const RowsKernel& kernel) { Current().store(&kernel, std::memory_order_relaxed); }

const RowsKernel& CurrentRowsKernel() { return *Current().load(std::memory_order_relaxed); }

RowsOutcome LearnRows(const ActiveRows& example, float* sums) {
  return CurrentRowsKernel().learn(example, sums);
}

}  // namespace vemo
