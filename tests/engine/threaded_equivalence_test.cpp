// The learning run on several threads against the plain reference loops on one: the
// same cycle table, weights, counters and first unlearnt example, bit for bit, for every
// build and every thread count, and a stop that leaves what one thread stopped in one
// example leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <tuple>

#include "engine/concurrent_examples.h"
#include "engine_fixture.h"
#include "generated_theme.h"
#include "kernels.h"

namespace vemo::test {
namespace {

class ThreadedEquivalence : public EngineFixture,
                            public ::testing::WithParamInterface<std::tuple<const char*, int>> {
 protected:
  void SetUp() override {
    SelectKernel(std::get<0>(GetParam()));
    UseLearningThreads(std::get<1>(GetParam()));
  }
  void TearDown() override {
    RestoreFastestKernel();
    UseLearningThreads(0);
  }

  std::unique_ptr<reference::Network> Reference(float epsilon) const {
    auto ref = std::make_unique<reference::Network>();
    ref->Epsilon = epsilon;
    ref->LearningMode = 1;
    const int n = reference_theme.Size();
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) ref->Weights[i][j] = InitialWeight;
    }
    return ref;
  }

  void ExpectWeightsOf(const reference::Network& ref) const {
    const int n = reference_theme.Size();
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) ASSERT_EQ(net.Weight(i, j), ref.Weights[i][j]) << i << "," << j;
    }
  }
};

// Generated lists with empty examples, unknown tokens and examples too long for their
// place, many of them short and disjoint from their neighbours, over the thread counts.
TEST_P(ThreadedEquivalence, GeneratedThemes_LearnAsTheReferenceOnOneThread) {
  std::mt19937 random(20240612);
  std::uniform_int_distribution<int> symbols(6, 70);
  std::uniform_int_distribution<int> examples(1, 60);
  for (int round = 0; round < 8; ++round) {
    Load(GeneratedTheme(random, symbols(random), examples(random)));
    SCOPED_TRACE("round " + std::to_string(round));
    const float epsilon = round % 2 == 0 ? StartEpsilon : DividedEpsilon;
    net.Epsilon = epsilon;
    ClearCycleTable(cycles);
    const LearningOutcome outcome = RunLearning(theme, net, cycles);

    auto ref = Reference(epsilon);
    reference::Cycles ref_cycles;
    for (auto& row : ref_cycles) row.fill(EmptyCell);
    reference::RunLearning(*ref, reference_theme, ref_cycles);
    ASSERT_EQ(cycles.Cells, ref_cycles);
    ASSERT_EQ(net.CycleNumber, ref->CycleNumber);
    EXPECT_EQ(net.ExampleIndex, ref->ExampleIndex);
    EXPECT_EQ(net.ExamplesRecalled, ref->ExamplesRecalled);
    EXPECT_EQ(net.PropagationCount, ref->PropagationCount);
    ExpectWeightsOf(*ref);
    // The first unlearnt example of the last cycle, as one thread notes it.
    auto one = std::make_unique<NetworkState>();
    one->Epsilon = epsilon;
    CycleTable one_cycles;
    UseLearningThreads(1);
    const LearningOutcome sequential = RunLearning(theme, *one, one_cycles);
    EXPECT_EQ(outcome.Unlearnt, sequential.Unlearnt);
    EXPECT_EQ(outcome.FirstUnlearnt.Position, sequential.FirstUnlearnt.Position);
    EXPECT_EQ(outcome.FirstUnlearnt.Reason, sequential.FirstUnlearnt.Reason);
    EXPECT_EQ(outcome.FirstUnlearnt.Text.View(), sequential.FirstUnlearnt.Text.View());
    EXPECT_EQ(outcome.Unrecorded, sequential.Unrecorded);
    UseLearningThreads(std::get<1>(GetParam()));
  }
}

// A stop from another thread while examples run ahead of the one it lands in: four
// disjoint pairs in turn, so that four examples are learnt at once, each to the
// propagation bound (a tolerance finer than a float's step), so that the stop lands
// within them. The run keeps what the examples before the stop taught and the
// propagations of the one stopped, as one thread would, and nothing learnt ahead.
TEST_P(ThreadedEquivalence, StopFromAnotherThread_LeavesWhatOneThreadStoppedInOneExampleLeaves) {
  std::vector<std::string> symbols;
  for (int k = 1; k <= 8; ++k) symbols.push_back("s" + std::to_string(k));
  std::vector<std::vector<std::string>> examples;
  for (int e = 0; e < 40; ++e) examples.push_back({symbols[2 * (e % 4)], symbols[2 * (e % 4) + 1]});
  Load({symbols, examples});
  net.Epsilon = 1e-9f;
  LearningProgress progress;
  std::thread stopper([&progress] {
    while (progress.Example.load() < 4) std::this_thread::yield();
    progress.StopRequested = true;
  });
  const LearningOutcome outcome = RunLearning(theme, net, cycles, &progress);
  stopper.join();
  ASSERT_TRUE(outcome.Interrupted);
  ASSERT_EQ(outcome.StopCycle, 1);
  const int stop = outcome.StopExample;
  EXPECT_EQ(progress.Example, stop);
  EXPECT_EQ(net.ExampleIndex + 1, stop);

  const int n = reference_theme.Size();
  auto ref = Reference(net.Epsilon);
  for (int e = 0; e + 1 < stop; ++e) {
    ref->ExampleIndex = e;
    reference::Encode(*ref, reference_theme, reference_theme.Examples[static_cast<std::size_t>(e)]);
    reference::LearnExample(*ref, n);
    if (e < MaxExamples) {
      ASSERT_EQ(cycles.Cell(1, e), ref->PropagationCount) << e;
    }
  }
  for (int e = stop - 1; e < MaxExamples; ++e) ASSERT_EQ(cycles.Cell(1, e), EmptyCell) << e;
  // Stopped within the example, its propagations before the stop are in the weights.
  bool within = false;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) within = within || net.Weight(i, j) != ref->Weights[i][j];
  }
  if (within) {
    ref->ExampleIndex = stop - 1;
    reference::Encode(*ref, reference_theme, reference_theme.Examples[static_cast<std::size_t>(stop - 1)]);
    reference::LearnPropagations(*ref, n, net.PropagationCount);
    for (int i = 1; i <= n; ++i) ASSERT_EQ(net.Activations[i], ref->Activations[i]) << i;
  }
  ExpectWeightsOf(*ref);
}

std::string Name(const ::testing::TestParamInfo<std::tuple<const char*, int>>& info) {
  return std::string(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param)) + "threads";
}

INSTANTIATE_TEST_SUITE_P(KernelsAndThreads, ThreadedEquivalence,
                         ::testing::Combine(::testing::ValuesIn(KernelNames), ::testing::Range(1, 9)), Name);

}  // namespace
}  // namespace vemo::test
