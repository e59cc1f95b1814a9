// The weight reset at the start of a learning run: the theme's block only, and the
// record of non-finite weights kept right.
#include <gtest/gtest.h>

#include <limits>

#include "engine/network_resets.h"

namespace vemo {
namespace {

TEST(InitWeights, SetsOnlyTheThemeBlock) {
  NetworkState net;
  net.SetWeight(5, 5, 7.0f);
  InitWeights(net, 4, 4);
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(net.Weight(i, j), 0.001f);
  }
  EXPECT_EQ(net.Weight(5, 5), 7.0f);
  EXPECT_EQ(net.Weight(1, 5), 0.0f);
  EXPECT_EQ(net.Weight(5, 1), 0.0f);
}

TEST(InitWeights, NonFiniteCellOutsideTheBlock_IsStillKnown) {
  NetworkState net;
  net.SetWeight(5, 5, std::numeric_limits<float>::infinity());
  InitWeights(net, 4, 4);
  EXPECT_TRUE(net.NonFiniteWeights);
  InitWeights(net, 5, 5);
  EXPECT_FALSE(net.NonFiniteWeights);
}

}  // namespace
}  // namespace vemo
