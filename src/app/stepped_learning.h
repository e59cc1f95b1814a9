// The learning run stepped through by the user in the network view: "Apprendre pas à
// pas F8". It is the learning run itself cut into pieces, so that it ends exactly as the
// learning command's run would, and no other command runs meanwhile.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/learning_run.h"
#include "resources/ids.h"
#include "view/network_view.h"

namespace vemo {

struct Program;

// The play speeds, in propagations per minute, from one every 3 s; the last, 0, is the
// machine's full speed.
inline constexpr int PlaySpeeds[] = {20, 30, 60, 120, 300, 600, 1500, 6000, 60000, 0};
// A tick of the play timer never takes much longer than this, so the window stays live.
inline constexpr int PlayTickMilliseconds = 20;
inline constexpr int MinuteMilliseconds = 60000;
// Of an example's summed errors, the plot keeps this many; past them, the later ones.
inline constexpr std::size_t PlottedErrors = 4096;

class SteppedLearning final : public SteppedRun {
 public:
  explicit SteppedLearning(Program& program);
  ~SteppedLearning() override;
  SteppedLearning(const SteppedLearning&) = delete;
  SteppedLearning& operator=(const SteppedLearning&) = delete;

  // Starts a run that waits for the user, in the view; asks first when the options say so.
  void Start();
  // Whether a stepped run is under way.
  bool Active() const { return run_.has_value(); }
  // Ends the run under way as "Arrêter" does.
  void Stop() { StepCommand(ViewStepStop); }

  // SteppedRun
  void StepCommand(int id) override;
  bool Playing() const override { return playing_; }
  std::optional<int> PlayInterval() const override;
  void PlayTick() override;
  int SpeedLevels() const override { return static_cast<int>(std::size(PlaySpeeds)); }
  int Speed() const override { return speed_; }
  void SetSpeed(int level) override;
  std::string SpeedText() const override;
  bool PausesAfterExamples() const override { return pause_after_examples_; }
  void SetPauseAfterExamples(bool on) override { pause_after_examples_ = on; }
  std::string Place() const override;
  bool Started() const override { return Active() && run_->Example() != 0; }
  const std::string& SummaryRoom() const override { return summary_room_; }
  const WeightRowsCopy& Before() const override { return *before_; }
  std::span<const double> Errors() const override { return errors_; }
  std::optional<ShownPropagation> ShownStep() const override;

 private:
  // The run made again from its start, as Start made it.
  void Restart();
  // The run made again from its start to where it had formed `target` propagations, the
  // plot and the weights before the last step as stepping there leaves them.
  void Rewind(std::int64_t target);
  // One propagation, its error noted for the plot.
  void Propagation();
  // One propagation of the play; whether the play goes on after it.
  bool PlayedOn();
  // After a piece of the run: what the user sees follows; the end of the run shows as a
  // learning run's end does.
  void Shown();

  Program& program_;
  std::optional<LearningRun> run_;
  // What the run started from, to make it again.
  std::unique_ptr<NetworkState> start_network_;
  CycleTable start_cycles_{};
  std::string summary_room_;
  std::unique_ptr<NetworkState> scratch_;  // for reading the examples' texts
  std::unique_ptr<WeightRowsCopy> before_;
  std::vector<double> errors_;
  int plotted_example_ = 0;  // the example errors_ belongs to (its cycle and position)
  int plotted_cycle_ = 0;
  bool playing_ = false;
  bool pause_after_examples_ = false;
  int speed_ = 5;  // 10 propagations per second
};

}  // namespace vemo
