// The demonstration pass and what it hands over for each example, and the evaluation's counts.
#include "engine/example_pass.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace vemo::test {
namespace {

// The pass hands each demonstration example over; `answers` says whether to go on.
class Demonstration : public EngineFixture {
 protected:
  struct Shown {
    int number;
    std::string example, recall;
  };
  void Demonstrate() {
    net.LearningMode = 0;
    theme.SelectTable(ExamplesTable);
    RunExamplePass(theme, net, [this](const DemonstrationExample& e) {
      shown.push_back({e.Number, std::string(e.ExampleText), std::string(e.RecallText)});
      const bool go_on = answers.empty() || answers.front();
      if (!answers.empty()) answers.pop_front();
      return go_on;
    });
  }
  std::vector<Shown> shown;
  std::deque<bool> answers;
};

TEST_F(Demonstration, BeforeLearning_ShowsEveryExampleWithNothingOn) {
  WriteTheme({"P", "Q"}, {}, {"P", "Q", "*", "Q", "*", "P"});
  Demonstrate();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].number, 1);
  EXPECT_EQ(shown[0].example, " P Q");
  EXPECT_EQ(shown[0].recall, "");
  EXPECT_EQ(shown[1].number, 2);
  EXPECT_EQ(shown[1].example, " Q");
  EXPECT_EQ(net.ExamplesTested, 2);
  EXPECT_EQ(net.ExamplesRecalled, 0);
}

TEST_F(Demonstration, AfterLearning_CompletesAPartialExample) {
  WriteTheme({"four", "évier", "lit"}, ExampleTokens({{"four", "évier"}, {"lit"}}), {"four", "*"});
  RunLearning(theme, net, cycles);
  Demonstrate();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].example, " four");
  EXPECT_EQ(shown[0].recall, " four évier");
}

TEST_F(Demonstration, CancelOnTheFirstBox_StopsThePass) {
  WriteTheme({"P"}, {}, {"P", "*", "P", "*"});
  answers = {false};
  Demonstrate();
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(net.ExamplesTested, 1);
}

TEST_F(Demonstration, ExamplesStartingWithFin_ShowNothing) {
  WriteTheme({"P"}, {}, {});
  Demonstrate();
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(net.ExamplesTested, 0);
}

TEST_F(EngineFixture, Evaluation_CountsOnlyExamplesWhoseEveryOutputMatches) {
  Load({{"A", "B"}, {{"A"}, {"B"}}});
  net.LearningMode = 1;
  net.SetWeight(1, 1, 1.0f);  // example {A}: A on, B off, FIN off: recalled
  net.SetWeight(3, 2, 1.0f);  // example {B}: B stays off and FIN comes on: not recalled
  theme.SelectTable(ListsTable);
  bool shown = false;
  RunExamplePass(theme, net, [&shown](const DemonstrationExample&) { return shown = true; });
  EXPECT_EQ(net.ExamplesTested, 2);
  EXPECT_EQ(net.ExamplesRecalled, 1);
  EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace vemo::test
