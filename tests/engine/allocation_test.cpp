// A learning run allocates nothing: every global allocation is counted while it runs.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "support/allocation_counter.h"

namespace vemo::test {
namespace {

TEST_F(EngineFixture, RunLearning_AllocatesNothing) {
  std::vector<std::vector<std::string>> examples = {{"a", "b"}, {"b", "c", "d"}, {}, {"x"}, {"d", "a"}};
  for (int k = 0; k < 250; ++k) examples.push_back({"c"});
  Load({{"a", "b", "c", "d"}, examples});
  LearningOutcome outcome;
  EXPECT_EQ(AllocationsDuring([&] { outcome = RunLearning(theme, net, cycles); }), 0);
  EXPECT_EQ(outcome.Unlearnt, 2);  // the outcome was built too
  EXPECT_EQ(outcome.Unrecorded, 15);
}

}  // namespace
}  // namespace vemo::test
