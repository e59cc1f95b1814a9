/*
 * Times vector loops doing the learning's element and test operations on small static arrays, and
 * divides the time by the number of operations done. Each measuring call refills the arrays, then
 * runs the loop for the width asked, so calls share state and must not overlap. The loops are
 * compiled for their own instruction sets and check nothing themselves: CanMeasureFmaRate and
 * WidestFmaBits must have been consulted first. On processors other than x86-64 both functions
 * return 0.
 */
#include "exact_floor.h"

#include <benchmark/benchmark.h>

#include <chrono>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vemo::bench {

#if defined(__x86_64__)
namespace {

// One measure covers 20000 x 8 x 128 = 20,480,000 elements, or 20000 x 128 = 2,560,000 tests.
constexpr int Rounds = 20000;
constexpr int Rows = 8;
constexpr int Lanes = 128;  // 120 neurons and the block of 8 at their end, rounded up
// A row of 144 floats is 576 bytes, nine lines of 64, so every row starts aligned; the aligned
// loads and stores below depend on it.
alignas(64) float weights[Rows][Lanes + 16];  // the learning's row stride
alignas(64) float sums[Lanes];
alignas(64) double targets[Lanes];
alignas(64) double steps[Lanes];

void Fill() {
  for (auto& row : weights) {
    for (float& w : row) w = 0.3f;
  }
  for (int i = 0; i < Lanes; ++i) {
    // Both outcomes of the test occur: lane 4 has sum 1.0 against target 1.0, an error of 0, while
    // lane 1 has 0.25 against -1.0, an error of -1.25.
    sums[i] = 0.25f * static_cast<float>(i % 7);
    targets[i] = i % 2 == 0 ? 1.0 : -1.0;
  }
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The 256-bit build's order: blocks of 16 lanes, each row of a block moved four lanes
// at a time, the block's four sums in registers.
template <bool sum_too>
__attribute__((target("avx2,fma"), noinline)) double Element256() {
  // Multiplying by one changes no bit of the result, which is still rounded once, but lets the
  // addition run as an FMA.
  const __m256d one = _mm256_set1_pd(1.0);
  // Less than half the spacing of floats near 0.3 (about 3e-8), so each move rounds back to the
  // weight it started from and the values stay ordinary however many rounds run.
  const __m256d step = _mm256_set1_pd(1e-9);
  const __m128 one_f = _mm_set1_ps(1.0f);
  __m128 total = _mm_setzero_ps();
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < Rounds; ++r) {
    for (int o = 0; o < Lanes; o += 16) {
      __m128 sum[4] = {};
      for (int k = 0; k < Rows; ++k) {
        for (int q = 0; q < 4; ++q) {
          float* w = weights[k] + o + 4 * q;
          const __m128 moved = _mm256_cvtpd_ps(_mm256_fmadd_pd(_mm256_cvtps_pd(_mm_load_ps(w)), one, step));
          _mm_store_ps(w, moved);
          // The sum takes the weight as rounded to float, not the double before it, and waits only
          // for the same lanes of the previous row.
          if constexpr (sum_too) sum[q] = _mm_fmadd_ps(moved, one_f, sum[q]);
        }
      }
      // Every block ends up in the total given to DoNotOptimize, so the compiler cannot drop the
      // sums.
      total = _mm_add_ps(total, _mm_add_ps(_mm_add_ps(sum[0], sum[1]), _mm_add_ps(sum[2], sum[3])));
    }
  }
  const double seconds = Since(start);
  benchmark::DoNotOptimize(total);
  return seconds / (static_cast<double>(Rounds) * Rows * Lanes);
}

// The 512-bit build's order: blocks of 32 lanes, each row of a block moved eight lanes
// at a time.
template <bool sum_too>
__attribute__((target("avx2,fma,avx512f,avx512dq,avx512vl"), noinline)) double Element512() {
  const __m512d one = _mm512_set1_pd(1.0);
  const __m512d step = _mm512_set1_pd(1e-9);
  const __m256 one_f = _mm256_set1_ps(1.0f);
  __m256 total = _mm256_setzero_ps();
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < Rounds; ++r) {
    for (int o = 0; o < Lanes; o += 32) {
      __m256 sum[4] = {};
      for (int k = 0; k < Rows; ++k) {
        for (int h = 0; h < 4; ++h) {
          float* w = weights[k] + o + 8 * h;
          // The mask 0xFF keeps all eight lanes, so both conversions give what the unmasked ones
          // would.
          const __m256 moved = _mm512_maskz_cvtpd_ps(
              0xFF, _mm512_fmadd_pd(_mm512_maskz_cvtps_pd(0xFF, _mm256_load_ps(w)), one, step));
          _mm256_store_ps(w, moved);
          if constexpr (sum_too) sum[h] = _mm256_fmadd_ps(moved, one_f, sum[h]);
        }
      }
      total = _mm256_add_ps(total, _mm256_add_ps(_mm256_add_ps(sum[0], sum[1]), _mm256_add_ps(sum[2], sum[3])));
    }
  }
  const double seconds = Since(start);
  benchmark::DoNotOptimize(total);
  return seconds / (static_cast<double>(Rounds) * Rows * Lanes);
}

