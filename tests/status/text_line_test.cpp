// DrawTextLine's layout: whole lines, wrapping at the four break characters, line ends.
#include <gtest/gtest.h>

#include "status/text_line.h"
#include "support/recording_presentation_space.h"

namespace vemo {
namespace {

using test::RecordingPresentationSpace;

// Box width 12 gives characters 7 pixels wide; lines are 16 pixels high.
TEST(DrawTextLine, NarrowTextIsDrawnWholeEvenWhenItRunsPastTheEdge) {
  RecordingPresentationSpace ps;
  const std::string fifty(50, 'x');  // 350 pixels
  // The text's own width, 350 of 600 pixels, decides that it is not split. The second call starts
  // at 300 and ends at 650, past the edge, yet it is still one piece.
  Point at{0, 100};
  DrawTextLine(ps, fifty, LineEnd::Break, at, 600);
  at = {300, 100};
  DrawTextLine(ps, fifty, LineEnd::Continue, at, 600);
  ASSERT_EQ(ps.texts.size(), 2u);
  EXPECT_EQ(ps.texts[0].at, (Point{0, 100}));
  EXPECT_EQ(ps.texts[1].at, (Point{300, 100}));
  EXPECT_EQ(at, (Point{650, 100}));
}

TEST(DrawTextLine, LineBreakMovesToTheStartOfTheNextLine) {
  RecordingPresentationSpace ps;
  Point at{50, 298};
  // Going down a line lowers y: 298 - 16 = 282, and x returns to 0.
  DrawTextLine(ps, "abc", LineEnd::Break, at, 600);
  EXPECT_EQ(at, (Point{0, 282}));
  // A null text draws nothing and its line end is ignored, so the position stays at 282.
  DrawTextLine(ps, nullptr, LineEnd::Break, at, 600);
  EXPECT_EQ(at, (Point{0, 282}));
  EXPECT_EQ(ps.texts.size(), 1u);
}

TEST(DrawTextLine, WideTextWrapsAfterBreakCharactersWhichStayOnTheirLine) {
  RecordingPresentationSpace ps;
  // Client 70 pixels = 10 characters; the text is 19 characters wide.
  Point at{0, 100};
  DrawTextLine(ps, "ab cd;ef.gh-ijklmno", LineEnd::Break, at, 70);
  // Each piece keeps its break character and is placed by its full width: "gh-" would end at 63 +
  // 21 = 84, past 70, so it wraps. "ijklmno" then ends at 21 + 49 = 70 exactly, which still fits.
  const std::vector<std::string> words{"ab ", "cd;", "ef.", "gh-", "ijklmno"};
  EXPECT_EQ(ps.TextStrings(), words);
  EXPECT_EQ(ps.texts[0].at, (Point{0, 100}));
  EXPECT_EQ(ps.texts[1].at, (Point{21, 100}));
  EXPECT_EQ(ps.texts[2].at, (Point{42, 100}));
  EXPECT_EQ(ps.texts[3].at, (Point{0, 84}));
  EXPECT_EQ(ps.texts[4].at, (Point{21, 84}));
  EXPECT_EQ(at, (Point{0, 68}));
}

TEST(DrawTextLine, WordWiderThanTheWindowGetsALineOfItsOwnAfterAnEmptyOne) {
  RecordingPresentationSpace ps;
  Point at{0, 100};
  // Sixteen characters make 112 pixels with no break character. The wrap happens even from x 0,
  // which leaves the line at 100 empty.
  DrawTextLine(ps, "abcdefghijklmnop", LineEnd::Continue, at, 70);
  ASSERT_EQ(ps.texts.size(), 1u);
  EXPECT_EQ(ps.texts[0].at, (Point{0, 84}));
  EXPECT_EQ(at, (Point{112, 84}));
}

TEST(DrawTextLine, AccentedLettersCountAsOneCharacter) {
  RecordingPresentationSpace ps;
  Point at{0, 100};
  // Five bytes in UTF-8 but three characters: 3 x 7 = 21.
  DrawTextLine(ps, "été", LineEnd::Continue, at, 600);
  EXPECT_EQ(at.x, 21);
}

}  // namespace
}  // namespace vemo
