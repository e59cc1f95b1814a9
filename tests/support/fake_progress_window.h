// The fake progress window: waits for the work as the real one does, records what it
// showed, and acts as a user would on each look at the progress.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/progress_window.h"

namespace vemo::test {

class FakeProgressWindow final : public ProgressWindow {
 public:
  // Called on the main thread at each look at the progress once the window shows;
  // typically presses "Arrêter" (work.RequestStop()) or tries another command.
  std::function<void(ProgressWork& work, const ProgressReport& report)> on_progress;
  // Called on the main thread before each look at the progress: a test that holds the
  // run (see HeldLearning) waits there until the run has come to its hold.
  std::function<void()> before_look;
  std::chrono::milliseconds poll_interval{20};
  // False: a window of a platform without threads, handed the run in slices.
  bool threads = true;

  // The record.
  int waits = 0;
  int shown = 0;
  std::chrono::milliseconds delay{0};
  std::string title;
  std::string stop_label;
  std::vector<ProgressReport> reports;

  void WaitFor(ProgressWork& work, std::chrono::milliseconds delay, std::string_view title,
               std::string_view stop_label) override;
  bool WorkOnThreads() const override { return threads; }
};

}  // namespace vemo::test
