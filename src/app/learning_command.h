// The learning command: the run on a worker thread behind the progress window (or in
// slices between its looks, without threads), and its outcome turned into the four
// status lines.
#pragma once

#include <chrono>
#include <future>
#include <string>

#include "engine/learning_run.h"
#include "platform/progress_window.h"

namespace vemo {

class StatusPanel;
class ThemeStore;
struct Program;

inline constexpr std::string_view LearningTitle = "Apprentissage en cours";
inline constexpr std::string_view StopLabel = "Arrêter";
// The first status line while a run goes on behind the progress window.
inline constexpr std::string_view LearningUnderWay = "Apprentissage en cours…";
// A run that has not ended after this shows the progress window.
inline constexpr std::chrono::milliseconds ProgressDelay{500};
// A status line of at most this many characters fits across the 640-pixel panel at its
// usual character widths (up to 7 pixels), so it does not wrap over the lines below.
inline constexpr std::size_t FittingLineCharacters = 80;

// The window's share of a run: the progress the worker publishes, and whether a run
// is under way (main thread only; while it is, the worker owns the network, the cycle
// table and the theme's cursor, and the main thread reads only `progress`).
struct LearningState {
  LearningProgress progress;
  bool Running = false;
  bool QuitConfirmed = false;  // quitting was confirmed during the run: it follows the run
};

// Sets the four status lines and their colours from the outcome of a run.
void ShowLearningOutcome(StatusPanel& status, const LearningOutcome& outcome);

// "Cycle c sur 10, exemple k sur N", and the bar's position over every cycle.
ProgressReport LearningProgressReport(const LearningProgress& progress);

// One learning run on its own thread, started by the constructor. Until Finish returns,
// the thread owns the theme's cursor, the network and the cycle table.
class LearningWorker final : public ProgressWork {
 public:
  LearningWorker(ThemeStore& theme, NetworkState& net, CycleTable& cycles, LearningProgress& progress);
  ~LearningWorker() override;
  LearningWorker(const LearningWorker&) = delete;
  LearningWorker& operator=(const LearningWorker&) = delete;

  bool WaitFinished(std::chrono::milliseconds timeout) override;
  ProgressReport Progress() const override;
  void RequestStop() override;
  // Waits for the end of the run; then the caller owns everything again.
  LearningOutcome Finish();

 private:
  LearningProgress& progress_;
  std::future<LearningOutcome> result_;
};

// One learning run on the calling thread, cut into examples: each WaitFinished learns
// on until its time has passed (one example at least), and the caller's window lives
// between two waits. Until Finish returns, the run owns the theme's cursor, the network
// and the cycle table, as a worker does.
class LearningSlices final : public ProgressWork {
 public:
  LearningSlices(ThemeStore& theme, NetworkState& net, CycleTable& cycles, LearningProgress& progress);

  bool WaitFinished(std::chrono::milliseconds timeout) override;
  ProgressReport Progress() const override;
  void RequestStop() override;
  // Learns on to the end of the run, and returns its outcome.
  LearningOutcome Finish();

 private:
  LearningProgress& progress_;
  LearningRun run_;
};

// The run of the learning command and its status lines: behind the progress window
// when the program has one (on a worker thread, or in slices where it has no threads),
// on the calling thread otherwise. Returns the outcome the lines show.
LearningOutcome RunLearningCommand(Program& program);

}  // namespace vemo
