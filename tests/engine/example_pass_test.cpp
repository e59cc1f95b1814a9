// The demonstration pass through message boxes, and the evaluation's counts.
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace vemo::test {
namespace {

class Demonstration : public EngineFixture {
 protected:
  void Demonstrate() {
    net.LearningMode = 0;
    theme.SelectTable(ExamplesTable);
    RunExamplePass(engine);
  }
};

TEST_F(Demonstration, BeforeLearning_ShowsEveryExampleWithNothingOn) {
  WriteTheme({"P", "Q"}, {}, {"P", "Q", "*", "Q", "*", "P"});
  Demonstrate();
  ASSERT_EQ(platform.message_boxes.size(), 2u);
  EXPECT_EQ(platform.message_boxes[0].title, "exemple 1 :  P Q");
  EXPECT_EQ(platform.message_boxes[0].text, "Généralisation ");
  EXPECT_EQ(platform.message_boxes[0].window_id, 1000);
  EXPECT_EQ(platform.message_boxes[0].style, 0x4031u);
  EXPECT_EQ(platform.message_boxes[1].title, "exemple 2 :  Q");
  EXPECT_EQ(net.ExamplesTested, 2);
  EXPECT_EQ(net.ExamplesRecalled, 0);
}

TEST_F(Demonstration, AfterLearning_CompletesAPartialExample) {
  WriteTheme({"four", "évier", "lit"}, ExampleTokens({{"four", "évier"}, {"lit"}}), {"four", "*"});
  RunLearning(engine);
  Demonstrate();
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_EQ(platform.message_boxes[0].title, "exemple 1 :  four");
  EXPECT_EQ(platform.message_boxes[0].text, "Généralisation  four évier");
}

TEST_F(Demonstration, CancelOnTheFirstBox_StopsThePass) {
  WriteTheme({"P"}, {}, {"P", "*", "P", "*"});
  platform.message_box_answers = {MBID_CANCEL};
  Demonstrate();
  EXPECT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_EQ(net.ExamplesTested, 1);
}

TEST_F(Demonstration, ExamplesStartingWithFin_ShowNothing) {
  WriteTheme({"P"}, {}, {});
  Demonstrate();
  EXPECT_TRUE(platform.message_boxes.empty());
  EXPECT_EQ(net.ExamplesTested, 0);
}

TEST_F(EngineFixture, Evaluation_CountsOnlyExamplesWhoseEveryOutputMatches) {
  Load({{"A", "B"}, {{"A"}, {"B"}}});
  net.LearningMode = 1;
  net.SetWeight(1, 1, 1.0f);  // example {A}: A on, B off, FIN off: recalled
  net.SetWeight(3, 2, 1.0f);  // example {B}: B stays off and FIN comes on: not recalled
  theme.SelectTable(ListsTable);
  RunExamplePass(engine);
  EXPECT_EQ(net.ExamplesTested, 2);
  EXPECT_EQ(net.ExamplesRecalled, 1);
  EXPECT_TRUE(platform.message_boxes.empty());
}

}  // namespace
}  // namespace vemo::test
