// A theme whose learning runs long: 119 symbols and lists near the 14400-token limit
// (4000 examples of up to 3 symbols), written through the one theme writer.
#pragma once

#include <string>
#include <vector>

#include "support/theme_files.h"

namespace vemo::test {

inline constexpr int LongThemeSymbols = 119;
inline constexpr int LongThemeExamples = 4000;

// Writes the long theme under `base`, with no demonstration example; returns `base`.
// Each example holds 1 to 3 symbols drawn from a fixed pseudo-random sequence, so that
// the run does not recall them all and goes through every cycle.
inline std::string WriteLongTheme(const std::string& base) {
  std::vector<std::string> symbols;
  for (int k = 1; k <= LongThemeSymbols; ++k) symbols.push_back(std::string("S").append(std::to_string(k)));
  unsigned state = 12345;
  const auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
  std::vector<std::vector<std::string>> examples(LongThemeExamples);
  for (std::vector<std::string>& example : examples) {
    const unsigned size = 1 + next() % 3;
    for (unsigned t = 0; t < size; ++t) example.push_back(symbols[next() % LongThemeSymbols]);
  }
  const std::string symbols_file = ComponentBytes(symbols);
  const std::string lists_file = ComponentBytes(ExampleTokens(examples));
  const std::string examples_file = ComponentBytes({});
  return WriteThemeFiles(base, {.symbols = symbols_file, .lists = lists_file, .examples = examples_file});
}

}  // namespace vemo::test
