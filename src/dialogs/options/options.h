// The program options: 0 or 1, all 0 at start, never saved.
#pragma once

#include <cstdint>

namespace vemo {

struct Options {
  std::int32_t ConfirmLearning = 0;
  std::int32_t EpsilonDivided = 0;
  std::int32_t CreateBackups = 0;
  std::int32_t SymbolsReadOnly = 0;
};

}  // namespace vemo
