// The machine's speed as the benchmarks count it: this core's rate of 256-bit FMAs.
#pragma once

namespace vemo::bench {

// Whether this processor has AVX2 and FMA, so that the rate can be measured.
bool CanMeasureFmaRate();
// 256-bit FMAs a second on this core, over about 30 M of them. The machine's speed
// drifts: measure it right beside what it is compared with.
double MeasureFmaRate();

}  // namespace vemo::bench
