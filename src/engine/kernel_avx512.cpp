// The learning on 512-bit vectors, AVX-512 F, DQ and VL: eight neurons a register of
// doubles, the within-Epsilon test a mask and the step a masked product that is -0.0
// where the mask is clear. Additions go through FMA with a factor of 1.0, as in the
// 256-bit build.
#include "engine/kernel_targets.h"

#if defined(__x86_64__)
#include <immintrin.h>

VEMO_TARGET_BEGIN("avx2,fma,avx512f,avx512dq,avx512vl")
#include "engine/kernel_width.h"

namespace vemo {
namespace {

struct Avx512Lanes {
  static constexpr int Count = 8;
  using Floats = __m256;
  using Doubles = __m512d;
  using Mask = __mmask8;

  static Floats LoadFloats(const float* p) { return _mm256_load_ps(p); }
  static void StoreFloats(float* p, Floats x) { _mm256_store_ps(p, x); }
  static Floats ZeroFloats() { return _mm256_setzero_ps(); }
  static Floats AddFloats(Floats a, Floats b) { return _mm256_fmadd_ps(a, _mm256_set1_ps(1.0f), b); }
  static Doubles LoadDoubles(const double* p) { return _mm512_load_pd(p); }
  static Doubles Splat(double x) { return _mm512_set1_pd(x); }
  // Every lane converted. The unmasked intrinsics start from an undefined register,
  // which GCC 12 takes for an uninitialised one.
  static Doubles Widen(Floats x) { return _mm512_maskz_cvtps_pd(0xFF, x); }
  static Floats Narrow(Doubles x) { return _mm512_maskz_cvtpd_ps(0xFF, x); }
  static Doubles Add(Doubles a, Doubles b) { return _mm512_fmadd_pd(a, _mm512_set1_pd(1.0), b); }
  static Doubles Difference(Doubles a, Doubles b) { return _mm512_fnmadd_pd(b, _mm512_set1_pd(1.0), a); }
  static Mask Outside(Doubles error, Doubles epsilon) {
    return _mm512_cmp_pd_mask(_mm512_abs_pd(error), epsilon, _CMP_NLT_UQ);
  }
  static Mask InsideSize(Mask m, const double* past_size) {
    return m & static_cast<Mask>(~_mm512_movepi64_mask(_mm512_castpd_si512(_mm512_load_pd(past_size))));
  }
  static Doubles StepWhere(Mask m, Doubles rate, Doubles error) {
    return _mm512_mask_mul_pd(_mm512_set1_pd(-0.0), m, rate, error);
  }
  static Mask NoLane() { return 0; }
  static Mask Either(Mask a, Mask b) { return a | b; }
  static bool Any(Mask m) { return m != 0; }
};

}  // namespace

RowsOutcome LearnRowsAvx512(const ActiveRows& example, float* sums) {
  return lanes::LearnOnLanes<Avx512Lanes>(example, sums);
}

}  // namespace vemo

VEMO_TARGET_END
#endif
