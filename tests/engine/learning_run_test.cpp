// The learning run: cycles, the CycleTable, the outcome it reports, its progress and
// its stop on request.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <thread>

#include "engine/concurrent_examples.h"
#include "engine_fixture.h"
#include "generated_theme.h"
#include "support/held_learning.h"

namespace vemo::test {
namespace {

using LearningRun = EngineFixture;

// The reference network as a run starts, learning with the engine's tolerance.
std::unique_ptr<reference::Network> ReferenceAtRunStart(int n, float epsilon) {
  auto ref = std::make_unique<reference::Network>();
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) ref->Weights[i][j] = InitialWeight;
  }
  ref->LearningMode = 1;
  ref->Epsilon = epsilon;
  return ref;
}

void ExpectNothingToReport(const LearningOutcome& outcome) {
  EXPECT_FALSE(outcome.Interrupted);
  EXPECT_EQ(outcome.Unlearnt, 0);
  EXPECT_EQ(outcome.Unrecorded, 0);
}

TEST_F(LearningRun, ListsStartingWithFin_RunTenCyclesAndRecordNothing) {
  WriteTheme({"A"}, {}, {});
  ExpectNothingToReport(RunLearning(theme, net, cycles));
  EXPECT_EQ(net.CycleNumber, 10);
  EXPECT_EQ(net.ExampleIndex, 1);
  EXPECT_EQ(net.ExamplesTested, 0);
  for (int c = 1; c <= MaxCycles; ++c) EXPECT_EQ(cycles.Cell(c, 0), EmptyCell);
}

TEST_F(LearningRun, RecalledAfterOneCycle_FillsRowOneAndKeepsLaterRows) {
  Load({{"A", "B", "C"}, {{"A"}, {"B", "C"}}});
  cycles.Cell(2, 0) = 77;
  ExpectNothingToReport(RunLearning(theme, net, cycles));
  EXPECT_EQ(net.CycleNumber, 1);
  EXPECT_EQ(net.ExamplesTested, 2);
  EXPECT_EQ(net.ExamplesRecalled, 2);
  EXPECT_EQ(net.ExampleIndex, 3);
  EXPECT_EQ(cycles.Cell(1, 0), 137);
  EXPECT_GT(cycles.Cell(1, 1), 1);
  EXPECT_EQ(cycles.Cell(1, 2), EmptyCell);
  EXPECT_EQ(cycles.Cell(2, 0), 77);
}

// Left to choose (no count of threads set), a run on long lists starts on its own thread,
// goes on several once its examples prove long enough, and back should they get short:
// two cycles leave what one thread leaves, bit for bit, wherever it switched.
TEST_F(LearningRun, ThreadsItChoosesItself_LeaveWhatOneThreadLeaves) {
  std::mt19937 random(20261225);
  Load(GeneratedTheme(random, 80, 1200));
  const auto two_cycles = [this](NetworkState& state, CycleTable& table) {
    vemo::LearningRun run(theme, state, table);
    run.Advance(RunPiece::Cycle);
    run.Advance(RunPiece::Cycle);
  };
  two_cycles(net, cycles);
  UseLearningThreads(1);
  auto one = std::make_unique<NetworkState>();
  CycleTable one_cycles;
  ClearCycleTable(one_cycles);
  two_cycles(*one, one_cycles);
  UseLearningThreads(0);
  EXPECT_EQ(cycles.Cells, one_cycles.Cells);
  EXPECT_EQ(net.WeightRows, one->WeightRows);
  EXPECT_EQ(net.ExampleIndex, one->ExampleIndex);
}

TEST_F(LearningRun, TwoRuns_GiveTheSameTableAndWeights) {
  Load({{"A", "B", "C", "D"}, {{"A", "B"}, {"B", "C"}, {"C", "D", "A"}}});
  RunLearning(theme, net, cycles);
  const CycleTable first = cycles;
  const auto weights = net.WeightRows;
  RunLearning(theme, net, cycles);
  EXPECT_EQ(cycles.Cells, first.Cells);
  EXPECT_EQ(net.WeightRows, weights);
}

