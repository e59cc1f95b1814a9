// The learning on WebAssembly SIMD, the browser's 128-bit vectors: two neurons a register
// of doubles, their two floats in the low half of a register, operation for operation
// as the SSE2 build. WebAssembly has no FMA, and needs none: the wider builds' FMA by
// 1.0 is an addition.
#include "engine/kernel_targets.h"

#if defined(__wasm__)
#include <wasm_simd128.h>

VEMO_TARGET_BEGIN("simd128")
#include "engine/kernel_width.h"

namespace vemo {
namespace {

struct Wasm128Lanes {
  static constexpr int Count = 2;
  using Floats = v128_t;  // four floats, the high two +0.0
  using Doubles = v128_t;
  using Mask = v128_t;  // all bits set in a lane that is in

  static Floats LoadFloats(const float* p) { return wasm_v128_load64_zero(p); }
  static void StoreFloats(float* p, Floats x) { wasm_v128_store64_lane(p, x, 0); }
  static Floats ZeroFloats() { return wasm_f32x4_const_splat(0.0f); }
  static Floats AddFloats(Floats a, Floats b) { return wasm_f32x4_add(a, b); }
  static Doubles LoadDoubles(const double* p) { return wasm_v128_load(p); }
  static Doubles Splat(double x) { return wasm_f64x2_splat(x); }
  static Doubles Widen(Floats x) { return wasm_f64x2_promote_low_f32x4(x); }
  static Floats Narrow(Doubles x) { return wasm_f32x4_demote_f64x2_zero(x); }
  static Doubles Add(Doubles a, Doubles b) { return wasm_f64x2_add(a, b); }
  static Doubles Difference(Doubles a, Doubles b) { return wasm_f64x2_sub(a, b); }
  // abs clears the sign bit alone, as the SSE2 build's mask does; a NaN is not less.
  static Mask Outside(Doubles error, Doubles epsilon) {
    return wasm_v128_not(wasm_f64x2_lt(wasm_f64x2_abs(error), epsilon));
  }
  static Mask InsideSize(Mask m, const double* past_size) { return wasm_v128_andnot(m, wasm_v128_load(past_size)); }
  static Doubles StepWhere(Mask m, Doubles rate, Doubles error) {
    return wasm_v128_bitselect(wasm_f64x2_mul(rate, error), wasm_f64x2_const_splat(-0.0), m);
  }
  static Mask NoLane() { return wasm_i64x2_const_splat(0); }
  static Mask Either(Mask a, Mask b) { return wasm_v128_or(a, b); }
  static bool Any(Mask m) { return wasm_v128_any_true(m); }
};

}  // namespace

RowsOutcome LearnRowsWasm128(const ActiveRows& example, float* sums) {
  return lanes::LearnOnLanes<Wasm128Lanes>(example, sums);
}

}  // namespace vemo

VEMO_TARGET_END
#endif
