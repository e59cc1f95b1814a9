// The stepped learning run: the pieces the bar asks for, the view and the status lines
// following them, and the end as the learning command shows it.
#include "app/stepped_learning.h"

#include <chrono>

#include "app/learning_command.h"
#include "app/program.h"
#include "platform/platform.h"
#include "resources/ids.h"
#include "status/status_panel.h"
#include "view/list_examples.h"
#include "view/neuron_table.h"

namespace vemo {

namespace {

constexpr std::string_view LearntEnd = " (exemple appris)";
constexpr std::string_view UnlearntEnd = " (exemple non appris)";

// Where the run stands within an example, `text` each token after a blank, `end` what
// the propagation found of the example when it was its last.
std::string PlaceText(int cycle, int example, int examples, std::string_view text, int propagation,
                      std::string_view end) {
  return "cycle " + std::to_string(cycle) + ", exemple " + std::to_string(example) + " sur " +
         std::to_string(examples) + " :" + std::string(text) + " — propagation " + std::to_string(propagation) +
         std::string(end);
}

}  // namespace

SteppedLearning::SteppedLearning(Program& program)
    : program_(program),
      start_network_(std::make_unique<NetworkState>()),
      scratch_(std::make_unique<NetworkState>()),
      before_(std::make_unique<WeightRowsCopy>()) {
  errors_.reserve(PlottedErrors);
}

// Program declares stepping after view, so the view still exists here and can be told to let go of
// this object.
SteppedLearning::~SteppedLearning() { program_.view.FollowSteps(nullptr); }

void SteppedLearning::Start() {
  Program& p = program_;
  if (Active() || p.theme.ThemePath.empty() || p.theme.InputCount == 0) return;
  if (p.options.ConfirmLearning &&
      p.platform.MessageBox("confirmez la demande d'apprentissage", "Protection", MessageBoxId,
                            MB_MOVEABLE | MB_QUERY | MB_YESNO) != MBID_YES) {
    return;
  }
  // Read before the run takes the theme's cursor.
  std::string longest = " ";
  int examples = 0;
  for (const std::string& text : ExampleTexts(p.theme, ListsTable, *scratch_)) {
    ++examples;
    if (text.size() + 1 > longest.size()) longest = " " + text;
  }
  summary_room_ = PlaceText(MaxCycles, examples, examples, longest, MaxPropagations, UnlearntEnd) + " — " +
                  ActivationRoom(longest);
  *start_network_ = p.network;
  start_cycles_ = p.cycles;
  Restart();
  playing_ = false;
  // As during a long run, no other command runs until this one ends, and the main
  // window shows it.
  p.learning.Running = true;
  p.platform.SetCommandsClosed(true);
  p.view.Show();
  Shown();
}

void SteppedLearning::Restart() {
  Program& p = program_;
  p.network = *start_network_;
  p.cycles = start_cycles_;
  LearningProgress& progress = p.learning.progress;
  progress.Cycle = 0;
  progress.Example = 0;
  progress.StopRequested = false;
  run_.reset();
  run_.emplace(p.theme, p.network, p.cycles, &progress);
  *before_ = p.network.WeightRows;
  errors_.clear();
  plotted_example_ = plotted_cycle_ = 0;
}

void SteppedLearning::Rewind(std::int64_t target) {
  // The plot shows the errors of the example holding propagation `target` from its first
  // on: once where that example began is known, the run goes there at once, then steps.
  std::int64_t first = run_->ExampleFirst();
  if (target <= first) {
    // In an example before the one under way: a first run there finds where it began.
    Restart();
    run_->AdvancePropagations(target);
    first = run_->ExampleFirst();
  }
  Restart();
  run_->AdvancePropagations(std::max(first, target - static_cast<std::int64_t>(PlottedErrors)));
  while (!run_->Ended() && run_->Propagations() < target) {
    *before_ = program_.network.WeightRows;
    Propagation();
  }
}

void SteppedLearning::Propagation() {
  NetworkState& net = program_.network;
  run_->Advance(RunPiece::Propagation);
  if (run_->Ended()) return;
  // Both are compared: example 3 of cycle 2 has the same position as example 3 of cycle 1 but
  // needs a fresh plot.
  if (run_->Example() != plotted_example_ || net.CycleNumber != plotted_cycle_) {
    errors_.clear();
    plotted_example_ = run_->Example();
    plotted_cycle_ = net.CycleNumber;
  }
  // The 4097th error pushes out the oldest, so the vector never outgrows its reservation.
  if (errors_.size() == PlottedErrors) errors_.erase(errors_.begin());
  errors_.push_back(SummedError(net, run_->Size()));
}

void SteppedLearning::StepCommand(int id) {
  if (!Active()) return;
  *before_ = program_.network.WeightRows;
  switch (id) {
    case ViewStepPropagation:
      playing_ = false;
      Propagation();
      break;
    case ViewStepExample:
      playing_ = false;
      // To the end of the example under way, or through the next one.
      do Propagation();
      while (run_->Paused());
      break;
    case ViewStepCycle:
      playing_ = false;
      run_->Advance(RunPiece::Cycle);
      errors_.clear();
      break;
    case ViewStepPlay:
      playing_ = !playing_;
      break;
    case ViewStepToEnd:
      run_->Advance(RunPiece::Whole);
      break;
    case ViewStepStop:
      run_->Stop();
      break;
    case ViewStepBack:
      playing_ = false;
      if (run_->Propagations() > 0) Rewind(run_->Propagations() - 1);
      break;
    case ViewStepExampleStart:
      playing_ = false;
      if (run_->Propagations() > run_->ExampleFirst() + 1) Rewind(run_->ExampleFirst() + 1);
      break;
    default:
      return;
  }
  Shown();
}

std::optional<int> SteppedLearning::PlayInterval() const {
  if (!playing_ || !Active()) return std::nullopt;
  const int rate = PlaySpeeds[speed_];
  if (rate == 0) return 0;
  return rate * PlayTickMilliseconds <= MinuteMilliseconds ? MinuteMilliseconds / rate : PlayTickMilliseconds;
}

bool SteppedLearning::PlayedOn() {
  Propagation();
  // Paused at the end of an example when asked; the run's end stops the play anyway.
  if (pause_after_examples_ && !run_->Ended() && !run_->Paused()) playing_ = false;
  return playing_ && !run_->Ended();
}

void SteppedLearning::PlayTick() {
  if (!playing_ || !Active()) return;
  *before_ = program_.network.WeightRows;
  const int rate = PlaySpeeds[speed_];
  if (rate == 0) {
    // Full speed: as many propagations as fit in one tick.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(PlayTickMilliseconds);
    while (PlayedOn() && std::chrono::steady_clock::now() < until) continue;
  } else {
    for (int k = std::max(1, rate * PlayTickMilliseconds / MinuteMilliseconds); k > 0 && PlayedOn(); --k) continue;
  }
  Shown();
}

void SteppedLearning::SetSpeed(int level) {
  speed_ = std::clamp(level, 0, SpeedLevels() - 1);
  program_.platform.UpdateNetworkView();
}

std::string SteppedLearning::SpeedText() const {
  const int rate = PlaySpeeds[speed_];
  if (rate == 0) return "vitesse maximale";
  if (rate < 60) return "une propagation toutes les " + std::to_string(60 / rate) + " secondes";
  const int per_second = rate / 60;
  return std::to_string(per_second) + (per_second == 1 ? " propagation par seconde" : " propagations par seconde");
}

std::string SteppedLearning::Place() const {
  if (!Active()) return {};
  const NetworkState& net = program_.network;
  if (!Started()) return "apprentissage pas à pas : aucune propagation encore";
  const std::optional<ShownPropagation> shown = ShownStep();
  if (!shown) {
    // After a whole cycle: its evaluation propagated the examples last.
    return "cycle " + std::to_string(net.CycleNumber) + ", exemple " + std::to_string(run_->Example()) + " sur " +
           std::to_string(run_->Examples()) + " appris ; évaluation du cycle faite";
  }
  std::string_view end;
  if (!shown->update_follows) end = EveryNeuronWithin(net, run_->Size()) ? LearntEnd : UnlearntEnd;
  return PlaceText(net.CycleNumber, run_->Example(), run_->Examples(), net.ExampleText.View(), net.PropagationCount,
                   end);
}

std::optional<ShownPropagation> SteppedLearning::ShownStep() const {
  if (!Started() || run_->Example() != plotted_example_ || program_.network.CycleNumber != plotted_cycle_ ||
      errors_.empty()) {
    return std::nullopt;
  }
  return ShownPropagation{run_->Example(), run_->Paused()};
}

void SteppedLearning::Shown() {
  Program& p = program_;
  if (run_->Ended()) {
    // Taken by value, because the reset below destroys the run it comes from.
    const LearningOutcome outcome = run_->Outcome();
    run_.reset();
    playing_ = false;
    p.learning.Running = false;
    p.platform.SetCommandsClosed(false);
    p.view.FollowSteps(nullptr);
    ShowLearningOutcome(p.status, outcome);
    p.view.FollowLearning(outcome);
    p.status.Repaint();
    return;
  }
  p.status.SetColours(CLR_DARKBLUE, CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL);
  p.status.SetStatusLines("Apprentissage pas à pas : " + LearningProgressReport(p.learning.progress).text + ".",
                          " ", " ", " ");
  p.view.FollowSteps(this);
  p.status.Repaint();
}

}  // namespace vemo