TEST_F(LearningRun, LastChunkWithoutStar_IsNeitherLearntNorEvaluated) {
  WriteTheme({"A", "B"}, {"A", "*", "B"}, {});
  RunLearning(theme, net, cycles);
  EXPECT_EQ(net.ExamplesTested, 1);
  EXPECT_EQ(cycles.Cell(1, 1), EmptyCell);
}

struct UnlearntCase {
  std::vector<std::string> example;
  LearnOutcome reason;
  int symbols;
  std::string text;
  friend void PrintTo(const UnlearntCase& c, std::ostream* os) {
    *os << "example of " << c.example.size() << " tokens";
    if (!c.example.empty()) *os << " from " << c.example.front() << " to " << c.example.back();
  }
};

class LearningRunUnlearnt : public EngineFixture, public ::testing::WithParamInterface<UnlearntCase> {};

TEST_P(LearningRunUnlearnt, HopelessExample_EndsTheRunAndIsReported) {
  std::vector<std::string> symbols;
  for (int k = 1; k <= 70; ++k) symbols.push_back(std::string("s").append(std::to_string(k)));
  Load({symbols, {{"s1"}, GetParam().example, {"s2"}}});
  const LearningOutcome outcome = RunLearning(theme, net, cycles);
  // Recorded as 1 propagation, as an example already known, but marked unlearnt.
  EXPECT_EQ(cycles.Cell(1, 1), 1);
  EXPECT_GT(cycles.Cell(1, 2), 1);
  EXPECT_FALSE(cycles.NotLearnt(1, 0));
  EXPECT_TRUE(cycles.NotLearnt(1, 1));
  EXPECT_FALSE(cycles.NotLearnt(1, 2));
  EXPECT_FALSE(outcome.Interrupted);
  EXPECT_EQ(outcome.Unlearnt, 1);
  EXPECT_EQ(outcome.FirstUnlearnt.Position, 2);
  EXPECT_EQ(outcome.FirstUnlearnt.Reason, GetParam().reason);
  EXPECT_EQ(outcome.FirstUnlearnt.Symbols, GetParam().symbols);
  EXPECT_EQ(outcome.FirstUnlearnt.Limit, 61);
  EXPECT_EQ(outcome.FirstUnlearnt.Text.View(), GetParam().text);
  EXPECT_EQ(outcome.Unrecorded, 0);
}

std::string Joined(const std::vector<std::string>& tokens) {
  std::string text;
  for (const auto& token : tokens) text += " " + token;
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LearningRunUnlearnt,
    ::testing::Values(UnlearntCase{{}, LearnOutcome::NothingRecognised, 0, ""},
                      UnlearntCase{{"S1", "x"}, LearnOutcome::NothingRecognised, 0, " S1 x"},
                      UnlearntCase{FirstSymbols(62), LearnOutcome::TooManySymbols, 62, Joined(FirstSymbols(62))}));

TEST_F(LearningRun, SeveralUnlearntExamples_ReportTheFirstAndTheCount) {
  Load({{"A"}, {{"A"}, {}, {"x"}}});
  const LearningOutcome outcome = RunLearning(theme, net, cycles);
  EXPECT_EQ(outcome.Unlearnt, 2);
  EXPECT_EQ(outcome.FirstUnlearnt.Position, 2);
  EXPECT_EQ(outcome.FirstUnlearnt.Reason, LearnOutcome::NothingRecognised);
}

TEST_F(LearningRun, MoreThan240Examples_AreAllLearntAndTheFirst240Recorded) {
  std::vector<std::vector<std::string>> examples(245, std::vector<std::string>{"A"});
  Load({{"A", "B"}, examples});
  const LearningOutcome outcome = RunLearning(theme, net, cycles);
  EXPECT_EQ(net.ExamplesTested, 245);
  EXPECT_EQ(net.ExampleIndex, 246);
  for (int e = 0; e < MaxExamples; ++e) ASSERT_GE(cycles.Cell(1, e), 1) << e;
  EXPECT_EQ(outcome.Unlearnt, 0);
  EXPECT_EQ(outcome.Unrecorded, 5);
}

