// The least time the learning's own operations take on this core, when the learning must
// give the plain loops' bits: what the arithmetic limit leaves out. An element (an active
// row x a moving neuron): its weight widened to double, the step added, rounded back to
// float and stored, and added to its neuron's float sum. A test (a neuron not yet within
// Epsilon): its sum widened, the error, its magnitude against Epsilon and the step, a
// product where outside. Each loop runs over rows in L1 in the learning's order, its
// lanes independent, so that it runs at the processor's throughput.
#pragma once

namespace vemo::bench {

// Seconds per element on vectors of `bits` (256 or 512, at most WidestFmaBits), the sum
// added or not; only where CanMeasureFmaRate. The machine's speed drifts: measure beside
// what it is compared with.
double ExactElementSeconds(int bits, bool sum_too = true);
// Seconds per test, likewise.
double ExactTestSeconds(int bits);

}  // namespace vemo::bench
