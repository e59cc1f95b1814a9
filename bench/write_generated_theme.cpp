// Writes one of the benchmarks' generated themes, for timing whole programs on it:
//   write_generated_theme FOLDER NAME SYMBOLS EXAMPLES MAX_EXAMPLE_SIZE
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "generated_theme.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s FOLDER NAME SYMBOLS EXAMPLES MAX_EXAMPLE_SIZE\n", argv[0]);
    return 2;
  }
  const vemo::bench::ThemeShape shape{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
  try {
    std::puts(vemo::bench::WriteGeneratedTheme(argv[1], argv[2], shape, 1).c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
