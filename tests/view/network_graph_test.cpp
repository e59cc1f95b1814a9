// The network's graph as the window is given it: the neurons on the ring with their
// state, which weights are drawn with which class, what a step changed, and when no
// graph is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/app_fixture.h"
#include "view/network_graph.h"

namespace vemo::test {
namespace {

class NetworkGraphTest : public AppFixture {
 protected:
  NetworkState& net() { return program->network; }
  void ZeroWeights(int size) {
    for (int i = 1; i <= size; ++i) {
      for (int j = 1; j <= size; ++j) net().SetWeight(i, j, 0.0f);
    }
  }
  NetworkGraph Graph(LinkSigns signs, const WeightRowsCopy* before = nullptr) {
    return BuildNetworkGraph(program->theme, net(), inputs, NetworkSize(program->theme), signs, before);
  }
  // The link from input `from` to neuron `to` (1-based), or null when it is not drawn.
  static const GraphLink* Link(const NetworkGraph& graph, int from, int to) {
    const auto found = std::ranges::find_if(graph.links, [&](const GraphLink& l) {
      return l.from == from - 1 && l.to == to - 1;
    });
    return found == graph.links.end() ? nullptr : &*found;
  }
  NetworkState::Vector inputs{};
};

TEST_F(NetworkGraphTest, Neurons_StandClockwiseFromTheTop_LitWhenOn_RingedWhenGiven) {
  LoadSmallTheme();  // CHAT, CHIEN, POISSON, FIN
  ZeroWeights(4);
  net().SetWeight(2, 1, 0.5f);  // CHAT switches CHIEN on
  inputs[1] = ActiveValue;
  const NetworkGraph graph = Graph(LinkSigns::Both);
  ASSERT_EQ(graph.neurons.size(), 4u);
  const double places[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  const char* names[4] = {"CHAT", "CHIEN", "POISSON", "FIN"};
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(names[k]);
    EXPECT_NEAR(graph.neurons[k].x, places[k][0], 1e-12);
    EXPECT_NEAR(graph.neurons[k].y, places[k][1], 1e-12);
    EXPECT_EQ(graph.neurons[k].label, names[k]);
    EXPECT_EQ(graph.neurons[k].lit, k == 1);  // CHAT's own weight is 0: given, not on
    EXPECT_EQ(graph.neurons[k].given, k == 0);
  }
  EXPECT_NE(graph.summary.find("allumés : CHIEN"), std::string::npos) << graph.summary;
}

TEST_F(NetworkGraphTest, Links_AreDrawnAndClassedByMagnitudeAgainstTheLargest_SignsAsAsked) {
  LoadSmallTheme();
  ZeroWeights(4);
  // The largest magnitude between two neurons is 0.5: drawn from 0.2, medium from 0.3,
  // thick from 0.4.
  struct Case {
    int neuron, input;
    float weight;
    bool drawn;
    LinkStrength strength;
  };
  const Case cases[] = {
      {1, 1, 0.5f, false, LinkStrength::Thick},    // on its own input: left to the diagram
      {4, 3, 0.5f, true, LinkStrength::Thick},
      {2, 1, -0.45f, true, LinkStrength::Thick},
      {3, 1, 0.35f, true, LinkStrength::Medium},
      {1, 2, -0.3f, true, LinkStrength::Medium},   // at the share itself
      {4, 2, 0.25f, true, LinkStrength::Thin},
      {1, 3, -0.2f, true, LinkStrength::Thin},
      {2, 3, 0.19f, false, LinkStrength::Thin},    // under the drawn share
      {3, 4, std::numeric_limits<float>::quiet_NaN(), false, LinkStrength::Thin},
  };
  for (const Case& c : cases) net().SetWeight(c.neuron, c.input, c.weight);
  for (const LinkSigns signs : {LinkSigns::Positive, LinkSigns::Negative, LinkSigns::Both}) {
    const NetworkGraph graph = Graph(signs);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.input) + " -> " + std::to_string(c.neuron) + " signs " +
                   std::to_string(static_cast<int>(signs)));
      const bool sign = signs == LinkSigns::Both || (c.weight > 0) == (signs == LinkSigns::Positive);
      const GraphLink* link = Link(graph, c.input, c.neuron);
      ASSERT_EQ(link != nullptr, c.drawn && sign);
      if (link == nullptr) continue;
      EXPECT_EQ(link->strength, c.strength);
      EXPECT_EQ(link->positive, c.weight > 0);
      EXPECT_FALSE(link->changed);
    }
    // The weakest first: the strong lines are drawn over the faint ones.
    EXPECT_TRUE(std::ranges::is_sorted(graph.links, {}, [&](const GraphLink& l) {
      return std::fabs(net().Weight(l.to + 1, l.from + 1));
    }));
  }
}

