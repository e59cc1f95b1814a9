// The learning rule: propagation, the output threshold, the convergence test, the
// delta-rule update and the learning of one example.
#pragma once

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
// Delta rule with LearningRate = 1 / (ExampleIndex + 30), for every neuron outside
// Epsilon and every active input.
void UpdateWeights(NetworkState& net, int neuron_count, int input_count);

enum class LearnOutcome {
  Converged,
  NothingRecognised,  // no active input: the errors never move
  TooManySymbols,     // m >= 2 × (ExampleIndex + 30): the errors never shrink
  PropagationBound,   // MaxPropagations reached
};

// Learns the prepared example until every neuron is within Epsilon, or until it is
// plain that it never will be; PropagationCount holds the propagations it took. The
// caller asks for the repaint once per example: the requests collapse into one anyway.
LearnOutcome LearnExample(NetworkState& net, int size);

}  // namespace vemo
