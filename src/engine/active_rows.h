// The learning of one example over the weight rows of its active inputs, in two
// builds that give the same bits: AVX2 with FMA, and plain C++ for other processors.
#pragma once

#include <atomic>
#include <cstdint>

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
};

struct RowsOutcome {
  LearnOutcome outcome;
  std::int32_t propagations;
};

// Learns as the plain loops would: `sums` (1..MaxNeurons) ends with every neuron's net
// input of the last propagation, and each lane past `size` its rows' sum.
RowsOutcome LearnRowsPortable(const ActiveRows& example, float* sums);
#if defined(__x86_64__)
// Only where the processor has AVX2 and FMA (HasAvx2Fma).
RowsOutcome LearnRowsAvx2(const ActiveRows& example, float* sums);
bool HasAvx2Fma();
#endif
// The fastest of the two this processor runs.
RowsOutcome LearnRows(const ActiveRows& example, float* sums);

}  // namespace vemo
