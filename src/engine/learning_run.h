// The learning run: up to MaxCycles cycles over the lists, its progress as it goes
// (atomics another thread may read) and its outcome as data for the caller to show.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/concurrent_examples.h"
#include "engine/cycle_table.h"
#include "engine/learning_rule.h"
#include "engine/network_state.h"

namespace vemo {

class ThemeStore;

// Where a run stands. The run writes the first three; any thread may read them, and
// may set StopRequested, which the run obeys before its next propagation.
struct LearningProgress {
  std::atomic<int> Cycle{0};         // the cycle under way, 1..MaxCycles; 0 before the first
  std::atomic<int> Example{0};       // 1-based position of the example under way
  std::atomic<int> Examples{0};      // examples of the lists (chunks closed by "*")
  std::atomic<bool> StopRequested{false};
};

// The first example of the last cycle run that could not be learnt.
struct UnlearntExample {
  int Position = 0;  // 1-based position in the lists
  LearnOutcome Reason = LearnOutcome::Converged;
  int Symbols = 0;   // its active inputs
  int Limit = 0;     // the most symbols an example at that position can have
  EngineText Text;   // its tokens, as ExampleText holds them
};

struct LearningOutcome {
  // Stopped on request before example StopExample of cycle StopCycle was learnt: the
  // CycleTable holds what the examples before it took, the weights what they taught
  // and what that example's propagations before the stop did.
  bool Interrupted = false;
  int StopCycle = 0;
  int StopExample = 0;
  // Of the last cycle run (up to the stop, when interrupted).
  int Unlearnt = 0;
  UnlearntExample FirstUnlearnt;
  int Unrecorded = 0;  // examples learnt beyond the CycleTable's MaxExamples columns
};

// How far LearningRun::Advance goes: one propagation, to the end of an example, to
// the end of a cycle's evaluation, or to the end of the run.
enum class RunPiece { Propagation, Example, Cycle, Whole };

// One learning run on the lists table, from uniform weights: each cycle learns every
// example, records its propagations in `cycles` and ends with an evaluation. It runs in
// pieces of any size, and every way of cutting it gives the same run bit for bit.
// Between two pieces the run keeps the theme's cursor, the network and the cycle table
// where it left them: nobody else may move them until it has ended. Pieces of a cycle
// or more may learn examples on several threads (see UseLearningThreads), each cycle
// then starting its threads; on one thread the run allocates nothing.
class LearningRun {
 public:
  // Starts the run (uniform weights, no cycle yet). With `progress`, reports into it and
  // stops when its StopRequested is set.
  LearningRun(ThemeStore& theme, NetworkState& net, CycleTable& cycles, LearningProgress* progress = nullptr);

  // Runs on to the end of the next `piece`, or of the run; true once the run has ended.
  bool Advance(RunPiece piece);
  // Runs on for `count` propagations, as as many Propagation pieces do, on one thread but
  // pausing only after the last; true once the run has ended.
  bool AdvancePropagations(std::int64_t count);
  // Ends the run as a stop request does: the run goes on to the next point where a
  // stop is seen (before an example's next propagation) and ends there.
  void Stop();

  bool Ended() const { return phase_ == Phase::Ended; }
  // The outcome once ended; before, what the cycle under way has noted so far.
  const LearningOutcome& Outcome() const { return outcome_; }
  // The 1-based position of the example learnt last or paused, 0 before the first.
  int Example() const { return example_; }
  // Whether that example paused between two propagations and has more to learn.
  bool Paused() const { return phase_ == Phase::InExample; }
  // The examples of the lists.
  int Examples() const { return examples_; }
  // The number of neurons the run learns with.
  int Size() const { return size_; }
  // The learning propagations formed so far, the evaluations' aside: a run started again
  // and advanced by as many is where this one is, bit for bit.
  std::int64_t Propagations() const { return retired_ + (Paused() ? net_.PropagationCount : 0); }
  // Of those, the ones formed before the example learnt last or paused.
  std::int64_t ExampleFirst() const { return Paused() ? retired_ : retired_before_; }

 private:
  enum class Phase { StartCycle, NextExample, InExample, Ended };

  // Runs on to the end of `piece`, a Propagation piece pausing once the run has formed
  // `until` propagations.
  bool Run(RunPiece piece, std::int64_t until);
  // Learns the example under way from propagation `first`; false when it paused.
  bool Learn(std::int32_t first, std::int32_t pause);
  // Learns the examples from the cursor on threads_ threads as far as they go; true
  // when the run stopped within one.
  bool LearnAtOnce();
  // Records and notes the example just learnt, and moves on to the next.
  void Retire(LearnOutcome learnt);
  bool Stopped();
  // Whether no cycle follows: the last one ran, or its evaluation recalled every example.
  bool Over() const;

  ThemeStore& theme_;
  NetworkState& net_;
  CycleTable& cycles_;
  LearningProgress* progress_;
  std::atomic<bool> own_stop_{false};
  const std::atomic<bool>* stop_;
  int size_;
  int examples_;
  int threads_;  // for the examples of a whole cycle
  ExampleTimes times_;
  int example_ = 0;
  std::int64_t retired_ = 0;         // the propagations of the examples learnt
  std::int64_t retired_before_ = 0;  // of those, the ones before the last example learnt
  Phase phase_ = Phase::StartCycle;
  LearningOutcome outcome_;
};

// A whole learning run in one piece (see LearningRun).
LearningOutcome RunLearning(ThemeStore& theme, NetworkState& net, CycleTable& cycles,
                            LearningProgress* progress = nullptr);

// CycleTable[CycleNumber][ExampleIndex] := PropagationCount, when that cell exists, and
// whether the example ended as `learnt` says.
void RecordPropagations(const NetworkState& net, CycleTable& cycles, LearnOutcome learnt);

}  // namespace vemo
