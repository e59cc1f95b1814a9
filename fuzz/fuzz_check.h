// The fuzz targets' check: a failed property names itself, then aborts so that
// libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_REQUIRE(condition)                                                          \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)

// For the targets' own plain readings, which are not the code under test: their
// coverage would only lead the fuzzer astray, and slow it.
#define FUZZ_ORACLE __attribute__((no_sanitize("coverage")))
