// The first token of the lists or examples that names no symbol, with its place.
#include <gtest/gtest.h>

#include "engine/unknown_token.h"
#include "engine_fixture.h"

namespace vemo::test {
namespace {

TEST_F(EngineFixture, FirstUnknownToken_FindsTheFirstInListsThenExamplesWithItsLine) {
  WriteTheme({"A", "B"}, {"A", "*", "B", "*"}, {"A", "c", "*", "d", "*"});
  auto unknown = FirstUnknownToken(theme);
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->Token, "c");
  EXPECT_EQ(unknown->Table, ExamplesTable);
  EXPECT_EQ(unknown->Line, 2);
  EXPECT_EQ(unknown->Count, 2);

  WriteTheme({"A", "B"}, {"A", "*", "A", "é", "*", "", "*"}, {"x", "*"});
  unknown = FirstUnknownToken(theme);
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->Token, "é");
  EXPECT_EQ(unknown->Table, ListsTable);
  EXPECT_EQ(unknown->Line, 4);
  EXPECT_EQ(unknown->Count, 3);  // "é", the empty token and "x"
}

TEST_F(EngineFixture, FirstUnknownToken_StarsAndKnownSymbols_GiveNothing) {
  WriteTheme({"A", "B"}, {"A", "*", "*", "B"}, {"B", "A", "*"});
  EXPECT_FALSE(FirstUnknownToken(theme));
}

TEST_F(EngineFixture, FirstUnknownToken_EmptyToken_IsUnknown) {
  WriteTheme({"A"}, {"A", "", "*"}, {});
  const auto unknown = FirstUnknownToken(theme);
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->Token, "");
  EXPECT_EQ(unknown->Line, 2);
}

}  // namespace
}  // namespace vemo::test
