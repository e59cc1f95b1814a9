// Writing the benchmarks' themes.
#include "generated_theme.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

namespace vemo::bench {
namespace {

// Symbol names with a code page 850 letter (0x82 is é), as a French theme has.
std::string SymbolName(int k) { return "descripteur\x82" + std::to_string(k); }

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Uniform in 0..n-1; the same on every standard library, unlike the distributions.
int Draw(std::mt19937& random, int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); }

}  // namespace

std::string WriteGeneratedTheme(const std::string& folder, const std::string& name,
                                const ThemeShape& shape, std::uint32_t seed) {
  std::mt19937 random(seed);
  const std::string base = folder + "/" + name;
  WriteFile(base, std::string(4, '\0'));

  std::string symbols;
  for (int k = 1; k <= shape.symbols; ++k) symbols += SymbolName(k) + "\r\n";
  WriteFile(base + ".SYM", symbols + "FIN");

  std::vector<int> order(static_cast<std::size_t>(shape.symbols));
  std::iota(order.begin(), order.end(), 1);
  std::string lists;
  for (int e = 0; e < shape.examples; ++e) {
    const int largest = std::min({shape.max_example_size, shape.symbols, 2 * (e + 30) - 1});
    const int size = 1 + Draw(random, largest);
    for (int k = 0; k < size; ++k) {  // a partial shuffle: `size` distinct symbols
      std::swap(order[static_cast<std::size_t>(k)],
                order[static_cast<std::size_t>(k + Draw(random, shape.symbols - k))]);
      lists += SymbolName(order[static_cast<std::size_t>(k)]) + "\r\n";
    }
    lists += "*\r\n";
  }
  lists += "FIN";
  WriteFile(base + ".LST", lists);
  WriteFile(base + ".EXP", lists);
  return base;
}

void WriteTokenFile(const std::string& path, int tokens, bool closed, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes;
  for (int k = 1; k < tokens; ++k) {
    bytes += Draw(random, 5) == 0 ? std::string("*") : SymbolName(1 + Draw(random, 119));
    bytes += "\r\n";
  }
  bytes += closed ? "FIN" : "dernier";
  WriteFile(path, bytes);
}

}  // namespace vemo::bench
