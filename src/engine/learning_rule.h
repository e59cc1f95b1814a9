// The learning rule: propagation, the output threshold, the convergence test, the
// delta-rule update and the learning of one example.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/network_state.h"

namespace vemo {

// A safety net for examples whose errors stop shrinking (rounding can stall them).
inline constexpr std::int32_t MaxPropagations = 100000;

// Every neuron's weighted sum of the inputs (NetInput ends with the last neuron's),
// Activations in learning mode, thresholded Outputs.
void Propagate(NetworkState& net, int input_count);
// +1 when net_input, widened to double, is above 0.2; -1 otherwise (NaN included).
int ThresholdOutput(float net_input);
void TestConvergence(NetworkState& net, int neuron_count);
// The learning rate of the example at 0-based position `example_index` of the lists:
// 1 / (ExampleIndex + 30), formed in double.
double LearningRate(std::int32_t example_index);
// Delta rule with LearningRate(ExampleIndex), for every neuron outside Epsilon and every
// active input.
void UpdateWeights(NetworkState& net, int neuron_count, int input_count);

enum class LearnOutcome {
  Converged,
  NothingRecognised,  // no active input: the errors never move
  TooManySymbols,     // m >= 2 × (ExampleIndex + 30): the errors never shrink
  PropagationBound,   // MaxPropagations reached
  Stopped,            // asked to stop while the errors still moved
};

// Whether `stop` (null when nobody can stop the learning) asks for a stop. Relaxed: the
// flag carries no data, it only has to be seen soon.
inline bool StopAsked(const std::atomic<bool>* stop) {
  return stop != nullptr && stop->load(std::memory_order_relaxed);
}

// The propagations of one call of LearnExample. An example paused at propagation p
// (its outputs formed, its update not made) resumes with first = p: the weights that
// propagation read are still there, so forming it again gives the same sums, and the
// example goes on as if it had never paused.
struct PropagationSpan {
  std::int32_t first = 1;                // the count of the first propagation formed
  std::int32_t pause = MaxPropagations;  // Stopped after this one, unless the example ends there
};

// Learns the prepared example until every neuron is within Epsilon, or until it is
// plain that it never will be; PropagationCount holds the propagations it took. A stop
// asked through `stop` is seen between two propagations: the last one's outputs and
// the weights it left stay, and an example that converged or gave up at that
// propagation keeps its own outcome. The caller asks for the repaint once per example:
// the requests collapse into one anyway.
// With `span`, it learns from span.first and pauses after span.pause as if stopped.
LearnOutcome LearnExample(NetworkState& net, int size, const std::atomic<bool>* stop = nullptr,
                          PropagationSpan span = {});

// Whether an update shrinks the errors of an example of m active inputs at that index
// (see LearnExample).
bool Shrinks(int m, std::int32_t example_index);

// One example with inputs of 0.0 and 1.0, in learning mode, held apart from the
// network's vectors, so that examples whose active inputs differ can be learnt at once.
struct OwnRows {
  const int* active;     // its active inputs, increasing
  int count;             // how many
  int size;              // the network's neurons
  const float* targets;  // 1..size, as the example's decoding set them
  std::int32_t index;    // its ExampleIndex, which sets its learning rate
  float epsilon;
  bool shrinks;          // Shrinks(count, index)
  const std::atomic<bool>* stop = nullptr;
  PropagationSpan span = {};
};

struct RowsOutcome;

// Learns the example as LearnExample would, with finite weights: reads and writes the
// weight rows of its active inputs alone, and leaves its last propagation's sums in
// `sums` (1..MaxNeurons).
RowsOutcome LearnOwnRows(std::array<NetworkState::Vector, MaxNeurons + 1>& weight_rows, const OwnRows& example,
                         float* sums);
// What LearnExample leaves in the network after that learning: outputs, net inputs,
// counts, and the record of non-finite weights.
void StoreLearnt(NetworkState& net, const OwnRows& example, const float* sums, RowsOutcome result);

}  // namespace vemo