__attribute__((target("avx2,fma"), noinline)) double Test256() {
  const __m256d one = _mm256_set1_pd(1.0);
  const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
  const __m256d epsilon = _mm256_set1_pd(0.01);
  const __m256d rate = _mm256_set1_pd(1.0 / 300);
  // The step that changes no weight: -0.0 added to -0.0 stays -0.0, where +0.0 would turn it into
  // +0.0.
  const __m256d negative_zero = _mm256_set1_pd(-0.0);
  int any = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < Rounds; ++r) {
    for (int o = 0; o < Lanes; o += 4) {
      const __m256d error = _mm256_fnmadd_pd(_mm256_cvtps_pd(_mm_load_ps(sums + o)), one, _mm256_load_pd(targets + o));
      // An ordered comparison is false for a NaN, which therefore counts as outside and gets a
      // product as its step.
      const __m256d within = _mm256_cmp_pd(_mm256_and_pd(error, magnitude), epsilon, _CMP_LT_OQ);
      _mm256_store_pd(steps + o, _mm256_blendv_pd(_mm256_mul_pd(rate, error), negative_zero, within));
      any |= _mm256_movemask_pd(within);
    }
    benchmark::ClobberMemory();  // every round tests again
  }
  const double seconds = Since(start);
  benchmark::DoNotOptimize(any);
  return seconds / (static_cast<double>(Rounds) * Lanes);
}

__attribute__((target("avx2,fma,avx512f,avx512dq,avx512vl"), noinline)) double Test512() {
  const __m512d one = _mm512_set1_pd(1.0);
  const __m512d epsilon = _mm512_set1_pd(0.01);
  const __m512d rate = _mm512_set1_pd(1.0 / 300);
  const __m512d negative_zero = _mm512_set1_pd(-0.0);
  unsigned any = 0;
  __m512d kept[4] = {};
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < Rounds; ++r) {
    for (int o = 0; o < Lanes; o += 8) {
      const __m512d sum = _mm512_maskz_cvtps_pd(0xFF, _mm256_load_ps(sums + o));
      const __m512d error = _mm512_fnmadd_pd(sum, one, _mm512_load_pd(targets + o));
      // Not-less-than, true for a NaN too, so this mask is the exact complement of the 256-bit
      // loop's `within`.
      const __mmask8 outside = _mm512_cmp_pd_mask(_mm512_abs_pd(error), epsilon, _CMP_NLT_UQ);
      // The steps stay in registers, as in the learning, where the rows' moves take them.
      kept[o / 8 % 4] = _mm512_xor_pd(kept[o / 8 % 4], _mm512_mask_mul_pd(negative_zero, outside, rate, error));
      any |= outside;
    }
    benchmark::ClobberMemory();
  }
  for (const __m512d& k : kept) _mm512_store_pd(steps, k);
  const double seconds = Since(start);
  benchmark::DoNotOptimize(any);
  return seconds / (static_cast<double>(Rounds) * Lanes);
}

}  // namespace

double ExactElementSeconds(int bits, bool sum_too) {
  Fill();
  if (bits == 512) return sum_too ? Element512<true>() : Element512<false>();
  return sum_too ? Element256<true>() : Element256<false>();
}

// Sums and targets are only read by the tests, so each round repeats the same decisions.
double ExactTestSeconds(int bits) {
  Fill();
  return bits == 512 ? Test512() : Test256();
}

#else

double ExactElementSeconds(int, bool) { return 0; }
double ExactTestSeconds(int) { return 0; }

#endif

}  // namespace vemo::bench
