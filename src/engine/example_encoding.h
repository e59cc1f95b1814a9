// Resetting the network's vectors and weights, and turning the next example of the
// selected token table into input and target patterns.
#pragma once

#include "engine/network_state.h"

namespace vemo {

class ThemeStore;

// The number of neurons (= inputs) the engine works with: the theme's count, never
// more than MaxNeurons.
int NetworkSize(const ThemeStore& theme);

void ClearInputs(NetworkState& net, int input_count);
void ClearOutputs(NetworkState& net, int neuron_count);
void ClearTargets(NetworkState& net, int neuron_count);
// Weights [1..neuron_count][1..input_count] := InitialWeight; no other cell changes.
void InitWeights(NetworkState& net, int neuron_count, int input_count);

// RecallText := the names of the neurons whose output is on, each after a space.
void CollectRecall(NetworkState& net, const ThemeStore& theme, int size);

// Reads tokens from the cursor up to the next "*" or "FIN" (left in CurrentToken),
// switching on the input and target of every token that names one of the first
// NetworkSize symbols, and collecting the tokens in ExampleText.
void DecodeExample(NetworkState& net, ThemeStore& theme);

}  // namespace vemo
