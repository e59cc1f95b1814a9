// Every neuron's net input over a given input pattern, as the propagation forms it,
// without touching the network: what the network view and the exports show.
#pragma once

#include "engine/network_state.h"

namespace vemo {

// For each neuron i = 1..size: the sum over j = 1..size, in increasing order, of
// Weight(i, j) × inputs[j], each step formed in double and rounded to float, from 0.0.
// These are the very values Propagate stores as NetInput for the same inputs.
// Elements 0 and above `size` are 0.0; size is bounded to 0..MaxNeurons.
NetworkState::Vector NetInputs(const NetworkState& net, const NetworkState::Vector& inputs, int size);

}  // namespace vemo
