// The engine's learning rule, which sums only active inputs over input-major rows,
// against the plain reference loops: bit for bit on many generated themes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/learning_rule.h"
#include "engine_fixture.h"
#include "generated_theme.h"
#include "kernels.h"

namespace vemo::test {
namespace {

using test::Bits;

// Each test once for every build of the learning.
class Equivalence : public EngineFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  // The chosen kernel outlives a single test, so it is set before each one. GoogleTest runs
  // TearDown even after a failed ASSERT, so a failing test does not leave its build selected for
  // the tests that follow.
  void SetUp() override { SelectKernel(GetParam()); }
  void TearDown() override { RestoreFastestKernel(); }

  // Learns the loaded theme with the engine and with the reference, then compares everything the
  // two runs leave. The reference network is new on each call, while `net` still holds the state
  // of the call before, so a second call also checks that nothing left over changes the engine's
  // result. A failed ASSERT returns from this helper only; the calling test goes on.
  void ExpectSameRun(float epsilon) {
    const int n = reference_theme.Size();
    net.Epsilon = epsilon;
    ClearCycleTable(cycles);
    RunLearning(theme, net, cycles);

    auto ref = std::make_unique<reference::Network>();
    ref->Epsilon = epsilon;
    reference::Cycles ref_cycles;
    // Cells that neither run writes are compared as well, so this fill has to match what
    // ClearCycleTable leaves in the engine's table.
    for (auto& row : ref_cycles) row.fill(-1);
    reference::RunLearning(*ref, reference_theme, ref_cycles);

    ASSERT_EQ(net.CycleNumber, ref->CycleNumber);
    EXPECT_EQ(net.ExampleIndex, ref->ExampleIndex);
    EXPECT_EQ(net.ExamplesTested, ref->ExamplesTested);
    EXPECT_EQ(net.ExamplesRecalled, ref->ExamplesRecalled);
    for (int c = 1; c <= MaxCycles; ++c) {
      for (int e = 0; e < MaxExamples; ++e) {
        // The engine's cycles count from 1 and the reference's rows from 0: cycle 1 is row 0.
        ASSERT_EQ(cycles.Cell(c, e), ref_cycles[c - 1][e]) << "cycle " << c << " example " << e;
      }
    }
    for (int i = 1; i <= n; ++i) {
      // Comparing bits tells -0.0 from 0.0, which == would take as equal, and lets a NaN match the
      // same NaN, which == would refuse.
      for (int j = 1; j <= n; ++j) ASSERT_EQ(Bits(net.Weight(i, j)), Bits(ref->Weights[i][j])) << i << "," << j;
      ASSERT_EQ(Bits(net.Outputs[i]), Bits(ref->Outputs[i])) << i;
      ASSERT_EQ(Bits(net.Activations[i]), Bits(ref->Activations[i])) << i;
    }
    EXPECT_EQ(Bits(net.NetInput), Bits(ref->NetInput));
  }
};

TEST_P(Equivalence, GeneratedThemes_LearnBitForBitAsTheReference) {
  // The seed is fixed so that a failing round comes back when the same build runs again.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> symbols(1, 48);
  std::uniform_int_distribution<int> examples(1, 24);
  for (int round = 0; round < 24; ++round) {
    Load(GeneratedTheme(random, symbols(random), examples(random)));
    SCOPED_TRACE("round " + std::to_string(round));
    ExpectSameRun(StartEpsilon);
    ExpectSameRun(DividedEpsilon);
  }
}

TEST_P(Equivalence, FullNetworkWithOversizedExamples_LearnsAsTheReference) {
  std::mt19937 random(7);
  for (int round = 0; round < 3; ++round) {
    reference::Theme theme = GeneratedTheme(random, 119, 4);
    // An example is given up unless its active inputs are fewer than 2 * (index + 30). At index 1
    // the limit is 62, so 62 symbols are refused; at index 2 it is 64, so 63 are still learnt.
    theme.Examples[1] = std::vector<std::string>(theme.Symbols.begin(), theme.Symbols.begin() + 62);  // too many at 1
    theme.Examples[2] = std::vector<std::string>(theme.Symbols.begin(), theme.Symbols.begin() + 63);  // just below at 2
    Load(theme);
    ExpectSameRun(StartEpsilon);
    ExpectSameRun(DividedEpsilon);
  }
}

TEST_P(Equivalence, MoreExamplesThanTheTableHolds_LearnAsTheReference) {
  std::mt19937 random(11);
  // The table has cells for 240 examples, so 10 of these 250 have none. What those do can only
  // show in the weights, the sums and the counters.
  Load(GeneratedTheme(random, 12, 250));
  ExpectSameRun(StartEpsilon);
}

// Weights of every kind (zeros of both signs, huge, infinite, NaN) and inputs that are
// not 0 or 1: one propagation and one update agree with the reference.
TEST(EquivalenceStep, UnusualWeightsAndInputs_PropagateAndUpdateAsTheReference) {
  std::mt19937 random(3);
  // The nine entries are picked by p < 9 below, so the list and that bound must change together.
  const float specials[] = {0.0f, -0.0f, 1e38f, -1e38f, std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                            1e-45f, 0.2f};
  std::uniform_real_distribution<float> value(-2.0f, 2.0f);
  std::uniform_int_distribution<int> pick(0, 40);
  for (int round = 0; round < 200; ++round) {
    const int n = 1 + round % 17;
    auto net = std::make_unique<NetworkState>();
    auto ref = std::make_unique<reference::Network>();
    net->LearningMode = ref->LearningMode = 1;
    net->ExampleIndex = ref->ExampleIndex = round % 5;
    const bool unusual_inputs = round % 4 == 0;
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) {
        const int p = pick(random);
        // Only every third round mixes in specials, for about 9 weights in 41; unusual inputs come
        // every fourth round, so rounds 0, 12, 24 and so on have both.
        const float w = round % 3 == 0 && p < 9 ? specials[p] : value(random);
        net->SetWeight(i, j, w);
        ref->Weights[i][j] = w;
      }
      const int p = pick(random);
      const float input = unusual_inputs && p < 9 ? specials[p] : (p % 2 ? ActiveValue : InactiveValue);
      net->Inputs[i] = ref->Inputs[i] = input;
      // Targets need not follow the inputs here: with ordinary inputs, a pick of 3 gives an active
      // input with an off target, and 4 the reverse.
      net->Targets[i] = ref->Targets[i] = p % 3 ? ActiveValue : OffValue;
    }
    Propagate(*net, n);
    reference::Propagate(*ref, n);
    TestConvergence(*net, n);
    reference::TestConvergence(*ref, n);
    ASSERT_EQ(net->Converged, ref->Converged) << round;
    UpdateWeights(*net, n, n);
    reference::UpdateWeights(*ref, n);
    // Propagating again runs the updated weights, so a wrong update shows in the sums as well as
    // in the weights.
    Propagate(*net, n);
    reference::Propagate(*ref, n);
    for (int i = 1; i <= n; ++i) {
      ASSERT_EQ(Bits(net->Activations[i]), Bits(ref->Activations[i])) << round << " neuron " << i;
      ASSERT_EQ(Bits(net->Outputs[i]), Bits(ref->Outputs[i])) << round << " neuron " << i;
      for (int j = 1; j <= n; ++j) ASSERT_EQ(Bits(net->Weight(i, j)), Bits(ref->Weights[i][j])) << round;
    }
  }
}

