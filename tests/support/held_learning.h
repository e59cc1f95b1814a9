// Holds a learning run at an example the test chooses, so that what a test sees while a
// run goes on, and where a stop lands, depend on no machine's speed.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "engine/active_rows.h"
#include "engine/concurrent_examples.h"

namespace vemo::test {

// While it lives, runs learn on one thread, so that the n-th example learnt is the n-th
// of the lists in the first cycle, and LearnRows goes through it: the run waits at
// example `at` (1-based), before its first propagation, until the test releases it.
// One at a time; it must outlive the runs it holds.
class HeldLearning {
 public:
  explicit HeldLearning(int at) : build_(CurrentRowsKernel()), threads_(LearningThreadsSetting()) {
    {
      const std::lock_guard lock(mutex_);
      learnt_ = 0;
      at_ = at;
      held_ = false;
      build_of_held_ = &build_;
    }
    UseLearningThreads(1);
    UseRowsKernel(Held);
  }
  ~HeldLearning() {
    Release();
    UseRowsKernel(build_);
    UseLearningThreads(threads_);
  }
  HeldLearning(const HeldLearning&) = delete;
  HeldLearning& operator=(const HeldLearning&) = delete;

  // Returns once the run waits at its hold, or at once when none is to come; false if it
  // has not come within a minute (a run that ended first or hangs), so that no test hangs.
  bool WaitHeld() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::minutes(1), [] { return held_ || at_ == 0; });
  }
  // Lets the run go on, to be held again at example `next` (0: never).
  void Release(int next = 0) {
    const std::lock_guard lock(mutex_);
    held_ = false;
    at_ = next;
    changed_.notify_all();
  }

 private:
  static RowsOutcome Learn(const ActiveRows& example, float* sums) {
    const RowsKernel* build;
    {
      std::unique_lock lock(mutex_);
      if (++learnt_ == at_) {
        held_ = true;
        changed_.notify_all();
        changed_.wait(lock, [] { return !held_; });
      }
      build = build_of_held_;
    }
    return build->learn(example, sums);
  }

  static inline std::mutex mutex_;
  static inline std::condition_variable changed_;
  static inline int learnt_ = 0;
  static inline int at_ = 0;
  static inline bool held_ = false;
  static inline const RowsKernel* build_of_held_ = nullptr;
  static constexpr RowsKernel Held{"held", Learn};

  const RowsKernel& build_;
  const int threads_;
};

}  // namespace vemo::test
