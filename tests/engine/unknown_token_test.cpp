// The first token of the lists or examples that names no symbol.
#include <gtest/gtest.h>

#include "engine/unknown_token.h"
#include "engine_fixture.h"

namespace vemo::test {
namespace {

TEST_F(EngineFixture, FirstUnknownToken_FindsTheFirstInListsThenExamples) {
  WriteTheme({"A", "B"}, {"A", "*", "B", "*"}, {"A", "c", "*", "d", "*"});
  EXPECT_EQ(FirstUnknownToken(theme), "c");
  WriteTheme({"A", "B"}, {"A", "é", "*", "", "*"}, {"x", "*"});
  EXPECT_EQ(FirstUnknownToken(theme), "é");
}

TEST_F(EngineFixture, FirstUnknownToken_StarsAndKnownSymbols_GiveNothing) {
  WriteTheme({"A", "B"}, {"A", "*", "*", "B"}, {"B", "A", "*"});
  EXPECT_EQ(FirstUnknownToken(theme), std::nullopt);
}

TEST_F(EngineFixture, FirstUnknownToken_EmptyToken_IsUnknown) {
  WriteTheme({"A"}, {"A", "", "*"}, {});
  EXPECT_EQ(FirstUnknownToken(theme), "");
}

}  // namespace
}  // namespace vemo::test
