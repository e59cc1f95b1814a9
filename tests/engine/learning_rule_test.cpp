// The learning rule's numbers: propagation counts, threshold, convergence and update.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/learning_rule.h"
#include "engine/network_resets.h"

namespace vemo {
namespace {

// A network of `size` neurons with the first `active` symbols switched on, weights
// at their start value, prepared as the learning run prepares an example.
std::unique_ptr<NetworkState> PreparedExample(int size, int active, float epsilon, int example_index = 0) {
  auto net = std::make_unique<NetworkState>();
  net->Epsilon = epsilon;
  net->LearningMode = 1;
  net->ExampleIndex = example_index;
  InitWeights(*net, size, size);
  ClearInputs(*net, size);
  ClearOutputs(*net, size);
  ClearTargets(*net, size);
  // Neurons count from 1. The last one stands for FIN, so callers pass one more neuron than
  // symbols to leave it off, with a target of -1.
  for (int k = 1; k <= active; ++k) net->Inputs[k] = net->Targets[k] = ActiveValue;
  return net;
}

struct CountCase {
  int symbols;
  float epsilon;
  int propagations;
  friend void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.symbols << " symbols, epsilon " << c.epsilon << ", " << c.propagations << " propagations";
  }
};

class LearnExampleCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(LearnExampleCounts, FromStartWeights_TakesTheKnownPropagations) {
  const CountCase c = GetParam();
  auto net = PreparedExample(c.symbols + 1, c.symbols, c.epsilon);
  EXPECT_EQ(LearnExample(*net, c.symbols + 1), LearnOutcome::Converged);
  EXPECT_EQ(net->PropagationCount, c.propagations);
  EXPECT_EQ(net->Converged, 1);
}

INSTANTIATE_TEST_SUITE_P(Figures, LearnExampleCounts,
                         ::testing::Values(CountCase{1, StartEpsilon, 137}, CountCase{1, DividedEpsilon, 205},
                                           CountCase{2, StartEpsilon, 68}, CountCase{30, StartEpsilon, 2}));

TEST(Epsilon, Divided_IsTheHundredthDividedInDouble) {
  EXPECT_EQ(DividedEpsilon, static_cast<float>(0.01 / 10.0));
  // Dividing in float starts from an already rounded 0.01f and lands on a neighbouring value,
  // which could shift the propagation counts.
  EXPECT_NE(DividedEpsilon, 0.01f / 10.0f);
}

TEST(ThresholdOutput, ComparesTheWidenedNetInputWithTheDoubleNearestPointTwo) {
  // Widened to double, 0.2f is slightly above 0.2 and passes; the next float down is below it. NaN
  // fails the comparison and so gives -1.
  EXPECT_EQ(ThresholdOutput(0.2f), 1);
  EXPECT_EQ(ThresholdOutput(0.19999999f), -1);
  EXPECT_EQ(ThresholdOutput(std::numeric_limits<float>::quiet_NaN()), -1);
  EXPECT_EQ(ThresholdOutput(-std::numeric_limits<float>::infinity()), -1);
}

TEST(Propagate, NetInputOfPointTwoExactly_SwitchesTheOutputOn) {
  auto net = PreparedExample(2, 1, StartEpsilon);
  net->SetWeight(1, 1, 0.2f);
  net->SetWeight(2, 1, 0.19999999f);
  Propagate(*net, 2);
  EXPECT_EQ(net->Outputs[1], 1.0f);
  EXPECT_EQ(net->Outputs[2], -1.0f);
  EXPECT_EQ(net->NetInput, 0.19999999f);  // the last neuron's sum
  EXPECT_EQ(net->Activations[1], 0.2f);
}

TEST(Propagate, DemonstrationMode_LeavesActivationsAlone) {
  auto net = PreparedExample(3, 2, StartEpsilon);
  net->LearningMode = 0;
  net->Activations[1] = 5.0f;
  Propagate(*net, 3);
  EXPECT_EQ(net->Activations[1], 5.0f);
  // Two active weights of 0.001 sum to 0.002, far below the threshold, so the output is still
  // computed in this mode.
  EXPECT_EQ(net->Outputs[1], -1.0f);
}

TEST(Propagate, NonFiniteWeightOfAnInactiveInput_MakesTheSumNaN) {
  auto net = PreparedExample(3, 1, StartEpsilon);
  // Infinity times an input of 0 is NaN, so a propagation that simply skips inactive inputs would
  // give a different sum here.
  net->SetWeight(2, 3, std::numeric_limits<float>::infinity());  // input 3 is off
  Propagate(*net, 3);
  EXPECT_EQ(net->Activations[1], 0.001f);
  EXPECT_TRUE(std::isnan(net->Activations[2]));
  EXPECT_EQ(net->Outputs[2], -1.0f);
}

TEST(TestConvergence, ErrorEqualToEpsilon_IsNotWithinIt) {
  auto net = PreparedExample(1, 1, 0.5f);
  net->Activations[1] = 0.5f;  // error exactly 0.5
  TestConvergence(*net, 1);
  EXPECT_EQ(net->Converged, 0);
  net->Activations[1] = 0.50001f;
  TestConvergence(*net, 1);
  EXPECT_EQ(net->Converged, 1);
  // NaN compares false with everything, so the test has to ask whether the error is within the
  // tolerance, not whether it is outside.
  net->Activations[1] = std::numeric_limits<float>::quiet_NaN();
  TestConvergence(*net, 1);
  EXPECT_EQ(net->Converged, 0);
}

TEST(UpdateWeights, MovesOnlyActiveInputsOfNeuronsOutsideEpsilon) {
  auto net = PreparedExample(3, 2, 0.5f);
  Propagate(*net, 3);
  net->Activations[2] = 0.75f;  // error 0.25: within, left alone
  net->Activations[3] = 0.0f;   // error exactly... -1: moves
  net->Activations[1] = 0.5f;   // error equal to Epsilon: moves
  UpdateWeights(*net, 3, 3);
  const double rate = 1.0 / 30.0;
  // The sum is made in double and rounded to float once, at the store: 0.5/30 + 0.001 is about
  // 0.01767. Rounding in between could change the last bit, and these checks are exact.
  EXPECT_EQ(net->Weight(1, 1), static_cast<float>(rate * 0.5 * 1.0 + static_cast<double>(0.001f)));
  EXPECT_EQ(net->Weight(1, 2), net->Weight(1, 1));
  EXPECT_EQ(net->Weight(3, 1), static_cast<float>(rate * -1.0 * 1.0 + static_cast<double>(0.001f)));
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(net->Weight(2, j), 0.001f) << j;
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(net->Weight(i, 3), 0.001f) << i;  // input 3 is off
}

TEST(LearnExample, AlreadyKnown_TakesOnePropagationAndChangesNoWeight) {
  auto net = PreparedExample(2, 1, StartEpsilon);
  net->SetWeight(1, 1, 1.0f);
  net->SetWeight(2, 1, -1.0f);
  // Both errors are exactly 0 with these weights, so the first convergence test ends the example
  // before any update.
  EXPECT_EQ(LearnExample(*net, 2), LearnOutcome::Converged);
  EXPECT_EQ(net->PropagationCount, 1);
  EXPECT_EQ(net->Weight(1, 1), 1.0f);
  EXPECT_EQ(net->Weight(2, 2), 0.001f);
}

struct HopelessCase {
  int size;
  int active;
  int example_index;
  LearnOutcome outcome;
  friend void PrintTo(const HopelessCase& c, std::ostream* os) {
    *os << c.size << " neurons, " << c.active << " active, example " << c.example_index;
  }
};

class LearnExampleGivesUp : public ::testing::TestWithParam<HopelessCase> {};

TEST_P(LearnExampleGivesUp, AtItsFirstPropagation_WithoutChangingAWeight) {
  const HopelessCase c = GetParam();
  auto net = PreparedExample(c.size, c.active, StartEpsilon, c.example_index);
  EXPECT_EQ(LearnExample(*net, c.size), c.outcome);
  EXPECT_EQ(net->PropagationCount, 1);
  EXPECT_EQ(net->Converged, 0);
  // Where symbols are active, input 1 is among them, so its column would show an update had one
  // been made.
  for (int i = 1; i <= c.size; ++i) EXPECT_EQ(net->Weight(i, 1), 0.001f);
}

// The rate is 1/(30 + example index), so the error stops shrinking once twice that divisor is
// active: 60 symbols at index 0, 62 at index 1, 70 at index 5. At 60 the factor is 1 - 60/30 = -1,
// and the error only changes sign. With no symbol active, no weight can move at all.
INSTANTIATE_TEST_SUITE_P(Hopeless, LearnExampleGivesUp,
                         ::testing::Values(HopelessCase{4, 0, 0, LearnOutcome::NothingRecognised},
                                           HopelessCase{61, 60, 0, LearnOutcome::TooManySymbols},
                                           HopelessCase{120, 62, 1, LearnOutcome::TooManySymbols},
                                           HopelessCase{120, 119, 5, LearnOutcome::TooManySymbols}));

// With 59 symbols the factor is 1 - 59/30 = -29/30: each update overshoots the target, yet the
// error still shrinks.
TEST(LearnExample, OneSymbolBelowTheLimit_Converges) {
  auto net = PreparedExample(61, 59, StartEpsilon);
  EXPECT_EQ(LearnExample(*net, 61), LearnOutcome::Converged);
  EXPECT_GT(net->PropagationCount, 1);
}

TEST(LearnExample, ErrorsThatStopShrinking_EndAtTheBound) {
  // A tolerance finer than a float's step near 1.0 can never be met.
  auto net = PreparedExample(2, 1, 1e-9f);
  // Each correction is a thirtieth of the error. Just below 1.0 floats lie about 6e-8 apart, so
  // once the error is under roughly 9e-7 the correction rounds away and the weight stays put.
  EXPECT_EQ(LearnExample(*net, 2), LearnOutcome::PropagationBound);
  EXPECT_EQ(net->PropagationCount, MaxPropagations);
}

// Both ways of learning see a stop before their second propagation: the active rows'
// (inputs of 0.0 and 1.0) and the plain loops' (an input of 0.5).
class LearnExampleStopped : public ::testing::TestWithParam<float> {};

// The count of 1 fixes where the stop is looked at: after the first propagation and its
// convergence test, but before the weights are updated.
TEST_P(LearnExampleStopped, AskedFromTheStart_EndsAfterOnePropagationWithoutChangingAWeight) {
  auto net = PreparedExample(3, 2, StartEpsilon);
  net->Inputs[1] = GetParam();
  const std::atomic<bool> stop{true};
  EXPECT_EQ(LearnExample(*net, 3, &stop), LearnOutcome::Stopped);
  EXPECT_EQ(net->PropagationCount, 1);
  EXPECT_EQ(net->Converged, 0);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(net->Weight(i, j), 0.001f) << i << " " << j;
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, LearnExampleStopped, ::testing::Values(ActiveValue, 0.5f));

}  // namespace
}  // namespace vemo
