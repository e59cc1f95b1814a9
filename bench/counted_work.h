// The work a learning run must do, counted by a build of the learning that follows
// each neuron only while it is outside Epsilon: what the arithmetic limit is made of.
#pragma once

#include "engine/active_rows.h"

namespace vemo::bench {

struct CountedWork {
  double first_sums = 0;  // the first propagation: active row x neuron float adds
  double elements = 0;    // each update: active row x neuron outside Epsilon, moved and summed again
  double tests = 0;       // a neuron not yet within Epsilon tested: difference and comparison
  double steps = 0;       // a neuron outside Epsilon given its step: one product
};

// A build that learns as the plain loops would, slowly, adding what it does to `work`
// (for UseRowsKernel, while `work` lives).
RowsKernel CountingKernel(CountedWork& work);

}  // namespace vemo::bench
