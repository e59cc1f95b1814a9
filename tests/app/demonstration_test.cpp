// The demonstration command's message boxes: title, text, style, and Cancel.
#include "app/demonstration.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "support/fake_platform.h"

namespace vemo::test {
namespace {

class Demonstration : public EngineFixture {
 protected:
  FakePlatform platform;
};

// In the lists « * » closes an example, so the test tokens make two examples and two boxes. P is
// not among the theme's symbols: the second title still shows it, while the recall gives lit
// alone.
TEST_F(Demonstration, RunDemonstration_ShowsOneBoxPerExampleWithItsTitleAndRecall) {
  WriteTheme({"four", "évier", "lit"}, ExampleTokens({{"four", "évier"}, {"lit"}}), {"four", "*", "lit", "P", "*"});
  // Learning runs first so that four alone, in the first test example, brings back évier, learnt
  // beside it.
  RunLearning(theme, net, cycles);
  RunDemonstration(platform, theme, net);
  EXPECT_EQ(net.LearningMode, 0);
  ASSERT_EQ(platform.message_boxes.size(), 2u);
  EXPECT_EQ(platform.message_boxes[0].title, "exemple 1 :  four");
  EXPECT_EQ(platform.message_boxes[0].text, "Généralisation  four évier");
  EXPECT_EQ(platform.message_boxes[0].window_id, 1000);
  EXPECT_EQ(platform.message_boxes[0].style, 0x4031u);
  EXPECT_EQ(platform.message_boxes[1].title, "exemple 2 :  lit P");
  EXPECT_EQ(platform.message_boxes[1].text, "Généralisation  lit");
}

TEST_F(Demonstration, RunDemonstration_Cancel_StopsAtThatBox) {
  WriteTheme({"P"}, {}, {"P", "*", "P", "*", "P", "*"});
  // Three examples wait to be tested: OK passes the first box and Cancel ends at the second, so
  // the third is not shown.
  platform.message_box_answers = {MBID_OK, MBID_CANCEL};
  RunDemonstration(platform, theme, net);
  EXPECT_EQ(platform.message_boxes.size(), 2u);
  EXPECT_EQ(platform.message_boxes[1].text, "Généralisation ");  // nothing learnt yet
  EXPECT_EQ(net.ExamplesTested, 2);
}

}  // namespace
}  // namespace vemo::test
