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
#include <cstdint>
#include <cmath>

#include "engine/active_rows.h"

namespace vemo {
namespace {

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

// The learning of the prepared example with inputs of 0.0 and 1.0 and finite weights,
// on its active rows (see LearnOwnRows).
LearnOutcome LearnActiveRows(NetworkState& net, int size, const int* active, int m, bool shrinks,
                             const std::atomic<bool>* stop, PropagationSpan span) {
  NetworkState::Vector sums;
  const OwnRows example{active, m, size, net.Targets.data(), net.ExampleIndex, net.Epsilon, shrinks, stop, span};
  const RowsOutcome result = LearnOwnRows(net.WeightRows, example, sums.data());
  StoreLearnt(net, example, sums.data(), result);
  return result.outcome;
}

}  // namespace

bool Shrinks(int m, std::int32_t example_index) {
  return static_cast<double>(m) < 2.0 * (static_cast<double>(example_index) + Wide(RateOffset));
}

// Exactly as the plain loops would do it. Only the rows of the active inputs take part:
// each propagation adds them up in increasing input order, and each update moves them
// by one step per neuron (rate × error × 1.0 is rate × error exactly). A neuron within
// Epsilon gets a step of -0.0, and w + -0.0 is w, bit for bit, whatever w is.
RowsOutcome LearnOwnRows(std::array<NetworkState::Vector, MaxNeurons + 1>& weight_rows, const OwnRows& example,
                         float* sums) {
  std::array<float*, MaxNeurons> rows;
  for (int k = 0; k < example.count; ++k) rows[k] = weight_rows[example.active[k]].data();
  const ActiveRows learnt{rows.data(),
                          example.count,
                          example.size,
                          example.targets,
                          LearningRate(example.index),
                          Wide(example.epsilon),
                          example.shrinks,
                          example.stop,
                          example.span};
  return LearnRows(learnt, sums);
}

void StoreLearnt(NetworkState& net, const OwnRows& example, const float* sums, RowsOutcome result) {
  net.PropagationCount = result.propagations;
  bool finite = true;
  for (int i = 1; i <= example.size; ++i) {
    net.NetInput = sums[i];
    StoreOutput(net, i);
    finite = finite && std::isfinite(sums[i]);
  }
  // A non-finite weight stays non-finite and makes its neuron's sum non-finite, so
  // one look at the last sums finds every one; later propagations that leave its
  // input out must then run the plain loops.
  if (!finite) MarkNonFiniteRows(net, example.size, example.active, example.count);
  net.Converged = result.outcome == LearnOutcome::Converged ? 1 : 0;
}

double LearningRate(std::int32_t example_index) {
  return Wide(ActiveValue) / (static_cast<double>(example_index) + Wide(RateOffset));
}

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
  const double rate = LearningRate(net.ExampleIndex);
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

LearnOutcome LearnExample(NetworkState& net, int size, const std::atomic<bool>* stop, PropagationSpan span) {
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
  const bool shrinks = Shrinks(m, net.ExampleIndex);
  if (binary && net.LearningMode == 1 && !net.NonFiniteWeights) {
    return LearnActiveRows(net, size, active.data(), m, shrinks, stop, span);
  }
  net.PropagationCount = span.first;
  net.Converged = 0;
  for (;;) {
    Propagate(net, size);
    TestConvergence(net, size);
    if (net.Converged == 1) return LearnOutcome::Converged;
    if (m == 0) return LearnOutcome::NothingRecognised;
    if (!shrinks) return LearnOutcome::TooManySymbols;
    if (net.PropagationCount >= MaxPropagations) return LearnOutcome::PropagationBound;
    if (net.PropagationCount >= span.pause || StopAsked(stop)) return LearnOutcome::Stopped;
    UpdateWeights(net, size, size);
    ++net.PropagationCount;
  }
}

}  // namespace vemo
