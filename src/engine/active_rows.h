// The learning of one example over the weight rows of its active inputs, in builds that
// give the same bits: AVX-512, AVX2 with FMA, SSE2, WebAssembly SIMD, and plain C++ for
// other processors.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>

#include "engine/learning_rule.h"

namespace vemo {

// One example with inputs of 0.0 and 1.0 and finite weights, in learning mode.
struct ActiveRows {
  float* const* rows;     // the active inputs' rows, in increasing input order; each 1..MaxNeurons
  int count;              // how many (0..MaxNeurons)
  int size;               // neurons 1..size, size <= MaxNeurons
  const float* targets;   // 1..size
  double rate;            // the learning rate of the example
  double epsilon;
  bool shrinks;           // an update shrinks the errors (see LearnExample)
  const std::atomic<bool>* stop = nullptr;  // seen between two propagations (see LearnExample)
  PropagationSpan span = {};  // where the propagations start and pause (see LearnExample)
  // Called on the learning's thread with each propagation's count, just before its stop
  // is looked at: for the tests that stop an example at a propagation of their choosing.
  void (*before_stop)(std::int32_t count) = nullptr;
};

struct RowsOutcome {
  LearnOutcome outcome;
  std::int32_t propagations;
};

// A build of the learning. Each learns as the plain loops would: `sums`
// (1..MaxNeurons) ends with every neuron's net input of the last propagation, and each
// lane past `size` its rows' sum.
struct RowsKernel {
  const char* name;  // "portable", "sse2", "avx2", "avx512", "wasm128"
  RowsOutcome (*learn)(const ActiveRows& example, float* sums);
};

// The builds this processor runs, the portable one first and the fastest last.
std::span<const RowsKernel> RowsKernels();
// Makes LearnRows run `kernel` (one of RowsKernels(), or another that learns as the
// plain loops would and outlives its use) instead of the fastest: for the tests and
// benchmarks that compare the builds or count the work, while no learning runs.
void UseRowsKernel(const RowsKernel& kernel);
// The build LearnRows runs.
const RowsKernel& CurrentRowsKernel();
RowsOutcome LearnRows(const ActiveRows& example, float* sums);

}  // namespace vemo
