// The learning run: up to ten cycles over the lists, each example learnt and its
// propagations recorded, each cycle followed by an evaluation, in pieces of any size.
// On one thread it allocates nothing; each stretch of a cycle learnt on several threads
// allocates its window of examples and its threads, and on a stop the list it rolls back.
#include "engine/learning_run.h"

#include <algorithm>
#include <string_view>

#include "engine/concurrent_examples.h"
#include "engine/example_encoding.h"
#include "engine/example_pass.h"
#include "engine/network_resets.h"
#include "theme/theme_store.h"

namespace vemo {
namespace {

// The examples of the lists: the chunks closed by "*" before "FIN". Moves the cursor.
int CountExamples(ThemeStore& theme) {
  theme.SelectTable(ListsTable);
  int count = 0;
  for (std::string_view token = theme.NextToken(); token != TableEnd; token = theme.NextToken()) {
    if (token == ExampleEnd) ++count;
  }
  return count;
}

// Notes the outcome of each example of the cycle under way.
void Note(LearningOutcome& outcome, LearnOutcome learnt, const NetworkState& net, int size) {
  if (net.ExampleIndex >= MaxExamples) ++outcome.Unrecorded;
  if (learnt == LearnOutcome::Converged) return;
  if (outcome.Unlearnt++ > 0) return;
  UnlearntExample& first = outcome.FirstUnlearnt;
  first.Position = net.ExampleIndex + 1;
  first.Reason = learnt;
  first.Symbols = 0;
  for (int j = 1; j <= size; ++j) first.Symbols += net.Inputs[j] != InactiveValue ? 1 : 0;
  first.Limit = 2 * (net.ExampleIndex + static_cast<int>(RateOffset)) - 1;
  first.Text.Assign(net.ExampleText.View());
}

}  // namespace

void RecordPropagations(const NetworkState& net, CycleTable& cycles, LearnOutcome learnt) {
  if (net.CycleNumber < 1 || net.CycleNumber > MaxCycles) return;
  if (net.ExampleIndex < 0 || net.ExampleIndex >= MaxExamples) return;
  cycles.Cell(net.CycleNumber, net.ExampleIndex) = net.PropagationCount;
  cycles.NotLearnt(net.CycleNumber, net.ExampleIndex) = learnt != LearnOutcome::Converged;
}

LearningRun::LearningRun(ThemeStore& theme, NetworkState& net, CycleTable& cycles, LearningProgress* progress)
    : theme_(theme),
      net_(net),
      cycles_(cycles),
      progress_(progress),
      stop_(progress != nullptr ? &progress->StopRequested : &own_stop_),
      size_(NetworkSize(theme)),
      examples_(CountExamples(theme)),
      threads_(LearningThreadsFor(examples_, size_)) {
  if (progress_ != nullptr) progress_->Examples.store(examples_, std::memory_order_relaxed);
  net.LearningMode = 1;
  net.CycleNumber = 0;
  net.ExamplesTested = 0;
  net.ExamplesRecalled = 0;
  InitWeights(net, size_, size_);
}

bool LearningRun::Over() const {
  return net_.CycleNumber >= MaxCycles || (net_.ExamplesTested != 0 && net_.ExamplesRecalled == net_.ExamplesTested);
}

bool LearningRun::Stopped() {
  outcome_.Interrupted = true;
  outcome_.StopCycle = net_.CycleNumber;
  outcome_.StopExample = net_.ExampleIndex + 1;
  phase_ = Phase::Ended;
  return true;
}

void LearningRun::Retire(LearnOutcome learnt) {
  retired_before_ = retired_;
  retired_ += net_.PropagationCount;
  RecordPropagations(net_, cycles_, learnt);
  Note(outcome_, learnt, net_, size_);
  ++net_.ExampleIndex;
}

bool LearningRun::LearnAtOnce() {
  if (progress_ != nullptr) progress_->Cycle.store(net_.CycleNumber, std::memory_order_relaxed);
  const ExampleEnded ended = [this](LearnOutcome learnt) {
    example_ = net_.ExampleIndex + 1;
    Retire(learnt);
  };
  const ConcurrentEnd end = LearnConcurrently(theme_, net_, size_, threads_, stop_,
                                              progress_ != nullptr ? &progress_->Example : nullptr, times_, ended);
  times_.Restart();
  if (end == ConcurrentEnd::AfterLast) return false;
  example_ = net_.ExampleIndex + 1;
  if (progress_ != nullptr) progress_->Example.store(example_, std::memory_order_relaxed);
  return Stopped();
}

bool LearningRun::Learn(std::int32_t first, std::int32_t pause) {
  const LearnOutcome learnt = LearnExample(net_, size_, stop_, {first, pause});
  if (threads_ > 1) times_.Tick();
  if (learnt == LearnOutcome::Stopped) {
    if (StopAsked(stop_)) Stopped();
    else phase_ = Phase::InExample;
    return false;
  }
  Retire(learnt);
  phase_ = Phase::NextExample;
  return true;
}

bool LearningRun::Advance(RunPiece piece) { return Run(piece, Propagations() + 1); }

bool LearningRun::AdvancePropagations(std::int64_t count) {
  return count <= 0 ? Ended() : Run(RunPiece::Propagation, Propagations() + count);
}

bool LearningRun::Run(RunPiece piece, std::int64_t until) {
  // Propagation pieces pause the example under way once the run has formed `until`
  // propagations; other pieces learn whole examples.
  const bool limited = piece == RunPiece::Propagation;
  const std::int32_t whole = MaxPropagations;
  // The example's propagation to pause after, the run having formed Propagations().
  const auto pause = [&](std::int32_t formed) {
    if (!limited) return whole;
    return static_cast<std::int32_t>(std::min<std::int64_t>(whole, formed + until - Propagations()));
  };
  const auto reached = [&] { return limited && Propagations() >= until; };
  times_.Restart();  // whatever ran between two pieces is no example's time
  while (phase_ != Phase::Ended) {
    switch (phase_) {
      case Phase::StartCycle:
        net_.ExampleIndex = 0;
        theme_.SelectTable(ListsTable);
        ++net_.CycleNumber;
        times_.Restart();  // past the evaluation that ended the cycle before
        outcome_.Unlearnt = 0;
        outcome_.Unrecorded = 0;
        phase_ = Phase::NextExample;
        break;
      case Phase::NextExample: {
        // Whole cycles on several threads, up to where one thread must go on.
        if (piece != RunPiece::Propagation && piece != RunPiece::Example && threads_ > 1 && times_.Pay(false) &&
            !net_.NonFiniteWeights && LearnAtOnce()) {
          return true;
        }
        if (!NextExample(net_, theme_, size_)) {
          // The table's end counts as one more position, as it always has after a cycle.
          ++net_.ExampleIndex;
          theme_.SelectTable(ListsTable);
          RunExamplePass(theme_, net_);
          // The run ends after the evaluation that shows it done, not at the next piece.
          phase_ = Over() ? Phase::Ended : Phase::StartCycle;
          if (piece == RunPiece::Cycle) return Ended();
          break;
        }
        example_ = net_.ExampleIndex + 1;
        if (progress_ != nullptr) {
          progress_->Cycle.store(net_.CycleNumber, std::memory_order_relaxed);
          progress_->Example.store(example_, std::memory_order_relaxed);
        }
        // Before the example or within it, the example stopped is not recorded.
        if (StopAsked(stop_)) return Stopped();
        const bool ended = Learn(1, pause(0));
        if (reached() || (ended && piece == RunPiece::Example)) return Ended();
        break;
      }
      case Phase::InExample: {
        const std::int32_t paused = net_.PropagationCount;
        const bool ended = Learn(paused, pause(paused));
        if (reached() || (ended && piece == RunPiece::Example)) return Ended();
        break;
      }
      case Phase::Ended:
        break;
    }
  }
  return true;
}

void LearningRun::Stop() {
  own_stop_.store(true, std::memory_order_relaxed);
  if (progress_ != nullptr) progress_->StopRequested.store(true, std::memory_order_relaxed);
  Advance(RunPiece::Whole);
}

LearningOutcome RunLearning(ThemeStore& theme, NetworkState& net, CycleTable& cycles,
                            LearningProgress* progress) {
  LearningRun run(theme, net, cycles, progress);
  run.Advance(RunPiece::Whole);
  return run.Outcome();
}

}  // namespace vemo
