// The examples of a token table read one by one into a scratch network, as the passes
// decode them, without touching the network the program shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/network_state.h"

namespace vemo {

class ThemeStore;

// Decodes every example of `table` closed by "*" into `scratch` (inputs and targets
// cleared first, as the passes do) and calls `each` with it. Moves the token cursor.
void ForEachExample(ThemeStore& theme, int table, NetworkState& scratch,
                    const std::function<void(const NetworkState&)>& each);

// The texts of the examples of `table`, without ExampleText's leading space.
std::vector<std::string> ExampleTexts(ThemeStore& theme, int table, NetworkState& scratch);

}  // namespace vemo
