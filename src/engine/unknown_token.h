// The first token of the lists or examples that names no symbol of the theme.
#pragma once

#include <optional>
#include <string>

namespace vemo {

class ThemeStore;

// Looks through the lists table, then the examples table, up to their "FIN", skipping
// "*". Moves the cursor (every reader selects its table first). Nothing when every
// token names a symbol.
std::optional<std::string> FirstUnknownToken(ThemeStore& theme);

}  // namespace vemo
