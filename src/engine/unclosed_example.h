// The last example of the lists or examples that "FIN" ends instead of "*": it is neither
// learnt nor shown, and the user who forgot its "*" is told which it is.
#pragma once

#include <vector>

namespace vemo {

class ThemeStore;

struct UnclosedExample {
  int Table;      // ListsTable or ExamplesTable
  int Number;     // the example's place in its file, counted from 1 as the "*" lines count them
  int FirstLine;  // its lines in that file, 1-based
  int LastLine;
};

// For the lists table, then the examples table, the tokens after the last "*" up to "FIN"
// or the end of the file's lines (what lies past the end of a file is no element), when
// there are any. Moves the cursor (every reader selects its table first).
std::vector<UnclosedExample> UnclosedExamples(ThemeStore& theme);

}  // namespace vemo