class EquivalenceExample : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { SelectKernel(GetParam()); }
  void TearDown() override { RestoreFastestKernel(); }
};

TEST_P(EquivalenceExample, UnusualStartingWeights_LearnAsTheReference) {
  // Whole examples learnt from weights no run starts from: signed zeros, subnormals,
  // values whose sums overflow, infinities and NaN, with both tolerances.
  std::mt19937 random(11);
  const float specials[] = {0.0f, -0.0f, 1e-45f, -1e-45f, 3e38f, -3e38f, 1e20f,
                            std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  std::uniform_real_distribution<float> value(-1.5f, 1.5f);
  std::uniform_int_distribution<int> pick(0, 30);
  for (int round = 0; round < 48; ++round) {
    const int n = 1 + round % 13;
    auto net = std::make_unique<NetworkState>();
    auto ref = std::make_unique<reference::Network>();
    net->LearningMode = ref->LearningMode = 1;
    net->ExampleIndex = ref->ExampleIndex = round % 7;
    net->Epsilon = ref->Epsilon = round % 2 ? StartEpsilon : DividedEpsilon;
    // Infinities and NaN only in every fourth round, so that most rounds keep finite weights.
    const int kinds = round % 4 == 0 ? 9 : 7;
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) {
        const int p = pick(random);
        const float w = round % 2 == 0 && p < kinds ? specials[p] : value(random);
        net->SetWeight(i, j, w);
        ref->Weights[i][j] = w;
      }
      // One draw sets both input and target, as in a real example whose symbols are to be
      // recalled. With few neurons, no input may come out active, which both sides must then
      // report as not learnt.
      const bool on = pick(random) % 2 == 0;
      net->Inputs[i] = ref->Inputs[i] = on ? ActiveValue : InactiveValue;
      net->Targets[i] = ref->Targets[i] = on ? ActiveValue : OffValue;
    }
    // The reference only says learnt or not, so the engine's other outcomes all count as false
    // here; the propagation count below still has to agree.
    const bool learnt = LearnExample(*net, n) == LearnOutcome::Converged;
    ASSERT_EQ(learnt, reference::LearnExample(*ref, n)) << round;
    ASSERT_EQ(net->PropagationCount, ref->PropagationCount) << round;
    ASSERT_EQ(net->Converged, ref->Converged) << round;
    ASSERT_EQ(Bits(net->NetInput), Bits(ref->NetInput)) << round;
    for (int i = 1; i <= n; ++i) {
      ASSERT_EQ(Bits(net->Activations[i]), Bits(ref->Activations[i])) << round << " neuron " << i;
      ASSERT_EQ(Bits(net->Outputs[i]), Bits(ref->Outputs[i])) << round << " neuron " << i;
      for (int j = 1; j <= n; ++j) ASSERT_EQ(Bits(net->Weight(i, j)), Bits(ref->Weights[i][j])) << round;
    }
  }
}


INSTANTIATE_TEST_SUITE_P(Kernels, Equivalence, ::testing::ValuesIn(KernelNames), KernelName);
// Each parameterised fixture needs its own instantiation. EquivalenceStep is a plain TEST, so it
// runs once, without choosing a kernel.
INSTANTIATE_TEST_SUITE_P(Kernels, EquivalenceExample, ::testing::ValuesIn(KernelNames), KernelName);

}  // namespace
}  // namespace vemo::test
