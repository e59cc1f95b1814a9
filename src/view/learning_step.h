// What one propagation of the learning shows of each neuron, and what the weight update
// after it changed: read from the network before and after a piece of the run, never
// computed inside it.
#pragma once

#include <array>
#include <string>

#include "engine/network_state.h"
#include "view/csv.h"

namespace vemo {

class ThemeStore;

// Every weight row, as NetworkState holds them: a copy taken before a piece of the run.
using WeightRowsCopy = std::array<NetworkState::Vector, MaxNeurons + 1>;

// Neuron i (1..MaxNeurons) after a propagation in learning mode.
struct NeuronStep {
  float net_input;  // its net input, Activations[i]
  float output;     // 1.0 or -1.0
  float target;     // 1.0 or -1.0
  float error;      // target - net input, formed in double and rounded
  bool outside;     // not within Epsilon: the update moves its weights
};
NeuronStep NeuronAfterPropagation(const NetworkState& net, int i);

// The example's summed error: the sum of |target - net input| over neurons 1..size, in double.
double SummedError(const NetworkState& net, int size);

// The change of neuron i's weights from the inputs active in `net` between `before`
// and `net`: each difference and their sum in input order formed in double, rounded.
float WeightChange(const NetworkState& net, const WeightRowsCopy& before, int size, int i);

// The header of the trace: cycle, example, propagation, neuron, net input, output,
// target, error, weight change.
std::string TraceCsvHeader(CsvForm form);
// Where a propagation stands in the run.
struct PropagationPlace {
  int cycle;
  int example;      // 1-based position in the lists
  int propagation;  // 1-based within the example
};
// Neuron i's record of the trace: `change` is what the update after this propagation
// did to its weights (0 after an example's last propagation).
std::string TraceCsvRecord(const ThemeStore& theme, const PropagationPlace& place, int i, const NeuronStep& step,
                           float change, CsvForm form);

}  // namespace vemo
