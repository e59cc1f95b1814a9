// The builds of the active-rows learning. Each neuron's sum depends only on its own
// column of the active rows, so each neuron can be followed on its own: once within
// Epsilon, its step is -0.0, which leaves every weight and so its sum as they are, and
// it stays within. The example's propagation count is that of its slowest neuron.
#include "engine/active_rows.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vemo {
namespace {

// The first propagation (or the one a pause left): every lane's sum of the rows in
// their order, from 0.0.
void FreshSums(const ActiveRows& example, float* sums) {
  for (int i = 1; i <= MaxNeurons; ++i) sums[i] = InactiveValue;
  for (int k = 0; k < example.count; ++k) {
    const float* row = example.rows[k];
    for (int i = 1; i <= MaxNeurons; ++i) sums[i] = row[i] + sums[i];
  }
}

// Why propagation `count` is the last should the example still move, none when another
// may follow. The example's own ends come before a stop, so that an example stopped at
// its last propagation keeps the outcome it would have had.
std::optional<LearnOutcome> LastReason(const ActiveRows& example, std::int32_t count) {
  if (example.count == 0) return LearnOutcome::NothingRecognised;
  if (!example.shrinks) return LearnOutcome::TooManySymbols;
  if (count >= MaxPropagations) return LearnOutcome::PropagationBound;
  if (example.before_stop != nullptr) example.before_stop(count);
  if (count >= example.span.pause || StopAsked(example.stop)) return LearnOutcome::Stopped;
  return std::nullopt;
}

RowsOutcome LearnRowsPortable(const ActiveRows& example, float* sums) {
  FreshSums(example, sums);
  for (std::int32_t count = example.span.first;; ++count) {
    const std::optional<LearnOutcome> end = LastReason(example, count);
    const bool last = end.has_value();
    bool moving = false;
    for (int i = 1; i <= example.size; ++i) {
      const double error = static_cast<double>(example.targets[i]) - static_cast<double>(sums[i]);
      if (std::fabs(error) < example.epsilon) continue;
      moving = true;
      if (last) break;
      const double step = example.rate * error;
      float sum = InactiveValue;
      for (int k = 0; k < example.count; ++k) {
        float& w = example.rows[k][i];
        w = static_cast<float>(step + static_cast<double>(w));
        sum = w + sum;
      }
      sums[i] = sum;
    }
    if (!moving) return {LearnOutcome::Converged, count};
    if (last) return {*end, count};
  }
}

#if defined(__x86_64__)

bool HasAvx2Fma() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"); }
// __builtin_cpu_supports also checks that the system saves the 512-bit registers.
bool HasAvx512() {
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
         __builtin_cpu_supports("avx512vl");
}

// The example's rows, sums and per-lane constants, copied where every block starts on
// a cache line: lane i at [i - 1]. A row's stride is a whole number of cache lines, so
// that each row starts on one too, but not a multiple of 4096 bytes, so that stores to
// one row do not seem to the processor to feed loads from another.
constexpr int RowStride = MaxNeurons + 24;
static_assert(RowStride * sizeof(float) % 64 == 0 && RowStride * sizeof(float) % 4096 != 0);
constexpr int MaxFixedRows = 8;  // examples of up to this many symbols get an unrolled loop
struct Aligned {
  alignas(64) float rows[MaxNeurons][RowStride];
  alignas(64) float sums[MaxNeurons];
  alignas(64) double target[MaxNeurons];
  alignas(64) double past_size[MaxNeurons];  // all bits set past the network's size
};

// One propagation's convergence test and update for the `quads` x 4 neurons from lane
// offset o: false when all of them are within Epsilon (nothing moves). The steps stay
// in registers; each row is moved and added to the sums in one pass, the sums of the
// quads forming independent chains. Additions go through FMA with a factor of 1.0,
// which rounds exactly as the addition does, to leave the other units to the
// conversions. Lanes past the size get a step of -0.0: a finite weight plus -0.0 is
// itself, bit for bit.
template <int quads, bool past_size>
__attribute__((target("avx2,fma"), always_inline)) inline bool MoveBlock(const ActiveRows& example,
                                                                         Aligned& work, int count, int o,
                                                                         bool update) {
  const __m256d one = _mm256_set1_pd(1.0);
  const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
  const __m256d epsilon = _mm256_set1_pd(example.epsilon);
  const __m256d rate = _mm256_set1_pd(example.rate);
  const __m256d negative_zero = _mm256_set1_pd(-0.0);
  __m256d step[quads];
  __m256d all_within = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
  for (int q = 0; q < quads; ++q) {
    const int i = o + 4 * q;
    const __m256d sum = _mm256_cvtps_pd(_mm_load_ps(work.sums + i));
    const __m256d error = _mm256_fnmadd_pd(sum, one, _mm256_load_pd(work.target + i));
    __m256d within = _mm256_cmp_pd(_mm256_and_pd(error, magnitude), epsilon, _CMP_LT_OQ);
    if constexpr (past_size) within = _mm256_or_pd(within, _mm256_load_pd(work.past_size + i));
    step[q] = _mm256_blendv_pd(_mm256_mul_pd(rate, error), negative_zero, within);
    all_within = _mm256_and_pd(all_within, within);
  }
  if (_mm256_movemask_pd(all_within) == 0xF) return false;
  if (!update) return true;

  const __m128 one_f = _mm_set1_ps(1.0f);
  __m128 sum[quads];
  for (int q = 0; q < quads; ++q) sum[q] = _mm_setzero_ps();
  for (int k = 0; k < count; ++k) {
    float* const row = work.rows[k] + o;
    for (int q = 0; q < quads; ++q) {
      float* w = row + 4 * q;
      const __m128 moved = _mm256_cvtpd_ps(_mm256_fmadd_pd(_mm256_cvtps_pd(_mm_load_ps(w)), one, step[q]));
      _mm_store_ps(w, moved);
      sum[q] = _mm_fmadd_ps(moved, one_f, sum[q]);
    }
  }
  for (int q = 0; q < quads; ++q) _mm_store_ps(work.sums + o + 4 * q, sum[q]);
  return true;
}

// The conversions between 8 floats and 8 doubles, every lane converted. The unmasked
// intrinsics start from an undefined register, which GCC 12 takes for an uninitialised one.
__attribute__((target("avx2,fma,avx512f,avx512dq,avx512vl"), always_inline)) inline __m512d Widen(__m256 x) {
  return _mm512_maskz_cvtps_pd(0xFF, x);
}
__attribute__((target("avx2,fma,avx512f,avx512dq,avx512vl"), always_inline)) inline __m256 Narrow(__m512d x) {
  return _mm512_maskz_cvtpd_ps(0xFF, x);
}

// MoveBlock's operations in the same order on 512-bit registers, for `halves` x 8
// neurons: the within-Epsilon test is a mask, and the step a masked product that is
// -0.0 where the mask is clear.
template <int halves, bool past_size>
__attribute__((target("avx2,fma,avx512f,avx512dq,avx512vl"), always_inline)) inline bool MoveBlock512(
    const ActiveRows& example, Aligned& work, int count, int o, bool update) {
  const __m512d one = _mm512_set1_pd(1.0);
  const __m512d epsilon = _mm512_set1_pd(example.epsilon);
  const __m512d rate = _mm512_set1_pd(example.rate);
  const __m512d negative_zero = _mm512_set1_pd(-0.0);
  __m512d step[halves];
  unsigned outside_any = 0;
  for (int h = 0; h < halves; ++h) {
    const int i = o + 8 * h;
    const __m512d sum = Widen(_mm256_load_ps(work.sums + i));
    const __m512d error = _mm512_fnmadd_pd(sum, one, _mm512_load_pd(work.target + i));
    // Not within: not below Epsilon, or unordered (a NaN error moves, as in the plain loops).
    __mmask8 outside = _mm512_cmp_pd_mask(_mm512_abs_pd(error), epsilon, _CMP_NLT_UQ);
    if constexpr (past_size) {
      outside &= static_cast<__mmask8>(~_mm512_movepi64_mask(_mm512_castpd_si512(_mm512_load_pd(work.past_size + i))));
    }
    step[h] = _mm512_mask_mul_pd(negative_zero, outside, rate, error);
    outside_any |= outside;
  }
  if (outside_any == 0) return false;
  if (!update) return true;

  const __m256 one_f = _mm256_set1_ps(1.0f);
  __m256 sum[halves];
  for (int h = 0; h < halves; ++h) sum[h] = _mm256_setzero_ps();
  for (int k = 0; k < count; ++k) {
    float* const row = work.rows[k] + o;
    for (int h = 0; h < halves; ++h) {
      float* w = row + 8 * h;
      const __m256 moved = Narrow(_mm512_fmadd_pd(Widen(_mm256_load_ps(w)), one, step[h]));
      _mm256_store_ps(w, moved);
      sum[h] = _mm256_fmadd_ps(moved, one_f, sum[h]);
    }
  }
  for (int h = 0; h < halves; ++h) _mm256_store_ps(work.sums + o + 8 * h, sum[h]);
  return true;
}

// The example's rows, its first propagation's sums and its per-lane constants into the
// aligned storage.
__attribute__((target("avx2,fma"))) void Prepare(const ActiveRows& example, Aligned& work) {
  const int m = example.count;
  for (int k = 0; k < m; ++k) std::memcpy(work.rows[k], example.rows[k] + 1, sizeof(float) * MaxNeurons);
  // The first propagation, as FreshSums forms it, eight lanes at a time.
  static_assert(MaxNeurons % 8 == 0);
  for (int o = 0; o < MaxNeurons; o += 8) {
    __m256 sum = _mm256_setzero_ps();
    for (int k = 0; k < m; ++k) sum = _mm256_add_ps(_mm256_load_ps(work.rows[k] + o), sum);
    _mm256_store_ps(work.sums + o, sum);
  }
  for (int i = 1; i <= MaxNeurons; ++i) {
    const bool inside = i <= example.size;
    work.target[i - 1] = inside ? static_cast<double>(example.targets[i]) : 0.0;
    work.past_size[i - 1] = inside ? 0.0 : std::bit_cast<double>(~std::uint64_t{0});
  }
}

// The example's rows and sums back from the aligned storage, and its outcome.
__attribute__((target("avx2,fma"))) RowsOutcome Finish(const ActiveRows& example, const Aligned& work, float* sums,
                                                     LearnOutcome outcome, std::int32_t count) {
  for (int k = 0; k < example.count; ++k) std::memcpy(example.rows[k] + 1, work.rows[k], sizeof(float) * example.size);
  std::memcpy(sums + 1, work.sums, sizeof work.sums);
  return RowsOutcome{outcome, count};
}

// The propagations of the example from the first one's sums. With `rows` fixed, each
// block's loop over the rows is unrolled: most examples have a few symbols, and the
// end of a short loop of varying length is a branch the processor often mispredicts.
template <int rows>
__attribute__((target("avx2,fma"))) RowsOutcome Propagations(const ActiveRows& example, Aligned& work, float* sums) {
  const int m = rows > 0 ? rows : example.count;
  for (std::int32_t count = example.span.first;; ++count) {
    const std::optional<LearnOutcome> end = LastReason(example, count);
    const bool last = end.has_value();
    bool moving = false;
    // Blocks of 16 neurons, and one of 8 where 16 would pass the rows' end; only the
    // last block can hold lanes past the size.
    for (int o = 0; o < example.size && !(last && moving); o += 16) {
      bool moved;
      if (o + 16 > MaxNeurons) {
        moved = MoveBlock<2, true>(example, work, m, o, !last);
      } else if (o + 16 > example.size) {
        moved = MoveBlock<4, true>(example, work, m, o, !last);
      } else {
        moved = MoveBlock<4, false>(example, work, m, o, !last);
      }
      moving = moving || moved;
    }
    if (!moving) return Finish(example, work, sums, LearnOutcome::Converged, count);
    if (last) return Finish(example, work, sums, *end, count);
  }
}

// Propagations on 512-bit registers, in blocks of 32 neurons: each row of a block is
// then added to four independent sums, as in the blocks of 16 of the 256-bit build,
// so that a sum's wait for the one before it does not bound the loop.
template <int rows>
__attribute__((target("avx2,fma,avx512f,avx512dq,avx512vl"))) RowsOutcome Propagations512(const ActiveRows& example,
                                                                                Aligned& work, float* sums) {
  const int m = rows > 0 ? rows : example.count;
  for (std::int32_t count = example.span.first;; ++count) {
    const std::optional<LearnOutcome> end = LastReason(example, count);
    const bool last = end.has_value();
    bool moving = false;
    static_assert(MaxNeurons % 32 == 24);
    for (int o = 0; o < example.size && !(last && moving); o += 32) {
      bool moved;
      if (o + 32 > MaxNeurons) {
        moved = MoveBlock512<3, true>(example, work, m, o, !last);
      } else if (o + 32 > example.size) {
        moved = MoveBlock512<4, true>(example, work, m, o, !last);
      } else {
        moved = MoveBlock512<4, false>(example, work, m, o, !last);
      }
      moving = moving || moved;
    }
    if (!moving) return Finish(example, work, sums, LearnOutcome::Converged, count);
    if (last) return Finish(example, work, sums, *end, count);
  }
}

// Propagations<m> (or Propagations512<m>) for m from `rows` up to MaxFixedRows, the
// loop over any number beyond.
template <int rows, bool wide>
__attribute__((target("avx2,fma"))) RowsOutcome PropagationsFor(int m, const ActiveRows& example, Aligned& work,
                                                               float* sums) {
  if constexpr (rows > MaxFixedRows) {
    if constexpr (wide) return Propagations512<0>(example, work, sums);
    return Propagations<0>(example, work, sums);
  } else {
    if (m == rows) {
      if constexpr (wide) return Propagations512<rows>(example, work, sums);
      return Propagations<rows>(example, work, sums);
    }
    return PropagationsFor<rows + 1, wide>(m, example, work, sums);
  }
}

RowsOutcome LearnRowsAvx2(const ActiveRows& example, float* sums) {
  Aligned work;
  Prepare(example, work);
  return PropagationsFor<1, false>(example.count, example, work, sums);
}

RowsOutcome LearnRowsAvx512(const ActiveRows& example, float* sums) {
  Aligned work;
  Prepare(example, work);
  return PropagationsFor<1, true>(example.count, example, work, sums);
}

#endif

struct Available {
  std::array<RowsKernel, 3> kernels;
  std::size_t count = 0;
};

// The one place where the builds are chosen.
const Available& AvailableKernels() {
  static const Available available = [] {
    Available found;
    found.kernels[found.count++] = {"portable", LearnRowsPortable};
#if defined(__x86_64__)
    if (HasAvx2Fma()) found.kernels[found.count++] = {"avx2", LearnRowsAvx2};
    if (HasAvx2Fma() && HasAvx512()) found.kernels[found.count++] = {"avx512", LearnRowsAvx512};
#endif
    return found;
  }();
  return available;
}

std::atomic<const RowsKernel*>& Current() {
  static std::atomic<const RowsKernel*> current{&RowsKernels().back()};
  return current;
}

}  // namespace

std::span<const RowsKernel> RowsKernels() {
  const Available& available = AvailableKernels();
  return {available.kernels.data(), available.count};
}

void UseRowsKernel(const RowsKernel& kernel) { Current().store(&kernel, std::memory_order_relaxed); }

const RowsKernel& CurrentRowsKernel() { return *Current().load(std::memory_order_relaxed); }

RowsOutcome LearnRows(const ActiveRows& example, float* sums) {
  return CurrentRowsKernel().learn(example, sums);
}

}  // namespace vemo
