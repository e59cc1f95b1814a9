// Once a neuron is within Epsilon its step is -0.0, which leaves its weights, its sum
// and so its test as they are: a neuron found within is never looked at again, and the
// rest is what any build that gives the plain loops' bits must do.
#include "counted_work.h"

#include <array>
#include <cmath>

namespace vemo::bench {
namespace {

CountedWork* counted = nullptr;

RowsOutcome LearnCounting(const ActiveRows& example, float* sums) {
  CountedWork& work = *counted;
  const int m = example.count;
  for (int i = 1; i <= MaxNeurons; ++i) {
    float sum = InactiveValue;
    for (int k = 0; k < m; ++k) sum = example.rows[k][i] + sum;
    sums[i] = sum;
  }
  work.first_sums += static_cast<double>(m) * example.size;
  std::array<bool, MaxNeurons + 1> within{};
  for (std::int32_t count = 1;; ++count) {
    // As the engine's builds order the reasons to end.
    LearnOutcome end = LearnOutcome::Converged;
    if (m == 0) {
      end = LearnOutcome::NothingRecognised;
    } else if (!example.shrinks) {
      end = LearnOutcome::TooManySymbols;
    } else if (count >= MaxPropagations) {
      end = LearnOutcome::PropagationBound;
    } else if (StopAsked(example.stop)) {
      end = LearnOutcome::Stopped;
    }
    const bool last = end != LearnOutcome::Converged;
    bool moving = false;
    for (int i = 1; i <= example.size; ++i) {
      if (within[i]) continue;
      ++work.tests;
      const double error = static_cast<double>(example.targets[i]) - static_cast<double>(sums[i]);
      if (std::fabs(error) < example.epsilon) {
        within[i] = true;
        continue;
      }
      moving = true;
      if (last) break;
      ++work.steps;
      work.elements += m;
      const double step = example.rate * error;
      float sum = InactiveValue;
      for (int k = 0; k < m; ++k) {
        float& w = example.rows[k][i];
        w = static_cast<float>(step + static_cast<double>(w));
        sum = w + sum;
      }
      sums[i] = sum;
    }
    if (!moving) return {LearnOutcome::Converged, count};
    if (last) return {end, count};
  }
}

}  // namespace

RowsKernel CountingKernel(CountedWork& work) {
  counted = &work;
  return RowsKernel{"counting", LearnCounting};
}

}  // namespace vemo::bench
