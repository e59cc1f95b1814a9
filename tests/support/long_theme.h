// A theme whose learning runs long: 119 symbols and lists near the 14400-token limit
// (4000 examples of up to 3 symbols), as component file bytes (ASCII, CR LF).
#pragma once

#include <string>

namespace vemo::test {

inline constexpr int LongThemeSymbols = 119;
inline constexpr int LongThemeExamples = 4000;

inline std::string LongThemeSymbolName(int k) { return std::string("S").append(std::to_string(k)); }

inline std::string LongThemeSymbolsFile() {
  std::string text;
  for (int k = 1; k <= LongThemeSymbols; ++k) text += LongThemeSymbolName(k) + "\r\n";
  return text + "FIN\r\n";
}

// Each example holds 1 to 3 symbols drawn from a fixed pseudo-random sequence, so that
// the run does not recall them all and goes through every cycle.
inline std::string LongThemeListsFile() {
  std::string text;
  unsigned state = 12345;
  const auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
  for (int e = 0; e < LongThemeExamples; ++e) {
    const unsigned symbols = 1 + next() % 3;
    for (unsigned t = 0; t < symbols; ++t) {
      text += LongThemeSymbolName(1 + static_cast<int>(next() % LongThemeSymbols)) + "\r\n";
    }
    text += "*\r\n";
  }
  return text + "FIN\r\n";
}

}  // namespace vemo::test
