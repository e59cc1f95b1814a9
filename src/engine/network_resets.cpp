// The network's resets: vectors to their rest values, the theme's weight block to its
// start value.
#include "engine/network_resets.h"

#include <cmath>

namespace vemo {

void ClearInputs(NetworkState& net, int input_count) {
  for (int j = 1; j <= Bounded(input_count); ++j) net.Inputs[j] = InactiveValue;
}

void ClearOutputs(NetworkState& net, int neuron_count) {
  for (int i = 1; i <= Bounded(neuron_count); ++i) net.Outputs[i] = OffValue;
}

void ClearTargets(NetworkState& net, int neuron_count) {
  for (int i = 1; i <= Bounded(neuron_count); ++i) net.Targets[i] = OffValue;
}

void InitWeights(NetworkState& net, int neuron_count, int input_count) {
  for (int j = 1; j <= Bounded(input_count); ++j) {
    for (int i = 1; i <= Bounded(neuron_count); ++i) net.WeightRows[j][i] = InitialWeight;
  }
  // Cells outside the block keep their values, and a larger theme may read them later.
  net.NonFiniteWeights = false;
  for (const NetworkState::Vector& row : net.WeightRows) {
    for (float w : row) net.NonFiniteWeights = net.NonFiniteWeights || !std::isfinite(w);
  }
}

}  // namespace vemo
