// The machine's speed as the benchmarks count it: this core's rate of FMAs on its
// widest vectors, or on 256-bit ones.
#pragma once

namespace vemo::bench {

// Whether this processor has AVX2 and FMA, so that the rate can be measured.
bool CanMeasureFmaRate();
// The widest vectors this core does FMAs on: 512 bits with AVX-512 (F, DQ, VL), 256
// otherwise. Only where CanMeasureFmaRate.
int WidestFmaBits();
// FMAs a second on vectors of `bits` (256 or 512, at most WidestFmaBits) on this core,
// over about 30 M of them. The machine's speed drifts: measure it right beside what
// it is compared with.
double MeasureFmaRate(int bits);

}  // namespace vemo::bench
