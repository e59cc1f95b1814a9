// Writing the benchmarks' themes.
#include "generated_theme.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "support/theme_files.h"

namespace vemo::bench {
namespace {

// Symbol names with a code page 850 letter (0x82 is é), as a French theme has.
std::string SymbolName(int k) { return "descripteur\x82" + std::to_string(k); }

// Uniform in 0..n-1; the same on every standard library, unlike the distributions.
int Draw(std::mt19937& random, int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); }

}  // namespace

std::string WriteGeneratedTheme(const std::string& folder, const std::string& name,
                                const ThemeShape& shape, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string symbols;
  for (int k = 1; k <= shape.symbols; ++k) symbols += SymbolName(k) + "\r\n";
  symbols += "FIN";

  std::vector<int> order(static_cast<std::size_t>(shape.symbols));
  std::iota(order.begin(), order.end(), 1);
  std::string lists;
  constexpr int Pairs = 40;
  for (int e = 0; e < shape.examples; ++e) {
    if (shape.draws == Draws::Pairs) {
      const int first = 1 + 2 * (e % Pairs) % shape.symbols;
      lists += SymbolName(first) + "\r\n" + SymbolName(first % shape.symbols + 1) + "\r\n*\r\n";
      continue;
    }
    // With a shared first symbol, the others are drawn from the rest.
    const int fixed = shape.draws == Draws::SharedFirst ? 1 : 0;
    if (fixed == 1) lists += SymbolName(1) + "\r\n";
    const int largest = std::min({shape.max_example_size, shape.symbols, 2 * (e + 30) - 1}) - fixed;
    const int size = largest > 0 ? 1 + Draw(random, largest) : 0;
    for (int k = fixed; k < fixed + size; ++k) {  // a partial shuffle: `size` distinct symbols
      std::swap(order[static_cast<std::size_t>(k)],
                order[static_cast<std::size_t>(k + Draw(random, shape.symbols - k))]);
      lists += SymbolName(order[static_cast<std::size_t>(k)]) + "\r\n";
    }
    lists += "*\r\n";
  }
  lists += "FIN";
  return test::WriteThemeFiles(folder + "/" + name, {.symbols = symbols, .lists = lists, .examples = lists});
}

void WriteTokenFile(const std::string& path, int tokens, bool closed, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes;
  for (int k = 1; k < tokens; ++k) {
    bytes += Draw(random, 5) == 0 ? std::string("*") : SymbolName(1 + Draw(random, 119));
    bytes += "\r\n";
  }
  bytes += closed ? "FIN" : "dernier";
  test::WriteBytes(path, bytes);
}

}  // namespace vemo::bench
