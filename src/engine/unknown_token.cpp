// The first token of the lists or examples that names no symbol.
#include "engine/unknown_token.h"

#include <string_view>

#include "engine/example_encoding.h"
#include "theme/token_tables.h"

namespace vemo {

std::optional<std::string> FirstUnknownToken(ThemeStore& theme) {
  const int size = NetworkSize(theme);
  for (const int table : {ListsTable, ExamplesTable}) {
    theme.SelectTable(table);
    for (std::string_view token = theme.NextToken(); token != "FIN"; token = theme.NextToken()) {
      if (token == "*") continue;
      bool known = false;
      for (int k = 1; k <= size && !known; ++k) known = token == theme.SymbolName(k);
      if (!known) return std::string(token);
    }
  }
  return std::nullopt;
}

}  // namespace vemo
