// The learning on 256-bit vectors, AVX2 with FMA: four neurons a register of doubles.
// Additions go through FMA with a factor of 1.0, which rounds exactly as the addition
// does, to leave the other units to the conversions.
#include "engine/kernel_targets.h"

#if defined(__x86_64__)
#include <immintrin.h>

VEMO_TARGET_BEGIN("avx2,fma")
#include "engine/kernel_width.h"

namespace vemo {
namespace {

struct Avx2Lanes {
  static constexpr int Count = 4;
  using Floats = __m128;
  using Doubles = __m256d;
  using Mask = __m256d;  // all bits set in a lane that is in

  static Floats LoadFloats(const float* p) { return _mm_load_ps(p); }
  static void StoreFloats(float* p, Floats x) { _mm_store_ps(p, x); }
  static Floats ZeroFloats() { return _mm_setzero_ps(); }
  static Floats AddFloats(Floats a, Floats b) { return _mm_fmadd_ps(a, _mm_set1_ps(1.0f), b); }
  static Doubles LoadDoubles(const double* p) { return _mm256_load_pd(p); }
  static Doubles Splat(double x) { return _mm256_set1_pd(x); }
  static Doubles Widen(Floats x) { return _mm256_cvtps_pd(x); }
  static Floats Narrow(Doubles x) { return _mm256_cvtpd_ps(x); }
  static Doubles Add(Doubles a, Doubles b) { return _mm256_fmadd_pd(a, _mm256_set1_pd(1.0), b); }
  static Doubles Difference(Doubles a, Doubles b) { return _mm256_fnmadd_pd(b, _mm256_set1_pd(1.0), a); }
  static Mask Outside(Doubles error, Doubles epsilon) {
    const Doubles magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    return _mm256_cmp_pd(_mm256_and_pd(error, magnitude), epsilon, _CMP_NLT_UQ);
  }
  static Mask InsideSize(Mask m, const double* past_size) { return _mm256_andnot_pd(_mm256_load_pd(past_size), m); }
  static Doubles StepWhere(Mask m, Doubles rate, Doubles error) {
    return _mm256_blendv_pd(_mm256_set1_pd(-0.0), _mm256_mul_pd(rate, error), m);
  }
  static Mask NoLane() { return _mm256_setzero_pd(); }
  static Mask Either(Mask a, Mask b) { return _mm256_or_pd(a, b); }
  static bool Any(Mask m) { return _mm256_movemask_pd(m) != 0; }
};

}  // namespace

RowsOutcome LearnRowsAvx2(const ActiveRows& example, float* sums) { return lanes::LearnOnLanes<Avx2Lanes>(example, sums); }

}  // namespace vemo

VEMO_TARGET_END
#endif
