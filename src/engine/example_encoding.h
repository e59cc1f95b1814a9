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

}  // namespace vemo
