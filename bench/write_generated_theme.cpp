// Writes one of the benchmarks' generated themes, for timing whole programs on it:
//   write_generated_theme FOLDER NAME SYMBOLS EXAMPLES MAX_EXAMPLE_SIZE [distinct|shared|pairs]
// (see Draws).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "generated_theme.h"

int main(int argc, char** argv) {
  using vemo::bench::Draws;
  const char* draws = argc == 7 ? argv[6] : "distinct";
  const bool known = std::strcmp(draws, "distinct") == 0 || std::strcmp(draws, "shared") == 0 ||
                     std::strcmp(draws, "pairs") == 0;
  if ((argc != 6 && argc != 7) || !known) {
    std::fprintf(stderr, "usage: %s FOLDER NAME SYMBOLS EXAMPLES MAX_EXAMPLE_SIZE [distinct|shared|pairs]\n", argv[0]);
    return 2;
  }
  const Draws drawn = draws[0] == 's' ? Draws::SharedFirst : draws[0] == 'p' ? Draws::Pairs : Draws::Distinct;
  const vemo::bench::ThemeShape shape{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), drawn};
  try {
    std::puts(vemo::bench::WriteGeneratedTheme(argv[1], argv[2], shape, 1).c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
