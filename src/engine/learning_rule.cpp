// Propagation, convergence and the delta rule. Values are floats; every sum, product
// and difference is formed in double and rounded once, where it is stored.
//
// Propagation sums only the active inputs: an input is 0.0 or 1.0, and 0.0 times a
// finite weight adds a zero that leaves the sum as it is (a sum that starts at +0.0
// never becomes -0.0). Adding a float row in float rounds exactly as forming the sum
// in double and rounding it does: a double holds more than twice a float's digits, so
// a sum of two floats rounded twice is rounded once. When a weight may be non-finite
// (0.0 × inf is NaN) or an input is neither 0.0 nor 1.0, the plain loops run instead.
#include "engine/learning_rule.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>

namespace vemo {
namespace {

int Bounded(int count) { return std::clamp(count, 0, MaxNeurons); }

double Wide(float x) { return static_cast<double>(x); }

void StoreOutput(NetworkState& net, int i) {
  if (net.LearningMode == 1) net.Activations[i] = net.NetInput;
  net.Outputs[i] = static_cast<float>(ThresholdOutput(net.NetInput));
}

// Every neuron over every input, in the documented order.
void PropagateAllInputs(NetworkState& net, int size) {
  for (int i = 1; i <= size; ++i) {
    net.NetInput = InactiveValue;
    for (int j = 1; j <= size; ++j) {
      net.NetInput = static_cast<float>(Wide(net.WeightRows[j][i]) * Wide(net.Inputs[j]) +
                                        Wide(net.NetInput));
    }
    StoreOutput(net, i);
  }
}

bool WithinEpsilon(const NetworkState& net, int i) {
  return std::fabs(Wide(net.Targets[i]) - Wide(net.Activations[i])) < Wide(net.Epsilon);
}

void MarkNonFiniteRows(NetworkState& net, int size, const int* active, int m) {
  for (int k = 0; k < m; ++k) {
    for (int i = 1; i <= size; ++i) {
      if (!std::isfinite(net.WeightRows[active[k]][i])) net.NonFiniteWeights = true;
    }
  }
}

constexpr std::uint64_t NegativeZeroBits = std::bit_cast<std::uint64_t>(-0.0);

// Moves `count` rows (1 to 4) by the steps and adds them to the sums in their order:
// w := float(step + w), as the update forms it for an active input of 1.0, then
// sum := w + sum, the sums starting at 0.0 when `fresh`. Rows, steps and sums never
// overlap.
template <int count, bool fresh>
inline void MoveRows(float* const* rows, const double* __restrict step, float* __restrict sums,
                     int size) {
  float* __restrict r0 = rows[0];
  float* __restrict r1 = rows[count > 1 ? 1 : 0];
  float* __restrict r2 = rows[count > 2 ? 2 : 0];
  float* __restrict r3 = rows[count > 3 ? 3 : 0];
  for (int i = 1; i <= size; ++i) {
    float sum = fresh ? InactiveValue : sums[i];
    r0[i] = static_cast<float>(step[i] + static_cast<double>(r0[i]));
    sum = r0[i] + sum;
    if constexpr (count > 1) {
      r1[i] = static_cast<float>(step[i] + static_cast<double>(r1[i]));
      sum = r1[i] + sum;
    }
    if constexpr (count > 2) {
      r2[i] = static_cast<float>(step[i] + static_cast<double>(r2[i]));
      sum = r2[i] + sum;
    }
    if constexpr (count > 3) {
      r3[i] = static_cast<float>(step[i] + static_cast<double>(r3[i]));
      sum = r3[i] + sum;
    }
    sums[i] = sum;
  }
}

// The learning of one example with inputs of 0.0 and 1.0 and finite weights, exactly
// as the plain loops would do it. Only the rows of the active inputs take part: each
// propagation adds them up in increasing input order, and each update moves them by
// one step per neuron (rate × error × 1.0 is rate × error exactly), the update of a
// row and the next propagation's sum over it in one pass. A neuron within Epsilon gets
// a step of -0.0, and w + -0.0 is w, bit for bit, whatever w is.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
LearnOutcome LearnActiveRows(NetworkState& net, int size, const int* active, int m, bool shrinks) {
  std::array<float*, MaxNeurons> rows;
  for (int k = 0; k < m; ++k) rows[k] = net.WeightRows[active[k]].data();
  NetworkState::Vector sums;
  std::fill(sums.begin(), sums.end(), InactiveValue);
  for (int k = 0; k < m; ++k) {
    for (int i = 1; i <= size; ++i) sums[i] = rows[k][i] + sums[i];
  }
  const double rate = Wide(ActiveValue) / (static_cast<double>(net.ExampleIndex) + Wide(RateOffset));
  const double epsilon = Wide(net.Epsilon);
  std::array<double, MaxNeurons + 1> step;
  std::array<double, MaxNeurons + 1> target;
  for (int i = 1; i <= size; ++i) target[i] = Wide(net.Targets[i]);
  LearnOutcome outcome = LearnOutcome::Converged;
  net.PropagationCount = 1;
  for (;;) {
    // Branch-free, so that it runs on whole vectors: a step of -0.0 where within.
    std::uint64_t moving = 0;
    std::uint64_t non_finite = 0;
    for (int i = 1; i <= size; ++i) {
      non_finite |= static_cast<std::uint64_t>(!(sums[i] - sums[i] == 0.0f));
      const double error = target[i] - Wide(sums[i]);
      const std::uint64_t within = 0 - static_cast<std::uint64_t>(std::fabs(error) < epsilon);
      step[i] = std::bit_cast<double>((std::bit_cast<std::uint64_t>(rate * error) & ~within) |
                                      (NegativeZeroBits & within));
      moving |= ~within;
    }
    // A non-finite weight makes its neuron's sum non-finite; later propagations that
    // leave its input out must then run the plain loops.
    if (non_finite != 0) MarkNonFiniteRows(net, size, active, m);
    if (moving == 0) break;
    if (m == 0) {
      outcome = LearnOutcome::NothingRecognised;
      break;
    }
    if (!shrinks) {
      outcome = LearnOutcome::TooManySymbols;
      break;
    }
    if (net.PropagationCount >= MaxPropagations) {
      outcome = LearnOutcome::PropagationBound;
      break;
    }
    // The first rows start the sums afresh (m is at least 1 here), four rows a pass.
    int k = std::min(m, 4);
    switch (k) {
      case 4: MoveRows<4, true>(&rows[0], step.data(), sums.data(), size); break;
      case 3: MoveRows<3, true>(&rows[0], step.data(), sums.data(), size); break;
      case 2: MoveRows<2, true>(&rows[0], step.data(), sums.data(), size); break;
      default: MoveRows<1, true>(&rows[0], step.data(), sums.data(), size); break;
    }
    for (; k + 4 <= m; k += 4) MoveRows<4, false>(&rows[k], step.data(), sums.data(), size);
    switch (m - k) {
      case 3: MoveRows<3, false>(&rows[k], step.data(), sums.data(), size); break;
      case 2: MoveRows<2, false>(&rows[k], step.data(), sums.data(), size); break;
      case 1: MoveRows<1, false>(&rows[k], step.data(), sums.data(), size); break;
      default: break;
    }
    ++net.PropagationCount;
  }
  for (int i = 1; i <= size; ++i) {
    net.NetInput = sums[i];
    StoreOutput(net, i);
  }
  net.Converged = outcome == LearnOutcome::Converged ? 1 : 0;
  return outcome;
}

}  // namespace

int ThresholdOutput(float net_input) { return Wide(net_input) > OutputThreshold ? 1 : -1; }

void Propagate(NetworkState& net, int input_count) {
  const int size = Bounded(input_count);
  std::array<int, MaxNeurons> active;
  int m = 0;
  bool binary = true;
  for (int j = 1; j <= size; ++j) {
    if (net.Inputs[j] == ActiveValue) {
      active[m++] = j;
    } else if (net.Inputs[j] != InactiveValue) {
      binary = false;
    }
  }
  if (!binary || net.NonFiniteWeights) {
    PropagateAllInputs(net, size);
    return;
  }
  NetworkState::Vector sums;
  std::fill(sums.begin(), sums.end(), InactiveValue);
  for (int k = 0; k < m; ++k) {
    const NetworkState::Vector& row = net.WeightRows[active[k]];
    for (int i = 1; i <= size; ++i) sums[i] = row[i] + sums[i];
  }
  for (int i = 1; i <= size; ++i) {
    net.NetInput = sums[i];
    StoreOutput(net, i);
  }
}

void TestConvergence(NetworkState& net, int neuron_count) {
  net.Converged = 1;
  for (int i = 1; i <= Bounded(neuron_count) && net.Converged == 1; ++i) {
    net.Converged = WithinEpsilon(net, i) ? 1 : 0;
  }
}

void UpdateWeights(NetworkState& net, int neuron_count, int input_count) {
  const int neurons = Bounded(neuron_count);
  const int inputs = Bounded(input_count);
  const double rate = Wide(ActiveValue) / (static_cast<double>(net.ExampleIndex) + Wide(RateOffset));
  // Each weight moves once, by its neuron's error of the last propagation, so the
  // order of the two loops does not matter.
  std::array<bool, MaxNeurons + 1> moves{};
  std::array<double, MaxNeurons + 1> step{};
  for (int i = 1; i <= neurons; ++i) {
    moves[i] = !WithinEpsilon(net, i);
    step[i] = rate * (Wide(net.Targets[i]) - Wide(net.Activations[i]));
  }
  for (int j = 1; j <= inputs; ++j) {
    if (net.Inputs[j] == InactiveValue) continue;
    const double input = Wide(net.Inputs[j]);
    NetworkState::Vector& row = net.WeightRows[j];
    for (int i = 1; i <= neurons; ++i) {
      if (!moves[i]) continue;
      row[i] = static_cast<float>(step[i] * input + Wide(row[i]));
      if (!std::isfinite(row[i])) net.NonFiniteWeights = true;
    }
  }
}

LearnOutcome LearnExample(NetworkState& net, int size) {
  size = Bounded(size);
  // With every active input at 1.0, an update multiplies each error by
  // (1 - m × LearningRate): for m = 0, or m >= 2 × (ExampleIndex + 30), never below 1.
  std::array<int, MaxNeurons> active;
  int m = 0;
  bool binary = true;
  for (int j = 1; j <= size; ++j) {
    if (net.Inputs[j] == InactiveValue) continue;
    if (net.Inputs[j] != ActiveValue) binary = false;
    active[m++] = j;
  }
  const bool shrinks = static_cast<double>(m) < 2.0 * (static_cast<double>(net.ExampleIndex) + Wide(RateOffset));
  if (binary && net.LearningMode == 1 && !net.NonFiniteWeights) {
    return LearnActiveRows(net, size, active.data(), m, shrinks);
  }
  net.PropagationCount = 1;
  net.Converged = 0;
  for (;;) {
    Propagate(net, size);
    TestConvergence(net, size);
    if (net.Converged == 1) return LearnOutcome::Converged;
    if (m == 0) return LearnOutcome::NothingRecognised;
    if (!shrinks) return LearnOutcome::TooManySymbols;
    if (net.PropagationCount >= MaxPropagations) return LearnOutcome::PropagationBound;
    UpdateWeights(net, size, size);
    ++net.PropagationCount;
  }
}

}  // namespace vemo
