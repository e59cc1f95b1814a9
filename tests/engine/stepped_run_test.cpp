// The learning run cut into pieces (propagations, examples, cycles, in any mix) against
// the run in one piece and the reference loops: the same weights, cycle table, counters
// and outcome, bit for bit, and a stop between two pieces ends it as a stop does.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "engine_fixture.h"
#include "generated_theme.h"
#include "kernels.h"
#include "theme/load_theme.h"

namespace vemo::test {
namespace {

// What a run leaves, to compare bit for bit.
struct RunResult {
  std::unique_ptr<NetworkState> net = std::make_unique<NetworkState>();
  CycleTable cycles;
  LearningOutcome outcome;
};

void ExpectSameResult(const RunResult& got, const RunResult& want, int n) {
  EXPECT_EQ(got.cycles.Cells, want.cycles.Cells);
  EXPECT_EQ(std::memcmp(got.net->WeightRows.data(), want.net->WeightRows.data(), sizeof want.net->WeightRows), 0);
  EXPECT_EQ(std::memcmp(got.net->Activations.data(), want.net->Activations.data(), sizeof(float) * (n + 1)), 0);
  EXPECT_EQ(got.net->Outputs, want.net->Outputs);
  EXPECT_EQ(got.net->CycleNumber, want.net->CycleNumber);
  EXPECT_EQ(got.net->ExampleIndex, want.net->ExampleIndex);
  EXPECT_EQ(got.net->ExamplesTested, want.net->ExamplesTested);
  EXPECT_EQ(got.net->ExamplesRecalled, want.net->ExamplesRecalled);
  EXPECT_EQ(got.net->PropagationCount, want.net->PropagationCount);
  EXPECT_EQ(got.outcome.Interrupted, want.outcome.Interrupted);
  EXPECT_EQ(got.outcome.StopCycle, want.outcome.StopCycle);
  EXPECT_EQ(got.outcome.StopExample, want.outcome.StopExample);
  EXPECT_EQ(got.outcome.Unlearnt, want.outcome.Unlearnt);
  EXPECT_EQ(got.outcome.FirstUnlearnt.Position, want.outcome.FirstUnlearnt.Position);
  EXPECT_EQ(got.outcome.FirstUnlearnt.Reason, want.outcome.FirstUnlearnt.Reason);
  EXPECT_EQ(got.outcome.FirstUnlearnt.Text.View(), want.outcome.FirstUnlearnt.Text.View());
  EXPECT_EQ(got.outcome.Unrecorded, want.outcome.Unrecorded);
}

// Each way of cutting the run: a piece size, or a random mix of them.
enum class Cutting { Propagations, Examples, Cycles, Mixed };
constexpr Cutting Cuttings[] = {Cutting::Propagations, Cutting::Examples, Cutting::Cycles, Cutting::Mixed};

class SteppedRun : public EngineFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override { SelectKernel(GetParam()); }
  void TearDown() override { RestoreFastestKernel(); }

