// The first token of the lists or examples that names no symbol.
#include "engine/unknown_token.h"

#include <string_view>

#include "engine/network_state.h"
#include "theme/theme_store.h"

namespace vemo {

std::optional<UnknownToken> FirstUnknownToken(ThemeStore& theme) {
  const int size = NetworkSize(theme);
  std::optional<UnknownToken> first;
  int count = 0;
  for (const int table : {ListsTable, ExamplesTable}) {
    theme.SelectTable(table);
    const int lines = theme.FileLines(table);
    int line = 1;
    for (std::string_view token = theme.NextToken(); token != TableEnd && line <= lines;
         token = theme.NextToken(), ++line) {
      if (token == ExampleEnd) continue;
      const int k = theme.FindSymbol(token);
      // A symbol found beyond the network's size has no neuron, so it counts as unknown too.
      if (k >= 1 && k <= size) continue;
      ++count;
      if (!first) first = UnknownToken{std::string(token), table, line, 0};
    }
  }
  // The total spans both tables, so the 0 stored with the first find is replaced only here.
  if (first) first->Count = count;
  return first;
}

}  // namespace vemo
