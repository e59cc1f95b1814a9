// The active-rows learning on vectors, written once over their width: a build's source
// gives the operations of its registers (Lanes below) and includes this file between
// VEMO_TARGET_BEGIN and VEMO_TARGET_END, after kernel_targets.h.
//
// Lanes: Count neurons a register; Floats holds Count floats and Doubles Count
// doubles, Mask which of Count lanes. Each operation rounds as the plain loops'
// (LearnRowsPortable) does on each lane:
//   Floats LoadFloats(const float*), StoreFloats(float*, Floats), ZeroFloats()  (+0.0)
//   Floats AddFloats(Floats a, Floats b)  a + b in float
//   Doubles LoadDoubles(const double*), Splat(double)
//   Doubles Widen(Floats), Floats Narrow(Doubles)  float to double and back, to nearest
//   Doubles Add(Doubles a, Doubles b), Difference(Doubles a, Doubles b)  a + b, a - b
//   Mask Outside(Doubles error, Doubles epsilon)  not |error| < epsilon (NaN is outside)
//   Mask InsideSize(Mask m, const double* past_size)  m where past_size's bits are clear
//   Doubles StepWhere(Mask m, Doubles rate, Doubles error)  rate × error where m, -0.0 elsewhere
//   Mask NoLane(), Either(Mask, Mask), bool Any(Mask)
// The functions here are templates over Lanes, a type of the build's own source, so that
// no two builds share one.
#pragma once

#include "engine/kernel_targets.h"

