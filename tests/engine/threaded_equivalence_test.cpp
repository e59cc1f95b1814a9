// The learning run on several threads against the plain reference loops on one: the
// same cycle table, weights, counters and first unlearnt example, bit for bit, for every
// build and every thread count, and a stop that leaves what one thread stopped in one
// example leaves.
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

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

  void ExpectWeightsOf(const reference::Network& ref) const { ExpectWeightsOf(net, ref); }
  void ExpectWeightsOf(const NetworkState& learnt, const reference::Network& ref) const {
    const int n = reference_theme.Size();
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) ASSERT_EQ(learnt.Weight(i, j), ref.Weights[i][j]) << i << "," << j;
    }
  }


  // Learns the theme loaded, and expects of it what the reference leaves on one thread.
  void ExpectLearntAsTheReference(float epsilon) {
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
    UseLearningThreads(std::get<1>(GetParam()));
    EXPECT_EQ(outcome.Unlearnt, sequential.Unlearnt);
    EXPECT_EQ(outcome.FirstUnlearnt.Position, sequential.FirstUnlearnt.Position);
    EXPECT_EQ(outcome.FirstUnlearnt.Reason, sequential.FirstUnlearnt.Reason);
    EXPECT_EQ(outcome.FirstUnlearnt.Text.View(), sequential.FirstUnlearnt.Text.View());
    EXPECT_EQ(outcome.Unrecorded, sequential.Unrecorded);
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
    ExpectLearntAsTheReference(round % 2 == 0 ? StartEpsilon : DividedEpsilon);
  }
}

// Examples of as many symbols as an example started behind others may save the rows of,
// and of one more, which starts only at the head: four groups in turn, each disjoint from
// the three before it, so that every one could start behind them.
TEST_P(ThreadedEquivalence, LongestExamplesStartedBehindOthers_LearnAsTheReference) {
  constexpr int Group = 17;
  const std::vector<std::string> s = FirstSymbols(4 * Group);
  std::vector<std::vector<std::string>> examples;
  for (int e = 0; e < 48; ++e) {
    const auto first = s.begin() + (e % 4) * Group;
    examples.emplace_back(first, first + (e / 4 % 2 == 0 ? Group - 1 : Group));
  }
  Load({s, examples});
  ExpectLearntAsTheReference(StartEpsilon);
}

// The learning that leaves an infinite weight in the first example's rows, as a weight
// grown past a float's range would, and asks for a stop; on several threads, only once
// the example after it, disjoint from it, has been learnt on another.
struct OverflowingLearning {
  static inline const RowsKernel* build = nullptr;
  static inline std::atomic<bool>* stop = nullptr;
  static inline bool wait = false;
  static inline std::atomic<bool> successor{false};
  static RowsOutcome Learn(const ActiveRows& example, float* sums) {
    if (example.count != 3) {
      const RowsOutcome outcome = build->learn(example, sums);
      successor = true;
      return outcome;
    }
    while (wait && !successor.load()) std::this_thread::yield();
    const RowsOutcome outcome = build->learn(example, sums);
    // The weight, and the last sum of its neuron, which sums it.
    example.rows[0][1] = std::numeric_limits<float>::infinity();
    sums[1] = std::numeric_limits<float>::infinity();
    stop->store(true);
    return outcome;
  }
};

// The example learnt past one that leaves a non-finite weight is given back the rows it
// found: the plain loops that take over, stopped at once, leave them as one thread does.
TEST_P(ThreadedEquivalence, NonFiniteWeightWhileTheNextExampleRuns_LeavesWhatOneThreadLeaves) {
  const std::vector<std::string> s = FirstSymbols(6);
  Load({s, {{s[0], s[1], s[2]}, {s[3], s[4]}, {s[4], s[5]}}});
  const RowsKernel& build = CurrentRowsKernel();
  const RowsKernel overflowing{"overflowing", OverflowingLearning::Learn};
  OverflowingLearning::build = &build;
  UseRowsKernel(overflowing);
  const auto learn = [&](int threads, NetworkState& learnt, CycleTable& table) {
    LearningProgress progress;
    UseLearningThreads(threads);
    OverflowingLearning::stop = &progress.StopRequested;
    OverflowingLearning::wait = threads > 1;
    OverflowingLearning::successor = false;
    learnt.Epsilon = StartEpsilon;
    ClearCycleTable(table);
    return RunLearning(theme, learnt, table, &progress);
  };
  auto one = std::make_unique<NetworkState>();
  CycleTable one_cycles;
  const LearningOutcome alone = learn(1, *one, one_cycles);
  const LearningOutcome outcome = learn(std::get<1>(GetParam()), net, cycles);
  UseRowsKernel(build);
  ASSERT_TRUE(one->NonFiniteWeights);
  ASSERT_TRUE(alone.Interrupted);
  EXPECT_EQ(outcome.StopExample, alone.StopExample);
  EXPECT_EQ(cycles.Cells, one_cycles.Cells);
  for (int i = 1; i <= 6; ++i) {
    for (int j = 1; j <= 6; ++j) {
      ASSERT_EQ(std::bit_cast<std::uint32_t>(net.Weight(i, j)), std::bit_cast<std::uint32_t>(one->Weight(i, j)))
          << i << "," << j;
    }
  }
}

