// The resets of the network's vectors before each example, and of its weights before
// each learning run.
#pragma once

#include "engine/network_state.h"

namespace vemo {

void ClearInputs(NetworkState& net, int input_count);
void ClearOutputs(NetworkState& net, int neuron_count);
void ClearTargets(NetworkState& net, int neuron_count);
// Weights [1..neuron_count][1..input_count] := InitialWeight; no other cell changes.
void InitWeights(NetworkState& net, int neuron_count, int input_count);

}  // namespace vemo
