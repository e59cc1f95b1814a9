// Every build of the active-rows learning against the reference loops, bit for bit, at
// the edges the blocks of neurons bring: sizes around 8, 16 and 32 and the rows' end, every
// number of rows from 1 to 9 (up to 8 the rows' loop is unrolled),
// blocks that are within Epsilon from the start, weights that overflow on the way; and
// a stop asked before the first propagation or during the run. And every build this
// processor's flags allow is among those run.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <random>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include "engine/active_rows.h"
#include "kernels.h"
#include "reference_engine.h"

namespace vemo {
namespace {

using test::Bits;

// FirstBlocksWithin: neurons 1..16 start at their targets. EveryThirdWithin: so do every
// third neuron's, carried by the first input and -0.0 in the other rows, which a step
// of +0.0 instead of -0.0 would turn to +0.0 as the block's other neurons move.
// FarPastTheSize: the neurons past the size far from 0.0, so that a build that moved
// them would take more propagations than the neurons of the network.
enum class Start { Random, FirstBlocksWithin, EveryThirdWithin, Overflowing, FarPastTheSize };

struct RowsCase {
  const char* name;
  int size;
  int active;  // the first `active` inputs, every third one when `spread`
  bool spread;
  Start start;
  int example_index;
  friend void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }
};

// Each case once for every build, named after both.
template <class Case>
using OnKernels = ::testing::TestWithParam<std::tuple<Case, const char*>>;

template <class Case>
std::string Name(const ::testing::TestParamInfo<std::tuple<Case, const char*>>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
}

// The build of that name, null where this processor does not run it (the test is then
// skipped, saying so).
#define KERNEL_OR_SKIP(kernel, name)                  \
  const RowsKernel* const kernel = test::FindKernel(name); \
  if (kernel == nullptr) GTEST_SKIP() << "this processor does not run the " << (name) << " build"

class ActiveRowsEquivalence : public OnKernels<RowsCase> {};

TEST_P(ActiveRowsEquivalence, EachBuildLearnsAsTheReference) {
  const auto [c, kernel_name] = GetParam();
  KERNEL_OR_SKIP(kernel, kernel_name);
  std::mt19937 random(static_cast<std::uint32_t>(c.size * 1000 + c.active));
  std::uniform_real_distribution<float> value(-0.3f, 0.3f);

  // The starting weights, for every cell, so that the cells past the size are seen
  // to stay as they are.
  auto start = std::make_unique<NetworkState>();
  auto ref = std::make_unique<reference::Network>();
  ref->LearningMode = 1;
  ref->ExampleIndex = c.example_index;
  std::vector<int> active;
  for (int j = 1; j <= c.size && static_cast<int>(active.size()) < c.active; j += c.spread ? 3 : 1) {
    active.push_back(j);
  }
  for (int j = 1; j <= MaxNeurons; ++j) {
    const bool on = std::find(active.begin(), active.end(), j) != active.end();
    ref->Inputs[j] = on ? ActiveValue : InactiveValue;
    ref->Targets[j] = on ? ActiveValue : OffValue;
    for (int i = 1; i <= MaxNeurons; ++i) {
      float w = value(random);
      if (c.start == Start::Overflowing) w = 3e38f;  // sums overflow, then weights too
      if (c.start == Start::FarPastTheSize && i > c.size) w = 30.0f;
      if (c.start == Start::FirstBlocksWithin && i <= 16) w = j == active.front() ? (i % 3 ? OffValue : ActiveValue) : 0.0f;
      if (c.start == Start::EveryThirdWithin && i % 3 == 0) w = j == active.front() ? ActiveValue : -0.0f;
      start->WeightRows[j][i] = w;
      ref->Weights[i][j] = w;
    }
  }
  for (int i = 1; i <= c.size; ++i) {
    const bool within = (c.start == Start::FirstBlocksWithin && i <= 16) || (c.start == Start::EveryThirdWithin && i % 3 == 0);
    if (within) ref->Targets[i] = start->WeightRows[active.front()][i];
  }
  const bool learnt = reference::LearnExample(*ref, c.size);
  {
    auto net = std::make_unique<NetworkState>(*start);
    std::vector<float*> rows;
    for (const int j : active) rows.push_back(net->WeightRows[j].data());
    const ActiveRows example{rows.data(),
                             static_cast<int>(rows.size()),
                             c.size,
                             ref->Targets.data(),
                             1.0 / (static_cast<double>(c.example_index) + 30.0),
                             static_cast<double>(StartEpsilon),
                             static_cast<double>(rows.size()) < 2.0 * (c.example_index + 30.0)};
    NetworkState::Vector sums{};
    const RowsOutcome outcome = kernel->learn(example, sums.data());
    EXPECT_EQ(outcome.outcome == LearnOutcome::Converged, learnt);
    ASSERT_EQ(outcome.propagations, ref->PropagationCount);
    for (int i = 1; i <= c.size; ++i) ASSERT_EQ(Bits(sums[i]), Bits(ref->Activations[i])) << "neuron " << i;
    for (int j = 1; j <= MaxNeurons; ++j) {
      for (int i = 1; i <= MaxNeurons; ++i) {
        const float expected = i <= c.size && j <= c.size ? ref->Weights[i][j] : start->WeightRows[j][i];
        ASSERT_EQ(Bits(net->WeightRows[j][i]), Bits(expected)) << "neuron " << i << " input " << j;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, ActiveRowsEquivalence,
    ::testing::Combine(::testing::Values(RowsCase{"OneNeuron", 1, 1, false, Start::Random, 0},
                      RowsCase{"SevenNeurons", 7, 3, false, Start::Random, 2},
                      RowsCase{"EightNeurons", 8, 3, true, Start::Random, 0},
                      RowsCase{"NineNeurons", 9, 2, false, Start::Random, 5},
                      RowsCase{"FifteenNeurons", 15, 5, true, Start::Random, 1},
                      RowsCase{"SixteenNeurons", 16, 4, false, Start::Random, 0},
                      RowsCase{"SeventeenNeurons", 17, 6, true, Start::Random, 3},
                      RowsCase{"ThirtyOneNeurons", 31, 5, true, Start::Random, 6},
                      RowsCase{"ThirtyTwoNeurons", 32, 3, false, Start::Random, 1},
                      RowsCase{"ThirtyThreeNeurons", 33, 8, false, Start::Random, 0},
                      RowsCase{"NinetySevenNeurons", 97, 4, true, Start::Random, 8},
                      RowsCase{"SevenRows", 50, 7, true, Start::Random, 4},
                      RowsCase{"NineRows", 64, 9, false, Start::Random, 2},
                      RowsCase{"HundredAndTwelve", 112, 8, true, Start::Random, 7},
                      RowsCase{"HundredAndThirteen", 113, 1, false, Start::Random, 0},
                      RowsCase{"HundredAndNineteen", 119, 40, true, Start::Random, 100},
                      RowsCase{"FullNetwork", 120, 8, true, Start::Random, 239},
                      RowsCase{"FullNetworkEveryInput", 120, 120, false, Start::Random, 60},
                      RowsCase{"FirstBlocksWithinFromTheStart", 40, 3, false, Start::FirstBlocksWithin, 0},
                      RowsCase{"FullNetworkFirstBlocksWithin", 120, 5, true, Start::FirstBlocksWithin, 9},
                      RowsCase{"NoActiveInput", 20, 0, false, Start::Random, 0},
                      RowsCase{"TooManySymbols", 70, 62, false, Start::Random, 1},
                      RowsCase{"WeightsOverflowToTheBound", 24, 2, false, Start::Overflowing, 0},
                      RowsCase{"EveryThirdWithinOnNegativeZeros", 120, 6, true, Start::EveryThirdWithin, 3},
                      RowsCase{"FarPastTheSizeInTheLastBlock", 115, 3, true, Start::FarPastTheSize, 0},
                      RowsCase{"FarPastTheSizeInAFullBlock", 41, 4, false, Start::FarPastTheSize, 2}),
                       ::testing::ValuesIn(test::KernelNames)),
    Name<RowsCase>);

// Weights for an example of `size` neurons whose first `active` inputs are on, in
// `start` and in `ref`: random, or with `known` weights that already give every target.
void StartExample(NetworkState& start, reference::Network& ref, int size, int active, bool known) {
  std::mt19937 random(static_cast<std::uint32_t>(size * 1000 + active));
  std::uniform_real_distribution<float> value(-0.3f, 0.3f);
  ref.LearningMode = 1;
  for (int j = 1; j <= MaxNeurons; ++j) {
    const bool on = j <= active;
    ref.Inputs[j] = on ? ActiveValue : InactiveValue;
    ref.Targets[j] = on ? ActiveValue : OffValue;
  }
  for (int j = 1; j <= MaxNeurons; ++j) {
    for (int i = 1; i <= MaxNeurons; ++i) {
      const float w = !known ? value(random) : j == 1 ? ref.Targets[i] : 0.0f;
      start.WeightRows[j][i] = w;
      ref.Weights[i][j] = w;
    }
  }
}

// The kernels' view of that example in `net`, its rows listed in `rows`.
ActiveRows KernelExample(NetworkState& net, const reference::Network& ref, int size, int active,
                         std::vector<float*>& rows, const std::atomic<bool>* stop) {
  rows.clear();
  for (int j = 1; j <= active; ++j) rows.push_back(net.WeightRows[j].data());
  const double offset = static_cast<double>(ref.ExampleIndex) + 30.0;
  return ActiveRows{rows.data(),
                    active,
                    size,
                    ref.Targets.data(),
                    1.0 / offset,
                    static_cast<double>(ref.Epsilon),
                    static_cast<double>(active) < 2.0 * offset,
                    stop};
}

// Every sum and every weight as the reference left them, bit for bit.
void ExpectAsTheReference(const NetworkState& net, const NetworkState::Vector& sums, const reference::Network& ref,
                          int size) {
  for (int i = 1; i <= size; ++i) ASSERT_EQ(Bits(sums[i]), Bits(ref.Activations[i])) << "neuron " << i;
  for (int j = 1; j <= size; ++j) {
    for (int i = 1; i <= size; ++i) {
      ASSERT_EQ(Bits(net.WeightRows[j][i]), Bits(ref.Weights[i][j])) << "neuron " << i << " input " << j;
    }
  }
}

struct StopCase {
  const char* name;
  int size;
  int active;
  int example_index;
  bool known;
  LearnOutcome outcome;
  friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class ActiveRowsStopFromTheStart : public OnKernels<StopCase> {};

// The first propagation is made, then the stop ends an example that still moves, and
// only that: one that is learnt or given up there keeps its outcome.
TEST_P(ActiveRowsStopFromTheStart, EachBuildEndsAtTheFirstPropagationWithoutMovingAWeight) {
  const auto [c, kernel_name] = GetParam();
  KERNEL_OR_SKIP(kernel, kernel_name);
  auto start = std::make_unique<NetworkState>();
  auto ref = std::make_unique<reference::Network>();
  ref->ExampleIndex = c.example_index;
  StartExample(*start, *ref, c.size, c.active, c.known);
  reference::LearnPropagations(*ref, c.size, 1);
  const std::atomic<bool> stop{true};
  {
    auto net = std::make_unique<NetworkState>(*start);
    std::vector<float*> rows;
    NetworkState::Vector sums{};
    const RowsOutcome outcome = kernel->learn(KernelExample(*net, *ref, c.size, c.active, rows, &stop), sums.data());
    EXPECT_EQ(outcome.outcome, c.outcome);
    EXPECT_EQ(outcome.propagations, 1);
    ExpectAsTheReference(*net, sums, *ref, c.size);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ActiveRowsStopFromTheStart,
    ::testing::Combine(::testing::Values(StopCase{"Moving", 40, 8, 0, false, LearnOutcome::Stopped},
                      StopCase{"FullNetworkEveryInput", 120, 120, 60, false, LearnOutcome::Stopped},
                      StopCase{"AlreadyKnown", 20, 3, 0, true, LearnOutcome::Converged},
                      StopCase{"NoActiveInput", 20, 0, 0, false, LearnOutcome::NothingRecognised},
                      StopCase{"TooManySymbols", 70, 62, 1, false, LearnOutcome::TooManySymbols}),
                       ::testing::ValuesIn(test::KernelNames)),
    Name<StopCase>);

// Another thread that sets `stop` at propagation At of the example learnt meanwhile: the
// learning waits there until the stop is set, so that it lands there whatever the load.
class StopperAt {
 public:
  static constexpr std::int32_t At = 40;
  explicit StopperAt(std::atomic<bool>& stop)
      : thread_([this, &stop] {
          reached_.acquire();
          stop = true;
          stopped_.release();
        }) {
    current_ = this;
  }
  ~StopperAt() {
    if (!fired_) reached_.release();  // the example ended before: the thread ends too
    thread_.join();
    current_ = nullptr;
  }
  StopperAt(const StopperAt&) = delete;
  StopperAt& operator=(const StopperAt&) = delete;

  static void BeforeStop(std::int32_t count) {
    if (count != At) return;
    current_->fired_ = true;
    current_->reached_.release();
    current_->stopped_.acquire();
  }

 private:
  static inline StopperAt* current_ = nullptr;
  std::binary_semaphore reached_{0};
  std::binary_semaphore stopped_{0};
  bool fired_ = false;  // on the learning's thread, read once it has joined
  std::thread thread_;
};

// An example that would run to the propagation bound (its tolerance is finer than a
// float's step), stopped from another thread while it runs: it ends at the propagation
// where the stop is first seen, with the weights and sums of the propagations it made.
class ActiveRowsStopDuringTheRun : public ::testing::TestWithParam<const char*> {};

TEST_P(ActiveRowsStopDuringTheRun, EachBuildKeepsWhatItsPropagationsBeforeTheStopDid) {
  KERNEL_OR_SKIP(kernel, GetParam());
  constexpr int size = 120;
  constexpr int active = 59;
  auto start = std::make_unique<NetworkState>();
  auto ref_start = std::make_unique<reference::Network>();
  ref_start->Epsilon = 1e-9f;
  StartExample(*start, *ref_start, size, active, false);
  {
    auto net = std::make_unique<NetworkState>(*start);
    std::vector<float*> rows;
    NetworkState::Vector sums{};
    std::atomic<bool> stop{false};
    ActiveRows example = KernelExample(*net, *ref_start, size, active, rows, &stop);
    example.before_stop = StopperAt::BeforeStop;
    RowsOutcome outcome;
    {
      const StopperAt stopper(stop);
      outcome = kernel->learn(example, sums.data());
    }
    ASSERT_EQ(outcome.outcome, LearnOutcome::Stopped);
    ASSERT_EQ(outcome.propagations, StopperAt::At);
    auto ref = std::make_unique<reference::Network>(*ref_start);
    reference::LearnPropagations(*ref, size, outcome.propagations);
    ExpectAsTheReference(*net, sums, *ref, size);
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, ActiveRowsStopDuringTheRun, ::testing::ValuesIn(test::KernelNames),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

#if defined(__wasm__)
// Every engine that runs the browser's build has WebAssembly SIMD: its build is offered,
// and so tested, and the learning runs it.
TEST(RowsKernels, TheBrowsersBuildLearnsOnWebAssemblySimd) {
  ASSERT_NE(test::FindKernel("wasm128"), nullptr);
  EXPECT_STREQ(CurrentRowsKernel().name, "wasm128");
}
#else
// The processor's flags as the system reports them (Linux): a build is offered, and so
// tested, wherever they allow it, and the learning runs the fastest.
TEST(RowsKernels, EveryBuildTheProcessorAllowsIsOfferedAndTheFastestRuns) {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::set<std::string> flags;
  for (std::string line; flags.empty() && std::getline(cpuinfo, line);) {
    if (line.rfind("flags", 0) != 0) continue;
    std::istringstream words(line.substr(line.find(':') + 1));
    for (std::string flag; words >> flag;) flags.insert(flag);
  }
  if (flags.empty()) GTEST_SKIP() << "no processor flags in /proc/cpuinfo";
  struct Needs {
    const char* kernel;
    std::vector<std::string> flags;
  };
  const Needs needs[] = {{"sse2", {"sse2"}},
                         {"avx2", {"avx2", "fma"}},
                         {"avx512", {"avx2", "fma", "avx512f", "avx512dq", "avx512vl"}}};
  std::string offered;
  for (const RowsKernel& kernel : RowsKernels()) offered += std::string(" ") + kernel.name;
  std::printf("[  builds  ]%s\n", offered.c_str());
  for (const Needs& n : needs) {
    const bool allowed =
        std::all_of(n.flags.begin(), n.flags.end(), [&flags](const std::string& f) { return flags.count(f) != 0; });
    if (allowed) {
      EXPECT_NE(test::FindKernel(n.kernel), nullptr) << "the processor has " << n.kernel << "; offered:" << offered;
    }
  }
  EXPECT_STREQ(CurrentRowsKernel().name, RowsKernels().back().name);
}
#endif

}  // namespace
}  // namespace vemo
