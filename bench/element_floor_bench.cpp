// What one active-row x neuron element costs at the least when the learning must give
// the plain loops' bits: its weight widened to double, the step added, rounded back to
// float and stored, then (in the second loop) added to its neuron's float sum. Eight
// rows of 128 lanes in L1, every element independent of the others but for the sums,
// so the loops run at the processor's throughput. Each figure is in cycles of this core's FMA
// peak (two 256-bit FMAs a cycle), measured beside the loop; the arithmetic limit's
// model counts 0.1875 for an element.
#include <benchmark/benchmark.h>

#include <chrono>

#include "fma_peak.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

#if defined(__x86_64__)
constexpr int Rows = 8;
constexpr int Lanes = 128;  // 120 neurons and the block of 8 at their end, rounded up
alignas(64) float weights[Rows][Lanes + 8];  // the learning's row stride

// The learning's own order: blocks of 16 lanes, each row of a block moved four lanes at
// a time, the block's four sums in registers.
template <bool sum_too>
__attribute__((target("avx2,fma"), noinline)) double SecondsPerElement(int rounds) {
  const __m256d one = _mm256_set1_pd(1.0);
  const __m256d step = _mm256_set1_pd(1e-9);
  const __m128 one_f = _mm_set1_ps(1.0f);
  __m128 total = _mm_setzero_ps();
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < rounds; ++r) {
    for (int o = 0; o < Lanes; o += 16) {
      __m128 sum[4] = {};
      for (int k = 0; k < Rows; ++k) {
        for (int q = 0; q < 4; ++q) {
          float* w = weights[k] + o + 4 * q;
          const __m128 moved = _mm256_cvtpd_ps(_mm256_fmadd_pd(_mm256_cvtps_pd(_mm_load_ps(w)), one, step));
          _mm_store_ps(w, moved);
          if constexpr (sum_too) sum[q] = _mm_fmadd_ps(moved, one_f, sum[q]);
        }
      }
      total = _mm_add_ps(total, _mm_add_ps(_mm_add_ps(sum[0], sum[1]), _mm_add_ps(sum[2], sum[3])));
    }
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  benchmark::DoNotOptimize(total);
  return seconds.count() / (static_cast<double>(rounds) * Rows * Lanes);
}

template <bool sum_too>
void BM_Element(benchmark::State& state) {
  if (!vemo::bench::CanMeasureFmaRate()) return state.SkipWithError("no AVX2 and FMA here");
  for (auto& row : weights) {
    for (float& w : row) w = 0.3f;
  }
  double cycles = 0;
  for (auto _ : state) {
    const double element = SecondsPerElement<sum_too>(20000);
    state.PauseTiming();
    cycles = element * vemo::bench::MeasureFmaRate(256) / 2;
    state.ResumeTiming();
  }
  state.counters["cycles/element"] = cycles;
}
BENCHMARK(BM_Element<false>)->Name("Element/move")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Element<true>)->Name("Element/move_and_sum")->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