// Lists for a stop from another thread while examples run ahead of the one it lands in.
// Every example is learnt to the propagation bound (a tolerance finer than a float's
// step), so that the stop lands within one.
struct StopCase {
  const char* name;
  std::vector<std::vector<std::string>> examples;
  // The stop is asked as the example started this many-th starts, or, with 0, as the
  // chained case needs it (see HeldLearning).
  int under_way;
};

constexpr int LongExample = 30;

std::vector<StopCase> StopCases() {
  const std::vector<std::string> s = FirstSymbols(8);
  // Four disjoint pairs in turn: four examples learnt at once.
  StopCase pairs{"four disjoint pairs", {}, 4};
  for (int e = 0; e < 40; ++e) pairs.examples.push_back({s[2 * (e % 4)], s[2 * (e % 4) + 1]});
  // A long first example, and behind it two pairs that share a symbol: the second starts
  // once the first has been learnt, both ahead of the long one, which the stop lands in.
  // Their rollback must give the shared row back as the long one's stop found it.
  StopCase chained{"two examples ahead sharing a row", {FirstSymbols(LongExample), {"a", "b"}, {"a", "c"}}, 0};
  return {pairs, chained};
}

// The learning that asks for the stop itself, so that it lands within the first cycle
// and where it must, however the threads are scheduled: as the example started
// `under_way`-th starts, or, in the chained case, the long example waiting for the stop,
// which the second pair asks as it starts.
struct HeldLearning {
  static inline const RowsKernel* build = nullptr;
  static inline std::atomic<bool>* stop = nullptr;
  static inline int under_way = 0;
  static inline std::atomic<int> started{0};
  static inline std::atomic<int> pairs{0};
  static RowsOutcome Learn(const ActiveRows& example, float* sums) {
    if (under_way > 0) {
      if (++started == under_way) stop->store(true);
    } else if (example.count == LongExample) {
      while (!stop->load()) std::this_thread::yield();
    } else if (++pairs == 2) {
      stop->store(true);
    }
    return build->learn(example, sums);
  }
};

// The run keeps what the examples before the stop taught and the propagations of the one
// stopped, as one thread would, and nothing learnt ahead.
TEST_P(ThreadedEquivalence, StopFromAnotherThread_LeavesWhatOneThreadStoppedInOneExampleLeaves) {
  for (const StopCase& stop_case : StopCases()) {
    SCOPED_TRACE(stop_case.name);
    std::set<std::string> names;
    for (const auto& example : stop_case.examples) names.insert(example.begin(), example.end());
    Load({{names.begin(), names.end()}, stop_case.examples});
    auto learnt = std::make_unique<NetworkState>();
    learnt->Epsilon = 1e-9f;
    CycleTable table;
    ClearCycleTable(table);
    LearningProgress progress;
    // One thread would wait for itself in the chained case: there is nothing ahead to
    // roll back anyway.
    if (stop_case.under_way == 0 && std::get<1>(GetParam()) == 1) continue;
    const RowsKernel& build = CurrentRowsKernel();
    const RowsKernel held{"held", HeldLearning::Learn};
    HeldLearning::build = &build;
    HeldLearning::stop = &progress.StopRequested;
    HeldLearning::under_way = stop_case.under_way;
    HeldLearning::started = 0;
    HeldLearning::pairs = 0;
    UseRowsKernel(held);
    const LearningOutcome outcome = RunLearning(theme, *learnt, table, &progress);
    UseRowsKernel(build);
    ASSERT_TRUE(outcome.Interrupted);
    ASSERT_EQ(outcome.StopCycle, 1);
    const int stop = outcome.StopExample;
    EXPECT_EQ(progress.Example, stop);
    EXPECT_EQ(learnt->ExampleIndex + 1, stop);

    const int n = reference_theme.Size();
    auto ref = Reference(learnt->Epsilon);
    for (int e = 0; e + 1 < stop; ++e) {
      ref->ExampleIndex = e;
      reference::Encode(*ref, reference_theme, reference_theme.Examples[static_cast<std::size_t>(e)]);
      reference::LearnExample(*ref, n);
      if (e < MaxExamples) {
        ASSERT_EQ(table.Cell(1, e), ref->PropagationCount) << e;
      }
    }
    for (int e = stop - 1; e < MaxExamples; ++e) ASSERT_EQ(table.Cell(1, e), EmptyCell) << e;
    // Stopped within the example, its propagations before the stop are in the weights.
    bool within = false;
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) within = within || learnt->Weight(i, j) != ref->Weights[i][j];
    }
    if (within) {
      ref->ExampleIndex = stop - 1;
      reference::Encode(*ref, reference_theme, reference_theme.Examples[static_cast<std::size_t>(stop - 1)]);
      reference::LearnPropagations(*ref, n, learnt->PropagationCount);
      for (int i = 1; i <= n; ++i) ASSERT_EQ(learnt->Activations[i], ref->Activations[i]) << i;
    }
    ExpectWeightsOf(*learnt, *ref);
  }
}