namespace vemo::lanes {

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

// A block is four registers of neurons, whose sums form independent chains, so that a
// sum's wait for the one before it does not bound the loop over the rows. The rows' end
// may leave a shorter block.
constexpr int Units = 4;
template <class Lanes>
constexpr int Block = Units * Lanes::Count;

// One propagation's convergence test and update for `units` registers of neurons from
// lane offset o: false when all of them are within Epsilon (nothing moves). The steps
// stay in registers; each row is moved and added to the sums in one pass. A neuron
// within Epsilon, or past the size, gets a step of -0.0: a finite weight plus -0.0 is
// itself, bit for bit.
template <class Lanes, int units, bool past_size>
__attribute__((always_inline)) inline bool MoveBlock(const ActiveRows& example, Aligned& work, int count, int o,
                                                     bool update) {
  using Doubles = typename Lanes::Doubles;
  using Floats = typename Lanes::Floats;
  const Doubles epsilon = Lanes::Splat(example.epsilon);
  const Doubles rate = Lanes::Splat(example.rate);
  Doubles step[units];
  typename Lanes::Mask outside_any = Lanes::NoLane();
  for (int u = 0; u < units; ++u) {
    const int i = o + Lanes::Count * u;
    const Doubles error = Lanes::Difference(Lanes::LoadDoubles(work.target + i), Lanes::Widen(Lanes::LoadFloats(work.sums + i)));
    typename Lanes::Mask outside = Lanes::Outside(error, epsilon);
    if constexpr (past_size) outside = Lanes::InsideSize(outside, work.past_size + i);
    step[u] = Lanes::StepWhere(outside, rate, error);
    outside_any = Lanes::Either(outside_any, outside);
  }
  if (!Lanes::Any(outside_any)) return false;
  if (!update) return true;

  Floats sum[units];
  for (int u = 0; u < units; ++u) sum[u] = Lanes::ZeroFloats();
  for (int k = 0; k < count; ++k) {
    float* const row = work.rows[k] + o;
    for (int u = 0; u < units; ++u) {
      float* w = row + Lanes::Count * u;
      const Floats moved = Lanes::Narrow(Lanes::Add(Lanes::Widen(Lanes::LoadFloats(w)), step[u]));
      Lanes::StoreFloats(w, moved);
      sum[u] = Lanes::AddFloats(moved, sum[u]);
    }
  }
  for (int u = 0; u < units; ++u) Lanes::StoreFloats(work.sums + o + Lanes::Count * u, sum[u]);
  return true;
}

// The block at lane offset o: only the last block can hold lanes past the size, and
// only the rows' end a shorter one.
template <class Lanes>
__attribute__((always_inline)) inline bool MoveBlockAt(const ActiveRows& example, Aligned& work, int count, int o,
                                                       bool update) {
  static_assert(MaxNeurons % Lanes::Count == 0);
  constexpr int end_units = MaxNeurons % Block<Lanes> / Lanes::Count;
  if constexpr (end_units > 0) {
    if (o + Block<Lanes> > MaxNeurons) return MoveBlock<Lanes, end_units, true>(example, work, count, o, update);
  }
  if (o + Block<Lanes> > example.size) return MoveBlock<Lanes, Units, true>(example, work, count, o, update);
  return MoveBlock<Lanes, Units, false>(example, work, count, o, update);
}

// The example's rows, its first propagation's sums and its per-lane constants into the
// aligned storage.
template <class Lanes>
void Prepare(const ActiveRows& example, Aligned& work) {
  const int m = example.count;
  for (int k = 0; k < m; ++k) std::memcpy(work.rows[k], example.rows[k] + 1, sizeof(float) * MaxNeurons);
  // The first propagation, as LearnRowsPortable forms it, a register at a time.
  for (int o = 0; o < MaxNeurons; o += Lanes::Count) {
    typename Lanes::Floats sum = Lanes::ZeroFloats();
    for (int k = 0; k < m; ++k) sum = Lanes::AddFloats(Lanes::LoadFloats(work.rows[k] + o), sum);
    Lanes::StoreFloats(work.sums + o, sum);
  }
  for (int i = 1; i <= MaxNeurons; ++i) {
    const bool inside = i <= example.size;
    work.target[i - 1] = inside ? static_cast<double>(example.targets[i]) : 0.0;
    std::memset(&work.past_size[i - 1], inside ? 0x00 : 0xFF, sizeof(double));  // +0.0 or every bit set
  }
}

// The example's rows and sums back from the aligned storage, and its outcome.
template <class Lanes>
RowsOutcome Finish(const ActiveRows& example, const Aligned& work, float* sums, LearnOutcome outcome,
                   std::int32_t count) {
  for (int k = 0; k < example.count; ++k) std::memcpy(example.rows[k] + 1, work.rows[k], sizeof(float) * example.size);
  std::memcpy(sums + 1, work.sums, sizeof work.sums);
  return RowsOutcome{outcome, count};
}

// The propagations of the example from the first one's sums. With `rows` fixed, each
// block's loop over the rows is unrolled: most examples have a few symbols, and the
// end of a short loop of varying length is a branch the processor often mispredicts.
template <class Lanes, int rows>
RowsOutcome Propagations(const ActiveRows& example, Aligned& work, float* sums) {
  const int m = rows > 0 ? rows : example.count;
  for (std::int32_t count = example.span.first;; ++count) {
    const std::optional<LearnOutcome> end = LastReason(example, count);
    const bool last = end.has_value();
    bool moving = false;
    for (int o = 0; o < example.size && !(last && moving); o += Block<Lanes>) {
      const bool moved = MoveBlockAt<Lanes>(example, work, m, o, !last);
      moving = moving || moved;
    }
    if (!moving) return Finish<Lanes>(example, work, sums, LearnOutcome::Converged, count);
    if (last) return Finish<Lanes>(example, work, sums, *end, count);
  }
}

// Propagations<m> for m from `rows` up to MaxFixedRows, the loop over any number beyond.
template <class Lanes, int rows>
RowsOutcome PropagationsFor(int m, const ActiveRows& example, Aligned& work, float* sums) {
  if constexpr (rows > MaxFixedRows) {
    return Propagations<Lanes, 0>(example, work, sums);
  } else {
    if (m == rows) return Propagations<Lanes, rows>(example, work, sums);
    return PropagationsFor<Lanes, rows + 1>(m, example, work, sums);
  }
}

// The learning of one example, as RowsKernel::learn.
template <class Lanes>
RowsOutcome LearnOnLanes(const ActiveRows& example, float* sums) {
  Aligned work;
  Prepare<Lanes>(example, work);
  return PropagationsFor<Lanes, 1>(example.count, example, work, sums);
}

}  // namespace vemo::lanes
