// Generated themes for the tests that compare ways of learning: examples of every kind
// the lists can hold.
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "reference_engine.h"

namespace vemo::test {

// A theme of `symbols` names, with examples of every kind the lists can hold:
// ordinary ones, repeated tokens, tokens that name no symbol, empty examples, and
// examples with too many symbols for their place.
inline reference::Theme GeneratedTheme(std::mt19937& random, int symbols, int examples) {
  reference::Theme theme;
  for (int k = 1; k <= symbols; ++k) theme.Symbols.push_back((k % 7 == 0 ? "é" : "s") + std::to_string(k));
  std::uniform_int_distribution<int> symbol(0, symbols - 1);
  std::uniform_int_distribution<int> kind(0, 19);
  std::uniform_int_distribution<int> length(1, std::min(symbols, 6));
  for (int e = 0; e < examples; ++e) {
    std::vector<std::string> example;
    const int k = kind(random);
    if (k == 0) {
      // empty
    } else if (k == 1) {
      example = {"inconnu", "S1"};
    } else if (k == 2 && symbols >= 2 * (e + 30)) {
      for (int s = 0; s < 2 * (e + 30); ++s) example.push_back(theme.Symbols[static_cast<std::size_t>(s)]);
    } else {
      const int n = length(random);
      for (int t = 0; t < n; ++t) example.push_back(theme.Symbols[static_cast<std::size_t>(symbol(random))]);
      if (k == 3) example.push_back("?");
    }
    theme.Examples.push_back(example);
  }
  return theme;
}

}  // namespace vemo::test