// Starts threads as a process limit allows them: no more than `most` alive at a time.
struct LimitedStarter {
  static inline int most = 0;
  static inline std::atomic<int> alive{0};
  static inline int refused = 0;  // under the run's lock
  static std::thread Start(std::function<void()> work) {
    if (alive.load() >= most) {
      ++refused;
      throw std::system_error(EAGAIN, std::generic_category(), "pthread_create");
    }
    ++alive;
    return std::thread([work = std::move(work)] {
      work();
      --alive;
    });
  }
};

class RefusedThreads : public EngineFixture {
 protected:
  void TearDown() override {
    UseThreadStarter(nullptr);
    UseLearningThreads(0);
  }
};

// A run asking for eight threads where the system gives fewer, or none, learns on those
// it has and leaves what one thread leaves, bit for bit.
TEST_F(RefusedThreads, RunLearnsOnTheThreadsGiven_AsOneThreadWould) {
  std::mt19937 random(20240613);
  Load(GeneratedTheme(random, 70, 60));
  UseLearningThreads(1);
  auto one = std::make_unique<NetworkState>();
  one->Epsilon = StartEpsilon;
  CycleTable one_cycles;
  ClearCycleTable(one_cycles);
  const LearningOutcome alone = RunLearning(theme, *one, one_cycles);

  UseThreadStarter(LimitedStarter::Start);
  UseLearningThreads(8);
  for (const int most : {0, 1, 3}) {
    SCOPED_TRACE(std::to_string(most) + " threads given");
    LimitedStarter::most = most;
    LimitedStarter::refused = 0;
    auto learnt = std::make_unique<NetworkState>();
    learnt->Epsilon = StartEpsilon;
    CycleTable table;
    ClearCycleTable(table);
    const LearningOutcome outcome = RunLearning(theme, *learnt, table);
    EXPECT_GT(LimitedStarter::refused, 0);
    EXPECT_EQ(table.Cells, one_cycles.Cells);
    EXPECT_EQ(learnt->CycleNumber, one->CycleNumber);
    EXPECT_EQ(learnt->ExamplesRecalled, one->ExamplesRecalled);
    EXPECT_EQ(outcome.Unlearnt, alone.Unlearnt);
    const int n = reference_theme.Size();
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) ASSERT_EQ(learnt->Weight(i, j), one->Weight(i, j)) << i << "," << j;
    }
  }
}

std::string Name(const ::testing::TestParamInfo<std::tuple<const char*, int>>& info) {
  return std::string(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param)) + "threads";
}

// The builds these run over. Under the thread sanitizer, the one the program runs: how the
// examples are shared out, started, stopped and rolled back is the same code whatever build
// learns each, and every build's arithmetic is compared in the other builds of the tests,
// where a run of the four under this sanitizer's slowdown took most of its time.
std::vector<const char*> ThreadedKernelNames() {
#if defined(__SANITIZE_THREAD__)
  return {CurrentRowsKernel().name};
#else
  return {KernelNames.begin(), KernelNames.end()};
#endif
}

INSTANTIATE_TEST_SUITE_P(KernelsAndThreads, ThreadedEquivalence,
                         ::testing::Combine(::testing::ValuesIn(ThreadedKernelNames()), ::testing::Range(1, 9)),
                         Name);

}  // namespace
}  // namespace vemo::test
