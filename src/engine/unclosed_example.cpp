// The examples that "FIN" ends instead of "*".
#include "engine/unclosed_example.h"

#include <string_view>

#include "theme/theme_store.h"

namespace vemo {

std::vector<UnclosedExample> UnclosedExamples(ThemeStore& theme) {
  std::vector<UnclosedExample> unclosed;
  for (const int table : {ListsTable, ExamplesTable}) {
    theme.SelectTable(table);
    const int lines = theme.FileLines(table);
    int closed = 0;
    int first = 0;  // the first line after the last "*"
    int line = 1;
    for (std::string_view token = theme.NextToken(); token != TableEnd && line <= lines;
         token = theme.NextToken(), ++line) {
      if (token == ExampleEnd) {
        ++closed;
        // Lines count from 1, so 0 marks that no example is open, and a table ending on "*"
        // reports nothing.
        first = 0;
      } else if (first == 0) {
        first = line;
      }
    }
    if (first != 0) unclosed.push_back({table, closed + 1, first, line - 1});
  }
  return unclosed;
}

}  // namespace vemo
