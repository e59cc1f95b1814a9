// Turning the next example of the selected token table into input and target patterns,
// and the outputs that are on back into symbol names.
#pragma once

#include "engine/network_state.h"

namespace vemo {

class ThemeStore;

// RecallText := the names of the neurons whose output is on, each after a space.
void CollectRecall(NetworkState& net, const ThemeStore& theme, int size);

// Reads tokens from the cursor up to the next "*" or "FIN" (left in CurrentToken),
// switching on the input and target of every token that names one of the first
// NetworkSize symbols, and collecting the tokens in ExampleText.
void DecodeExample(NetworkState& net, ThemeStore& theme);

// The one way through the examples of the selected table, as every pass reads them:
// clears the inputs, outputs and targets of neurons 1..size, then decodes the next
// example. False once the decoding reaches the table's end TableEnd, which closes no
// example. Allocates nothing.
//   while (NextExample(net, theme, size)) { ... }
bool NextExample(NetworkState& net, ThemeStore& theme, int size);

}  // namespace vemo
