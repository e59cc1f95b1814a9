// The status lines: given texts replace their line, absent ones stay, every call repaints.
#include <gtest/gtest.h>

#include "status/status_panel.h"
#include "support/fake_platform.h"

namespace vemo {
namespace {

TEST(SetStatusLines, OnlyGivenLinesChangeAndEveryCallRepaints) {
  test::FakePlatform platform;
  StatusPanel panel(platform);
  panel.SetColours(CLR_DARKBLUE, CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL);
  panel.SetStatusLines("un", "deux", "trois", "quatre");
  panel.SetStatusLines(NoLine, "x", NoLine, NoLine);
  EXPECT_EQ(panel.Line(1), "un");
  EXPECT_EQ(panel.Line(2), "x");
  EXPECT_EQ(panel.Line(3), "trois");
  EXPECT_EQ(panel.Line(4), "quatre");
  EXPECT_EQ(panel.ColourOf(1), CLR_DARKBLUE);
  panel.SetStatusLines("", NoLine, NoLine, NoLine);
  EXPECT_EQ(panel.Line(1), "");
  panel.Repaint();
  EXPECT_EQ(platform.client_invalidations, 4);
}

TEST(SetStatusLines, OverlongTextIsCutOnACharacterBoundary) {
  test::FakePlatform platform;
  StatusPanel panel(platform);
  std::string text(StatusPanel::LineCapacity - 1, 'a');
  text += "é";  // two bytes: only the first would fit
  panel.SetStatusLines(text, NoLine, NoLine, NoLine);
  EXPECT_EQ(panel.Line(1), std::string(StatusPanel::LineCapacity - 1, 'a'));
}

TEST(SetStatusLines, ControlCharactersAreShownAsMarks) {
  test::FakePlatform platform;
  StatusPanel panel(platform);
  panel.SetStatusLines("Symbole « A\nB\x1B[2J » illégal.", NoLine, NoLine, NoLine);
  EXPECT_EQ(panel.Line(1), "Symbole « A␊B␛[2J » illégal.");
  // A line given its own text again stays as it is.
  panel.SetStatusLines(panel.Line(1), NoLine, NoLine, NoLine);
  EXPECT_EQ(panel.Line(1), "Symbole « A␊B␛[2J » illégal.");
  std::string text(StatusPanel::LineCapacity - 2, 'a');
  panel.SetStatusLines(text + "\x1B", NoLine, NoLine, NoLine);  // the mark takes 3 bytes
  EXPECT_EQ(panel.Line(1), text);
}

}  // namespace
}  // namespace vemo