TEST_F(LearningRun, Progress_CountsTheExamplesAndEndsOnTheLastOne) {
  WriteTheme({"A", "B"}, {"A", "*", "B", "*", "A", "B", "*", "B"}, {});
  LearningProgress progress;
  RunLearning(theme, net, cycles, &progress);
  EXPECT_EQ(progress.Examples, 3);  // the chunk not closed by "*" is no example
  EXPECT_EQ(progress.Cycle, net.CycleNumber);
  EXPECT_EQ(progress.Example, 3);
}

TEST_F(LearningRun, StopRequestedBeforeTheRun_LearnsNothing) {
  Load({{"A", "B"}, {{"A"}, {"B"}}});
  cycles.Cell(1, 0) = 77;
  LearningProgress progress;
  progress.StopRequested = true;
  const LearningOutcome outcome = RunLearning(theme, net, cycles, &progress);
  EXPECT_TRUE(outcome.Interrupted);
  EXPECT_EQ(outcome.StopCycle, 1);
  EXPECT_EQ(outcome.StopExample, 1);
  EXPECT_EQ(net.CycleNumber, 1);
  EXPECT_EQ(net.ExampleIndex, 0);
  EXPECT_EQ(cycles.Cell(1, 0), 77);  // the cell of an example not learnt keeps its value
  for (int j = 1; j <= 3; ++j) {
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(net.Weight(i, j), InitialWeight);
  }
}

// A stop from another thread: what the run keeps is exactly what the examples before
// the stop taught, as the reference engine learns them, and nothing of the example it
// stopped at. The run is held at its 30th example while the other thread asks for the
// stop; the examples after it undo one another, so that a run that went on past the
// stop would leave other weights. Eight symbols keep the reference engine's replay of
// the examples before the stop short.
TEST_F(LearningRun, StopFromAnotherThread_KeepsWhatWasLearntBeforeIt) {
  std::vector<std::string> symbols = FirstSymbols(8);
  std::vector<std::vector<std::string>> examples;
  for (int e = 0; e < 30; ++e) examples.push_back({symbols[e % 8], symbols[(e * 3 + 1) % 8]});
  const std::vector<std::vector<std::string>> undoing{{"s1"}, {"s2"}, {"s1", "s2"}};
  for (int e = 0; e < 60; ++e) examples.push_back(undoing[e % 3]);
  Load({symbols, examples});
  net.Epsilon = DividedEpsilon;
  LearningProgress progress;
  LearningOutcome outcome;
  {
    test::HeldLearning held(30);
    std::thread stopper([&progress, &held] {
      if (held.WaitHeld()) progress.StopRequested = true;
      held.Release();
    });
    outcome = RunLearning(theme, net, cycles, &progress);
    stopper.join();
  }
  ASSERT_TRUE(outcome.Interrupted);
  ASSERT_EQ(outcome.StopCycle, 1);
  const int stop = outcome.StopExample;
  EXPECT_EQ(stop, 30);
  EXPECT_EQ(progress.Example, stop);
  EXPECT_EQ(net.ExampleIndex + 1, stop);

  const int n = reference_theme.Size();
  const auto ref = ReferenceAtRunStart(n, net.Epsilon);
  for (int e = 0; e + 1 < stop; ++e) {
    ref->ExampleIndex = e;
    reference::Encode(*ref, reference_theme, reference_theme.Examples[static_cast<std::size_t>(e)]);
    reference::LearnExample(*ref, n);
    if (e < MaxExamples) {  // a late stop lands past the table's columns
      ASSERT_EQ(cycles.Cell(1, e), ref->PropagationCount) << e;
    }
  }
  for (int e = stop - 1; e < MaxExamples; ++e) ASSERT_EQ(cycles.Cell(1, e), EmptyCell) << e;
  // Stopped before the example, the weights are those of the examples before it.
  bool within = false;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) within = within || net.Weight(i, j) != ref->Weights[i][j];
  }
  if (within) {
    ref->ExampleIndex = stop - 1;
    reference::Encode(*ref, reference_theme, reference_theme.Examples[static_cast<std::size_t>(stop - 1)]);
    reference::LearnPropagations(*ref, n, net.PropagationCount);
  }
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) ASSERT_EQ(net.Weight(i, j), ref->Weights[i][j]) << i << " " << j;
  }
}

