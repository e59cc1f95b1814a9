// What the builds of the active-rows learning share: why a propagation is the last, the
// entry of each vector build, and the pragmas that compile a build for its target alone.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>

#include "engine/active_rows.h"

namespace vemo {

// Why propagation `count` is the last should the example still move, none when another
// may follow. The example's own ends come before a stop, so that an example stopped at
// its last propagation keeps the outcome it would have had.
inline std::optional<LearnOutcome> LastReason(const ActiveRows& example, std::int32_t count) {
  if (example.count == 0) return LearnOutcome::NothingRecognised;
  if (!example.shrinks) return LearnOutcome::TooManySymbols;
  if (count >= MaxPropagations) return LearnOutcome::PropagationBound;
  if (example.before_stop != nullptr) example.before_stop(count);
  if (count >= example.span.pause || StopAsked(example.stop)) return LearnOutcome::Stopped;
  return std::nullopt;
}

#if defined(__x86_64__)
// The learning written once in kernel_width.h, on 128-bit (SSE2, every x86-64), 256-bit
// (AVX2 with FMA) and 512-bit (AVX-512 F, DQ, VL) vectors; each only where the processor
// has its target (see RowsKernels).
RowsOutcome LearnRowsSse2(const ActiveRows& example, float* sums);
RowsOutcome LearnRowsAvx2(const ActiveRows& example, float* sums);
RowsOutcome LearnRowsAvx512(const ActiveRows& example, float* sums);
#endif
#if defined(__wasm__)
// The same on WebAssembly SIMD's 128-bit vectors, which the browser's build requires.
RowsOutcome LearnRowsWasm128(const ActiveRows& example, float* sums);
#endif

}  // namespace vemo

// Every function defined between VEMO_TARGET_BEGIN("avx2,fma") and VEMO_TARGET_END is
// compiled for that target. A build's source includes this header first, so that the
// inline functions of the headers, which the linker may take from any source, are
// compiled for every processor; kernel_width.h comes after the BEGIN.
#define VEMO_PRAGMA(tokens) _Pragma(#tokens)
#if defined(__clang__)
#define VEMO_TARGET_BEGIN(isa) VEMO_PRAGMA(clang attribute push(__attribute__((target(isa))), apply_to = function))
#define VEMO_TARGET_END VEMO_PRAGMA(clang attribute pop)
#else
#define VEMO_TARGET_BEGIN(isa) VEMO_PRAGMA(GCC push_options) VEMO_PRAGMA(GCC target(isa))
#define VEMO_TARGET_END VEMO_PRAGMA(GCC pop_options)
#endif
