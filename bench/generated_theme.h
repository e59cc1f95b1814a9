// Themes written on the fly for the benchmarks: a given number of symbols and of
// training examples, drawn from a fixed seed so that every run measures the same work.
#pragma once

#include <cstdint>
#include <string>

namespace vemo::bench {

// How the examples' symbols are drawn.
enum class Draws {
  Distinct,     // 1..max_example_size distinct symbols, any of them
  SharedFirst,  // the first symbol in every example and the others drawn: no two examples are disjoint
  Pairs,        // the same 40 disjoint pairs in turn (max_example_size ignored)
};

struct ThemeShape {
  int symbols;           // before "FIN"; at most 119 for a theme the network holds
  int examples;          // in the lists, each closed by "*"
  int max_example_size;  // distinct symbols per example, drawn from 1..max_example_size
  Draws draws = Draws::Distinct;
};

// Writes `folder`/`name` (an empty description) and its .SYM, .LST and .EXP files,
// the examples file holding the lists' examples again. Every example can be learnt:
// it has fewer than 2 × (its position + 30) symbols. Returns the theme's base name.
std::string WriteGeneratedTheme(const std::string& folder, const std::string& name,
                                const ThemeShape& shape, std::uint32_t seed);

// A component file of exactly `tokens` lines (of up to 24 bytes), ending with "FIN"
// unless `closed` is false.
void WriteTokenFile(const std::string& path, int tokens, bool closed, std::uint32_t seed);

}  // namespace vemo::bench