// A stop between two examples that each converge at their first propagation (a
// tolerance wider than any error): the example itself never looks at the stop, so the
// run must, before the next one. The stop is asked while the run is held at its second
// example: that one is learnt and recorded, and the run stops before the third.
TEST_F(LearningRun, StopBetweenExamplesConvergingAtOnce_RecordsNoFurtherExample) {
  const std::vector<std::string> symbols = FirstSymbols(2);
  std::vector<std::vector<std::string>> examples;
  for (int e = 0; e < 6000; ++e) examples.push_back({symbols[e % 2]});
  Load({symbols, examples});
  net.Epsilon = 4.0f;
  LearningProgress progress;
  LearningOutcome outcome;
  {
    test::HeldLearning held(2);
    std::thread stopper([&progress, &held] {
      if (held.WaitHeld()) progress.StopRequested = true;
      held.Release();
    });
    outcome = RunLearning(theme, net, cycles, &progress);
    stopper.join();
  }
  ASSERT_TRUE(outcome.Interrupted);
  EXPECT_EQ(outcome.StopCycle, 1);
  EXPECT_EQ(outcome.StopExample, 3);
  EXPECT_EQ(net.ExampleIndex + 1, outcome.StopExample);
  for (int e = 0; e < MaxExamples; ++e) ASSERT_EQ(cycles.Cell(1, e), e < 2 ? 1 : EmptyCell) << e;
  for (int c = 2; c <= MaxCycles; ++c) ASSERT_EQ(cycles.Cell(c, 0), EmptyCell) << c;
}

// A stop within an example that would run to the propagation bound (a tolerance finer
// than a float's step): the example ends at once and is not recorded, and the weights
// are what its propagations before the stop made of them. The stop is asked after a
// number of propagations rather than after a time, which a fast build or a loaded
// machine would turn into the example's end.
TEST_F(LearningRun, StopWithinAnExample_LeavesItUnrecordedAndItsWeightsAsTheStopFoundThem) {
  const std::vector<std::string> symbols = FirstSymbols(60);
  Load({symbols, {std::vector<std::string>(symbols.begin(), symbols.begin() + 59), {symbols[0]}}});
  net.Epsilon = 1e-9f;
  cycles.Cell(1, 0) = 77;
  LearningProgress progress;
  vemo::LearningRun run(theme, net, cycles, &progress);
  for (int k = 0; k < 40; ++k) ASSERT_FALSE(run.Advance(RunPiece::Propagation));
  progress.StopRequested = true;
  ASSERT_TRUE(run.Advance(RunPiece::Whole));
  const LearningOutcome outcome = run.Outcome();
  ASSERT_TRUE(outcome.Interrupted);
  EXPECT_EQ(outcome.StopCycle, 1);
  EXPECT_EQ(outcome.StopExample, 1);
  EXPECT_EQ(outcome.Unlearnt, 0);
  EXPECT_EQ(cycles.Cell(1, 0), 77);
  const int propagations = net.PropagationCount;
  ASSERT_GT(propagations, 1);
  ASSERT_LT(propagations, MaxPropagations);

  const int n = reference_theme.Size();
  const auto ref = ReferenceAtRunStart(n, net.Epsilon);
  reference::Encode(*ref, reference_theme, reference_theme.Examples[0]);
  reference::LearnPropagations(*ref, n, propagations);
  for (int i = 1; i <= n; ++i) {
    ASSERT_EQ(net.Activations[i], ref->Activations[i]) << i;
    for (int j = 1; j <= n; ++j) ASSERT_EQ(net.Weight(i, j), ref->Weights[i][j]) << i << " " << j;
  }
}

}  // namespace
}  // namespace vemo::test
