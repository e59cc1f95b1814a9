// The learning on 128-bit vectors, SSE2, which every x86-64 has: two neurons a register
// of doubles, their two floats in the low half of a register. It stands for the other
// 128-bit vectors (WebAssembly SIMD has the same operations on the same lanes).
#include "engine/kernel_targets.h"

#if defined(__x86_64__)
#include <emmintrin.h>

VEMO_TARGET_BEGIN("sse2")
#include "engine/kernel_width.h"

namespace vemo {
namespace {

struct Sse2Lanes {
  static constexpr int Count = 2;
  using Floats = __m128;  // the high two lanes +0.0
  using Doubles = __m128d;
  using Mask = __m128d;  // all bits set in a lane that is in

  static Floats LoadFloats(const float* p) { return _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(p)); }
  static void StoreFloats(float* p, Floats x) { _mm_storel_pi(reinterpret_cast<__m64*>(p), x); }
  static Floats ZeroFloats() { return _mm_setzero_ps(); }
  static Floats AddFloats(Floats a, Floats b) { return _mm_add_ps(a, b); }
  static Doubles LoadDoubles(const double* p) { return _mm_load_pd(p); }
  static Doubles Splat(double x) { return _mm_set1_pd(x); }
  static Doubles Widen(Floats x) { return _mm_cvtps_pd(x); }
  static Floats Narrow(Doubles x) { return _mm_cvtpd_ps(x); }
  static Doubles Add(Doubles a, Doubles b) { return _mm_add_pd(a, b); }
  static Doubles Difference(Doubles a, Doubles b) { return _mm_sub_pd(a, b); }
  static Mask Outside(Doubles error, Doubles epsilon) {
    const Doubles magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    return _mm_cmpnlt_pd(_mm_and_pd(error, magnitude), epsilon);
  }
  static Mask InsideSize(Mask m, const double* past_size) { return _mm_andnot_pd(_mm_load_pd(past_size), m); }
  static Doubles StepWhere(Mask m, Doubles rate, Doubles error) {
    return _mm_or_pd(_mm_and_pd(m, _mm_mul_pd(rate, error)), _mm_andnot_pd(m, _mm_set1_pd(-0.0)));
  }
  static Mask NoLane() { return _mm_setzero_pd(); }
  static Mask Either(Mask a, Mask b) { return _mm_or_pd(a, b); }
  static bool Any(Mask m) { return _mm_movemask_pd(m) != 0; }
};

}  // namespace

RowsOutcome LearnRowsSse2(const ActiveRows& example, float* sums) { return lanes::LearnOnLanes<Sse2Lanes>(example, sums); }

}  // namespace vemo

VEMO_TARGET_END
#endif
