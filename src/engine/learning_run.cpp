// The learning run: up to ten cycles over the lists, each example learnt and its
// propagations recorded, each cycle followed by an evaluation. Allocates nothing.
#include "engine/learning_run.h"

#include <string_view>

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

void RecordPropagations(const NetworkState& net, CycleTable& cycles) {
  if (net.CycleNumber < 1 || net.CycleNumber > MaxCycles) return;
  if (net.ExampleIndex < 0 || net.ExampleIndex >= MaxExamples) return;
  cycles.Cell(net.CycleNumber, net.ExampleIndex) = net.PropagationCount;
}

LearningOutcome RunLearning(ThemeStore& theme, NetworkState& net, CycleTable& cycles,
                            LearningProgress* progress) {
  const int size = NetworkSize(theme);
  if (progress != nullptr) progress->Examples.store(CountExamples(theme), std::memory_order_relaxed);

  net.LearningMode = 1;
  net.CycleNumber = 0;
  net.ExamplesTested = 0;
  net.ExamplesRecalled = 0;
  InitWeights(net, size, size);

  LearningOutcome outcome;
  const std::atomic<bool>* const stop = progress != nullptr ? &progress->StopRequested : nullptr;
  const auto stopped_at = [&outcome, &net] {
    outcome.Interrupted = true;
    outcome.StopCycle = net.CycleNumber;
    outcome.StopExample = net.ExampleIndex + 1;
    return outcome;
  };
  const auto all_recalled = [&net] {
    return net.ExamplesTested != 0 && net.ExamplesRecalled == net.ExamplesTested;
  };
  while (net.CycleNumber < MaxCycles && !all_recalled()) {
    net.ExampleIndex = 0;
    theme.SelectTable(ListsTable);
    ++net.CycleNumber;
    outcome.Unlearnt = 0;
    outcome.Unrecorded = 0;
    while (NextExample(net, theme, size)) {
      if (progress != nullptr) {
        progress->Cycle.store(net.CycleNumber, std::memory_order_relaxed);
        progress->Example.store(net.ExampleIndex + 1, std::memory_order_relaxed);
      }
      // Before the example or within it, the example stopped is not recorded.
      if (StopAsked(stop)) return stopped_at();
      const LearnOutcome learnt = LearnExample(net, size, stop);
      if (learnt == LearnOutcome::Stopped) return stopped_at();
      RecordPropagations(net, cycles);
      Note(outcome, learnt, net, size);
      ++net.ExampleIndex;
    }
    // The table's end counts as one more position, as it always has after a cycle.
    ++net.ExampleIndex;
    theme.SelectTable(ListsTable);
    RunExamplePass(theme, net);
  }
  return outcome;
}

}  // namespace vemo
