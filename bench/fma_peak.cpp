/*
 * Measures how many vector FMAs a second this core completes, by timing a fixed number of them in
 * independent chains held in local accumulators. The caller checks CanMeasureFmaRate first, then
 * passes a width no greater than WidestFmaBits, since the timed loops use their instructions
 * unconditionally. Without x86-64 the check is false and the other two return 0.
 */
#include "fma_peak.h"

#include <benchmark/benchmark.h>

#include <chrono>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vemo::bench {

#if defined(__x86_64__)
namespace {

constexpr long Rounds = 2500000;
// Twelve independent chains, more than the FMA units' latency times their number, so
// they never wait.
constexpr int Chains = 12;

// The twelve accumulators and two constants need 14 of the 16 vector registers AVX2 has, so the
// chains need not spill to memory.
__attribute__((target("avx2,fma"), noinline)) double Rate256() {
  __m256d acc[Chains];
  for (int c = 0; c < Chains; ++c) acc[c] = _mm256_set1_pd(1.0 + c);
  // With this addend each chain drifts towards 1 and can neither overflow nor become denormal: the
  // one starting at 12 ends near 1.9.
  const __m256d factor = _mm256_set1_pd(0.999999);
  const __m256d addend = _mm256_set1_pd(1e-6);
  const auto start = std::chrono::steady_clock::now();
  for (long r = 0; r < Rounds; ++r) {
    for (int c = 0; c < Chains; ++c) acc[c] = _mm256_fmadd_pd(acc[c], factor, addend);
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  __m256d total = acc[0];
  for (int c = 1; c < Chains; ++c) total = _mm256_add_pd(total, acc[c]);
  benchmark::DoNotOptimize(total);
  // Counts whole vector FMAs, not doubles: 30 million in 5 ms is 6e9 a second, or 3e9 cycles at
  // two a cycle.
  return static_cast<double>(Rounds) * Chains / seconds.count();
}

__attribute__((target("avx512f"), noinline)) double Rate512() {
  __m512d acc[Chains];
  for (int c = 0; c < Chains; ++c) acc[c] = _mm512_set1_pd(1.0 + c);
  const __m512d factor = _mm512_set1_pd(0.999999);
  const __m512d addend = _mm512_set1_pd(1e-6);
  const auto start = std::chrono::steady_clock::now();
  for (long r = 0; r < Rounds; ++r) {
    for (int c = 0; c < Chains; ++c) acc[c] = _mm512_fmadd_pd(acc[c], factor, addend);
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  __m512d total = acc[0];
  for (int c = 1; c < Chains; ++c) total = _mm512_add_pd(total, acc[c]);
  benchmark::DoNotOptimize(total);
  return static_cast<double>(Rounds) * Chains / seconds.count();
}

}  // namespace

bool CanMeasureFmaRate() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"); }

int WidestFmaBits() {
  // Rate512 needs only F, but the 512-bit loops in exact_floor.cpp are compiled for DQ and VL as
  // well.
  const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
                      __builtin_cpu_supports("avx512vl");
  return avx512 ? 512 : 256;
}

double MeasureFmaRate(int bits) { return bits == 512 ? Rate512() : Rate256(); }
#else
bool CanMeasureFmaRate() { return false; }
int WidestFmaBits() { return 0; }
double MeasureFmaRate(int) { return 0; }
#endif

}  // namespace vemo::bench