TEST_F(NetworkGraphTest, AFreshNetwork_DrawsNoLink_YetAStep_MarksEveryWeightItChangedOfTheSignsChosen) {
  LoadSmallTheme();
  // Every weight is 0.001 after a load: under the floor, whatever the largest.
  EXPECT_TRUE(Graph(LinkSigns::Both).links.empty());
  WeightRowsCopy before = net().WeightRows;
  net().SetWeight(2, 1, -0.01f);  // small changes, one of each sign
  net().SetWeight(3, 2, 0.002f);
  const NetworkGraph both = Graph(LinkSigns::Both, &before);
  ASSERT_EQ(both.links.size(), 2u);
  for (const GraphLink& link : both.links) EXPECT_TRUE(link.changed);
  ASSERT_NE(Link(both, 1, 2), nullptr);
  EXPECT_FALSE(Link(both, 1, 2)->positive);
  EXPECT_NE(both.summary.find("dont 2 changées"), std::string::npos) << both.summary;
  // A step changes nearly every weight of its rows: only those of the signs chosen show.
  const NetworkGraph positive = Graph(LinkSigns::Positive, &before);
  ASSERT_EQ(positive.links.size(), 1u);
  ASSERT_NE(Link(positive, 2, 3), nullptr);
  EXPECT_TRUE(Link(positive, 2, 3)->changed);
  // A weight written back with the same bits is no change.
  before = net().WeightRows;
  net().SetWeight(2, 1, -0.01f);
  EXPECT_TRUE(Graph(LinkSigns::Both, &before).links.empty());
}

TEST_F(NetworkGraphTest, Legend_GivesTheThicknessesLimitsAndEachMarkBesideItsColour) {
  LoadSmallTheme();
  ZeroWeights(4);
  net().SetWeight(2, 1, 0.5f);
  net().SetWeight(1, 1, 0.9f);  // on its own input: not drawn, so no measure of the others
  const NetworkGraph graph = Graph(LinkSigns::Both);
  std::vector<LegendSample> samples;
  std::string texts;
  for (const GraphLegendRow& row : graph.legend) {
    samples.push_back(row.sample);
    texts += row.text + "\n";
  }
  EXPECT_EQ(samples, (std::vector<LegendSample>{LegendSample::Positive, LegendSample::Negative, LegendSample::Thin,
                                                LegendSample::Medium, LegendSample::Thick, LegendSample::Changed,
                                                LegendSample::Lit, LegendSample::Given}));
  for (const char* part : {"0.2000 à 0.3000", "0.3000 à 0.4000", "au moins 0.4000", "tirets", "losange",
                           "disque", "double cercle"}) {
    EXPECT_NE(texts.find(part), std::string::npos) << part << " in\n" << texts;
  }
}

TEST_F(NetworkGraphTest, ThemesOfMoreThanThirtySymbols_OrNone_HaveNoGraph_AndSaySo) {
  const auto theme_of = [&](int symbols) {
    std::string names;
    for (int k = 1; k <= symbols; ++k) names += "S" + std::to_string(k) + "\r\n";
    Load(WriteTheme("T" + std::to_string(symbols), names + "FIN\r\n", "S1\r\n*\r\nFIN\r\n", "S1\r\n*\r\nFIN\r\n"));
    return Graph(LinkSigns::Positive);
  };
  EXPECT_EQ(theme_of(30).neurons.size(), 31u);
  const NetworkGraph large = theme_of(31);
  EXPECT_TRUE(large.neurons.empty());
  EXPECT_TRUE(large.links.empty());
  EXPECT_NE(large.summary.find("30 symboles au plus, FIN à part ; celui-ci en a 31"), std::string::npos)
      << large.summary;
  const NetworkGraph none = BuildNetworkGraph(program->theme, net(), inputs, 0, LinkSigns::Both);
  EXPECT_TRUE(none.neurons.empty());
  EXPECT_NE(none.summary.find("aucun thème"), std::string::npos);
}

}  // namespace
}  // namespace vemo::test
