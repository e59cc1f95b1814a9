// The builds of the learning as a test parameter: a test of them runs once for each
// build by name (its name ends with the build's), skipped, saying so, where this
// processor does not run it. --gtest_filter='*avx2' runs one build alone.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/active_rows.h"

namespace vemo::test {

// The builds of this architecture; the browser has its own alone beside the plain one.
#if defined(__wasm__)
inline constexpr std::array<const char*, 2> KernelNames = {"portable", "wasm128"};
#else
inline constexpr std::array<const char*, 4> KernelNames = {"portable", "sse2", "avx2", "avx512"};
#endif

// A test of the builds named after the build it runs.
inline std::string KernelName(const ::testing::TestParamInfo<const char*>& info) { return info.param; }

// The bits of a float; every NaN alike, since which of two NaNs an addition passes on
// depends on the compiler's operand order, which C++ does not fix, and nothing the
// program shows depends on a NaN's bits.
inline std::uint32_t Bits(float x) {
  if (std::isnan(x)) return 0x7FC00000u;
  std::uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// The build of that name, null where this processor does not run it.
inline const RowsKernel* FindKernel(std::string_view name) {
  for (const RowsKernel& kernel : RowsKernels()) {
    if (kernel.name == name) return &kernel;
  }
  return nullptr;
}

// From a fixture's SetUp: LearnRows runs the named build, or the test is skipped.
inline void SelectKernel(std::string_view name) {
  if (const RowsKernel* kernel = FindKernel(name)) {
    UseRowsKernel(*kernel);
    return;
  }
  GTEST_SKIP() << "this processor does not run the " << name << " build";
}

// From its TearDown: LearnRows back on the fastest build.
inline void RestoreFastestKernel() { UseRowsKernel(RowsKernels().back()); }

}  // namespace vemo::test
