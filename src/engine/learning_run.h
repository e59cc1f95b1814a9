// The learning run: up to MaxCycles cycles over the lists, its progress as it goes
// (atomics another thread may read) and its outcome as data for the caller to show.
#pragma once

#include <atomic>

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

// A whole learning run on the lists table, from uniform weights: each cycle learns
// every example, records its propagations in `cycles` and ends with an evaluation.
// Allocates nothing. With `progress`, reports into it and stops when asked.
LearningOutcome RunLearning(ThemeStore& theme, NetworkState& net, CycleTable& cycles,
                            LearningProgress* progress = nullptr);

// CycleTable[CycleNumber][ExampleIndex] := PropagationCount, when that cell exists.
void RecordPropagations(const NetworkState& net, CycleTable& cycles);

}  // namespace vemo
