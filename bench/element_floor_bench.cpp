// What one element and one test of the learning cost at the least when the learning
// must give the plain loops' bits (see exact_floor.h), on 256-bit vectors and on the
// widest this core has. Each figure is in cycles of this core's FMA peak on those
// vectors (two FMAs a cycle), measured beside the loop; the arithmetic limit's model
// counts 0.1875 of them for an element on 256-bit vectors and 0.5 for a test.
#include <benchmark/benchmark.h>

#include "exact_floor.h"
#include "fma_peak.h"

namespace {

enum class Work { Move, MoveAndSum, Test };

void BM_Exact(benchmark::State& state, Work work, bool widest) {
  if (!vemo::bench::CanMeasureFmaRate()) return state.SkipWithError("no AVX2 and FMA here");
  const int bits = widest ? vemo::bench::WidestFmaBits() : 256;
  double cycles = 0;
  for (auto _ : state) {
    const double seconds = work == Work::Test ? vemo::bench::ExactTestSeconds(bits)
                                              : vemo::bench::ExactElementSeconds(bits, work == Work::MoveAndSum);
    state.PauseTiming();
    cycles = seconds * vemo::bench::MeasureFmaRate(bits) / 2;
    state.ResumeTiming();
  }
  state.counters["bits"] = bits;
  state.counters[work == Work::Test ? "cycles/test" : "cycles/element"] = cycles;
}

}  // namespace

BENCHMARK_CAPTURE(BM_Exact, element_move_256, Work::Move, false)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_Exact, element_move_and_sum_256, Work::MoveAndSum, false)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_Exact, test_256, Work::Test, false)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_Exact, element_move_widest, Work::Move, true)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_Exact, element_move_and_sum_widest, Work::MoveAndSum, true)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_Exact, test_widest, Work::Test, true)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
