// The first token of the lists or examples that names no symbol of the theme.
#pragma once

#include <optional>
#include <string>

namespace vemo {

class ThemeStore;

struct UnknownToken {
  std::string Token;  // UTF-8, as the file holds it
  int Table;          // ListsTable or ExamplesTable
  int Line;           // its line in that file, 1-based: a file holds one token a line
  int Count;          // the tokens of both files that name no symbol, this one included
};

// Looks through the lists table, then the examples table, up to their "FIN" or the end
// of their file's lines (what lies past the end of a file is no element), skipping
// "*". Moves the cursor (every reader selects its table first). Nothing when every
// token names a symbol.
std::optional<UnknownToken> FirstUnknownToken(ThemeStore& theme);

}  // namespace vemo
