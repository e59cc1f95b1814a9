// The net inputs the view shows: the very floats the propagation forms, after real
// learning runs and from unusual weights, and nothing of the network changed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/learning_rule.h"
#include "engine/net_inputs.h"
#include "engine_fixture.h"
#include "kernels.h"

namespace vemo::test {
namespace {


// A fixture class with a name of its own, since GoogleTest refuses TEST and TEST_F under one suite
// name and the plain test below already uses NetInputs.
class NetInputsTest : public EngineFixture {};

TEST_F(NetInputsTest, AfterLearning_EqualThePropagationsOfEveryPattern) {
  std::mt19937 random(5);
  for (const int symbols : {1, 7, 40, 119}) {
    reference::Theme t;
    for (int k = 1; k <= symbols; ++k) t.Symbols.push_back(std::string("s").append(std::to_string(k)));
    std::uniform_int_distribution<int> pick(0, symbols - 1);
    for (int e = 0; e < 6; ++e) t.Examples.push_back({t.Symbols[pick(random)], t.Symbols[pick(random)]});
    Load(t);
    RunLearning(theme, net, cycles);
    const int n = t.Size();
    auto ref = std::make_unique<reference::Network>();
    for (int i = 1; i <= n; ++i) {
      // The reference network gets the learnt weights, so that any difference in the sums comes
      // from the adding alone.
      for (int j = 1; j <= n; ++j) ref->Weights[i][j] = net.Weight(i, j);
    }
    std::bernoulli_distribution on(0.2);
    for (int round = 0; round < 20; ++round) {
      for (int j = 1; j <= n; ++j) net.Inputs[j] = ref->Inputs[j] = on(random) ? ActiveValue : InactiveValue;
      const NetworkState::Vector inputs = net.Inputs;
      // Taken before Propagate runs, from a copy of the pattern, so the sums can't simply be read
      // back from activations already formed.
      const NetworkState::Vector sums = NetInputs(net, inputs, n);
      net.LearningMode = ref->LearningMode = 1;
      Propagate(net, n);
      reference::Propagate(*ref, n);
      for (int i = 1; i <= n; ++i) {
        // Compared by bits because == would let 0.0 pass for -0.0 and would fail on two NaNs.
        ASSERT_EQ(Bits(sums[i]), Bits(net.Activations[i])) << symbols << " neuron " << i;
        ASSERT_EQ(Bits(sums[i]), Bits(ref->Activations[i])) << symbols << " neuron " << i;
      }
    }
  }
}

TEST(NetInputs, UnusualWeights_AgreeWithThePlainLoopsAndLeaveTheNetworkAlone) {
  std::mt19937 random(17);
  // Values that expose a changed order of addition: 3e38 + 3e38 - 3e38 overflows to infinity,
  // while 3e38 - 3e38 + 3e38 gives 3e38.
  const float specials[] = {-0.0f, 1e-45f, 3e38f, -3e38f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
  std::uniform_real_distribution<float> value(-1.0f, 1.0f);
  std::uniform_int_distribution<int> pick(0, 20);
  for (int round = 0; round < 40; ++round) {
    // Sizes go round from 1 to 11: round 10 has 11 neurons, round 11 has 1 again.
    const int n = 1 + round % 11;
    auto net = std::make_unique<NetworkState>();
    auto ref = std::make_unique<reference::Network>();
    NetworkState::Vector inputs{};
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) {
        const int p = pick(random);
        // Draws 0 to 5 of the 21 choose a special value, about two weights in seven.
        const float w = p < 6 ? specials[p] : value(random);
        net->SetWeight(i, j, w);
        ref->Weights[i][j] = w;
      }
      inputs[i] = ref->Inputs[i] = pick(random) % 2 ? ActiveValue : InactiveValue;
    }
    // A marker no sum should replace: it must still be there after NetInputs.
    net->NetInput = 42.0f;
    const NetworkState::Vector sums = NetInputs(*net, inputs, n);
    ref->LearningMode = 1;
    reference::Propagate(*ref, n);
    for (int i = 1; i <= n; ++i) ASSERT_EQ(Bits(sums[i]), Bits(ref->Activations[i])) << round << " " << i;
    // The places on either side of neurons 1 to n must stay zero.
    EXPECT_EQ(sums[0], 0.0f);
    EXPECT_EQ(sums[n + 1], 0.0f);
    EXPECT_EQ(net->NetInput, 42.0f);
    EXPECT_EQ(net->Inputs[1], 0.0f);
  }
}

}  // namespace
}  // namespace vemo::test