  RunResult Fresh(float epsilon) {
    RunResult result;
    result.net->Epsilon = epsilon;
    ClearCycleTable(result.cycles);
    return result;
  }
  RunResult WholeRun(float epsilon) {
    RunResult result = Fresh(epsilon);
    result.outcome = RunLearning(theme, *result.net, result.cycles);
    return result;
  }
  // The run in pieces; with `stop_after`, stopped after that many pieces.
  RunResult CutRun(float epsilon, Cutting cutting, std::mt19937& random, long stop_after = -1) {
    RunResult result = Fresh(epsilon);
    LearningRun run(theme, *result.net, result.cycles);
    std::uniform_int_distribution<int> pick(0, 9);
    long pieces = 0;
    while (!run.Ended()) {
      if (pieces++ == stop_after) {
        run.Stop();
        break;
      }
      switch (cutting) {
        case Cutting::Propagations: run.Advance(RunPiece::Propagation); break;
        case Cutting::Examples: run.Advance(RunPiece::Example); break;
        case Cutting::Cycles: run.Advance(RunPiece::Cycle); break;
        case Cutting::Mixed: {
          const int p = pick(random);
          run.Advance(p < 6 ? RunPiece::Propagation : p < 8 ? RunPiece::Example : RunPiece::Cycle);
          break;
        }
      }
    }
    EXPECT_TRUE(run.Ended());
    result.outcome = run.Outcome();
    return result;
  }
  void ExpectEveryCuttingAsTheWholeRun(float epsilon, std::mt19937& random) {
    const RunResult whole = WholeRun(epsilon);
    for (const Cutting cutting : Cuttings) {
      SCOPED_TRACE("cutting " + std::to_string(static_cast<int>(cutting)));
      ExpectSameResult(CutRun(epsilon, cutting, random), whole, NetworkSize(theme));
    }
  }
};

TEST_P(SteppedRun, GeneratedThemes_EveryCuttingLearnsAsTheWholeRunAndTheReference) {
  std::mt19937 random(20240612);
  std::uniform_int_distribution<int> symbols(1, 30);
  std::uniform_int_distribution<int> examples(1, 12);
  for (int round = 0; round < 16; ++round) {
    Load(GeneratedTheme(random, symbols(random), examples(random)));
    SCOPED_TRACE("round " + std::to_string(round));
    ExpectEveryCuttingAsTheWholeRun(round % 2 ? DividedEpsilon : StartEpsilon, random);
    // And the whole run as the plain loops learn it.
    const RunResult whole = WholeRun(StartEpsilon);
    reference::Cycles ref_cycles;
    for (auto& row : ref_cycles) row.fill(EmptyCell);
    auto ref = std::make_unique<reference::Network>();
    reference::RunLearning(*ref, reference_theme, ref_cycles);
    for (int c = 1; c <= MaxCycles; ++c) {
      for (int e = 0; e < MaxExamples; ++e) ASSERT_EQ(whole.cycles.Cell(c, e), ref_cycles[c - 1][e]);
    }
  }
}

TEST_P(SteppedRun, UnlearnableExample_IsReportedByEveryCuttingAsByTheWholeRun) {
  const std::vector<std::string> symbols = FirstSymbols(70);
  // The second example holds more symbols than its place allows; the third none.
  std::vector<std::string> too_many(symbols.begin(), symbols.begin() + 62);
  Load({symbols, {{"s1", "s3"}, too_many, {"inconnu"}, {"s2", "s4", "s5"}}});
  std::mt19937 random(5);
  const RunResult whole = WholeRun(StartEpsilon);
  ASSERT_EQ(whole.outcome.Unlearnt, 2);
  ASSERT_EQ(whole.outcome.FirstUnlearnt.Reason, LearnOutcome::TooManySymbols);
  ExpectEveryCuttingAsTheWholeRun(StartEpsilon, random);
}

TEST_P(SteppedRun, SampleTheme_EveryCuttingLearnsAsTheWholeRun) {
  const ThemeLoad load = LoadTheme(theme, std::string(VEMO_SOURCE_DIR) + "/themes/PIECES");
  ASSERT_TRUE(load.Loaded) << load.Reason;
  std::mt19937 random(8);
  ExpectEveryCuttingAsTheWholeRun(StartEpsilon, random);
  ExpectEveryCuttingAsTheWholeRun(DividedEpsilon, random);
}

// Stopped half-way, a run cut one way or another stops at the same propagation and
// leaves what the examples before it and that propagation taught.
TEST_P(SteppedRun, StoppedHalfWay_LeavesWhatTheRunLearntUpToTheStop) {
  std::mt19937 random(13);
  Load(GeneratedTheme(random, 12, 6));
  const RunResult whole = WholeRun(StartEpsilon);
  long propagations = 0;
  for (int c = 1; c <= MaxCycles; ++c) {
    for (int e = 0; e < MaxExamples; ++e) propagations += std::max(0, whole.cycles.Cell(c, e));
  }
  ASSERT_GT(propagations, 4);
  const long half = propagations / 2;
  const RunResult stopped = CutRun(StartEpsilon, Cutting::Propagations, random, half);
  ASSERT_TRUE(stopped.outcome.Interrupted);
  const int cycle = stopped.outcome.StopCycle;
  const int example = stopped.outcome.StopExample;
  // Every example before the stop as the whole run recorded it, the stopped one not at all.
  for (int c = 1; c <= MaxCycles; ++c) {
    for (int e = 0; e < MaxExamples; ++e) {
      const bool before = c < cycle || (c == cycle && e < example - 1);
      EXPECT_EQ(stopped.cycles.Cell(c, e), before ? whole.cycles.Cell(c, e) : EmptyCell) << c << "," << e;
    }
  }
  // The same stop reached through whole cycles and then propagations: each propagation
  // is one piece, and a cycle's evaluation comes with the piece after its last one.
  RunResult again = Fresh(StartEpsilon);
  LearningRun run(theme, *again.net, again.cycles);
  long left = half;
  for (int c = 1; c < cycle; ++c) {
    run.Advance(RunPiece::Cycle);
    for (int e = 0; e < MaxExamples; ++e) left -= std::max(0, whole.cycles.Cell(c, e));
  }
  for (; left > 0; --left) run.Advance(RunPiece::Propagation);
  run.Stop();
  again.outcome = run.Outcome();
  ExpectSameResult(again, stopped, NetworkSize(theme));
}

std::string KernelName(const ::testing::TestParamInfo<const char*>& info) { return info.param; }
INSTANTIATE_TEST_SUITE_P(Kernels, SteppedRun, ::testing::ValuesIn(KernelNames), KernelName);

}  // namespace
}  // namespace vemo::test
