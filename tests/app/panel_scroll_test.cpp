// The main window's layout in a narrow or low client: the help texts' lines, and the status
// panel scrolled between its first and its newest lines.
#include <algorithm>
#include <string>
#include <vector>

#include "app/button_row.h"
#include "app/main_layout.h"
#include "app/main_window_paint.h"
#include "app_fixture.h"
#include "platform/utf8.h"
#include "status/text_line.h"
#include "support/recording_presentation_space.h"

namespace vemo {
namespace {

using test::AppFixture;
using test::DrawnText;
using test::RecordingPresentationSpace;

// Every width from one pixel to the band's: each help text comes back whole from its lines,
// none longer than a line but a word alone, a last word longer than the line included.
TEST(HelpLines, EveryWidth_LinesRejoinIntoTheText_NoneTooLong) {
  for (std::int32_t width = 1; width <= BandWidth; ++width) {
    const MainLayout layout = LayoutForWidth(width);
    for (const std::string_view text : ButtonHelpTexts) {
      std::string joined;
      std::int32_t lines = 0;
      for (std::string_view rest = text; !rest.empty(); ++lines) {
        const std::string_view line = layout.TakeHelpLine(rest);
        ASSERT_FALSE(line.empty()) << width;
        const bool one_word = line.substr(0, line.size() - 1).find(' ') == std::string_view::npos;
        EXPECT_TRUE(one_word || static_cast<std::int32_t>(Utf8CharacterCount(line)) <= layout.help_chars + 1)
            << width << ": " << line;
        joined += line;
      }
      EXPECT_EQ(joined, text) << width;
      EXPECT_LE(lines, layout.help_lines) << width;
    }
  }
}

struct ScrollCase {
  std::int32_t status_baseline;
  std::int32_t last_baseline;
  std::int32_t back;
  std::int32_t range;
  std::int32_t newest;
  std::int32_t rise;
};

// At the fixed layout in a client 200 high, separator at y 66, a 16-pixel line: the last
// baseline must reach y 72, a status line's top (12 above its baseline) stay within 200.
TEST(PanelScrollArithmetic, RisesToTheStatusLines_KeptWithinTheRange) {
  const MainLayout layout = LayoutForWidth(BandWidth);
  const CharBox box{12, 16};
  const std::vector<ScrollCase> cases = {
      {150, 100, 0, 0, 0, 0},     // fits
      {150, 72, 30, 0, 0, 0},     // just fits: nothing to scroll to
      {150, 71, 0, 1, 1, 1},      // a pixel too low
      {150, 50, 0, 22, 22, 22},   // the last line just above the separator
      {150, 50, 10, 22, 22, 12},  // scrolled back
      {150, 50, 99, 22, 22, 0},   // back to the first lines, no further
      {150, 50, -5, 22, 22, 22},  // no further than the last line
      {180, 20, 0, 52, 8, 8},     // status lines taller than the room: the first at the top
      {180, 20, -30, 52, 8, 38},  // scrolled on to the last line
      {180, 20, -99, 52, 8, 52},
  };
  for (const ScrollCase& c : cases) {
    const PanelScroll scroll = ScrollPanel(layout, 200, c.status_baseline, c.last_baseline, box, c.back);
    EXPECT_EQ(scroll.range, c.range) << c.last_baseline << " " << c.back;
    EXPECT_EQ(scroll.newest, c.newest) << c.last_baseline << " " << c.back;
    EXPECT_EQ(scroll.rise, c.rise) << c.last_baseline << " " << c.back;
    EXPECT_EQ(scroll.page, 200 - layout.separator_y);
    EXPECT_EQ(scroll.line, 16);
  }
}

// A client 300 x 400 with a 12 x 16 box (characters 7 pixels wide): its buttons on three
// rows, too low for a panel whose fourth status line wraps over several lines, high enough
// for its status lines.
class LowClientTest : public AppFixture {
 protected:
  static constexpr Rect Client{0, 0, 300, 400};
  static constexpr CharBox Box{12, 16};

  void SetUp() override {
    AppFixture::SetUp();
    window.ChildArea(ButtonRect(0), Client.right);  // the buttons placed for this width
    std::string allowed;
    for (int k = 0; k < 20; ++k) allowed += "descripteur" + std::to_string(k) + ";";
    program->status.SetStatusLines("un", "deux", "trois", allowed);
  }
  std::vector<DrawnText> PanelTexts() {
    RecordingPresentationSpace ps(Client, Box);
    window.Paint(ps, Client);
    std::vector<DrawnText> panel;
    for (const DrawnText& text : ps.texts) {
      if (text.char_width == 0) panel.push_back(text);  // the help bar's are narrower
    }
    return panel;
  }
  std::int32_t Separator() const { return LayoutForWidth(Client.right).separator_y; }
  // The texts of the status lines: those after the blank line.
  static std::vector<DrawnText> StatusTexts(const std::vector<DrawnText>& panel) {
    auto blank = std::find_if(panel.begin(), panel.end(), [](const DrawnText& t) { return t.text.empty(); });
    return {blank == panel.end() ? blank : std::next(blank), panel.end()};
  }
};

TEST_F(LowClientTest, NewestLineAboveTheSeparator_FirstLineAtItsPlaceScrolledBack) {
  const PanelScroll newest = window.LayOutPanel(Box, Client.right, Client.top, 0);
  ASSERT_GT(newest.range, 0);
  EXPECT_EQ(newest.rise, newest.range);
  EXPECT_EQ(newest.page, Client.top - Separator());
  std::vector<DrawnText> texts = PanelTexts();
  ASSERT_FALSE(texts.empty());
  // The last line's descenders and two pixels clear the separator.
  EXPECT_EQ(texts.back().at.y, Separator() + Box.height / 4 + 2);
  EXPECT_EQ(texts.front().at.y, Client.top + PanelStart.y + newest.range);

  // Scrolled back past its first lines, the panel stops with them at their place.
  window.ScrollPanel(newest.range + 50);
  texts = PanelTexts();
  EXPECT_EQ(texts.front().text, "- paramètres courants :");
  EXPECT_EQ(texts.front().at, (Point{PanelStart.x, Client.top + PanelStart.y}));
  EXPECT_EQ(program->window.PanelBack, newest.range);
  EXPECT_EQ(window.LayOutPanel(Box, Client.right, Client.top, 0).rise, 0);

  // Halfway, every line stands by the same rise from where the newest view put it; those
  // the separator would cut are not drawn, and no row lower.
  window.ScrollPanel(newest.range / 2);
  const std::vector<DrawnText> halfway = PanelTexts();
  window.ScrollPanel(0);
  const std::vector<DrawnText> back_at_newest = PanelTexts();
  ASSERT_LT(halfway.size(), back_at_newest.size());
  EXPECT_GE(halfway.back().at.y, Separator() + Box.height / 4 + 2);
  EXPECT_LT(back_at_newest[halfway.size()].at.y - newest.range / 2, Separator() + Box.height / 4 + 2);
  for (std::size_t k = 0; k < halfway.size(); ++k) {
    EXPECT_EQ(back_at_newest[k].at.y - halfway[k].at.y, newest.range / 2) << halfway[k].text;
  }
}

// Status lines taller than the room: the first of them at the top, the rest by scrolling on.
TEST_F(LowClientTest, StatusLinesTallerThanTheRoom_FirstOfThemAtTheTop) {
  std::string allowed;
  for (int k = 0; k < 60; ++k) allowed += "descripteur" + std::to_string(k) + ";";
  program->status.SetStatusLines("un", "deux", "trois", allowed);
  const PanelScroll scroll = window.LayOutPanel(Box, Client.right, Client.top, 0);
  ASSERT_LT(scroll.newest, scroll.range);
  std::vector<DrawnText> status = StatusTexts(PanelTexts());
  ASSERT_FALSE(status.empty());
  EXPECT_EQ(status.front().text, "un");
  EXPECT_EQ(TextArea(status.front().at, 2, Box).top, Client.top);
  // The rows below the last whole one wait for the scroll: none is cut by the separator.
  EXPECT_GE(status.back().at.y, Separator() + Box.height / 4 + 2);
  EXPECT_LT(status.back().at.y - Box.height, Separator() + Box.height / 4 + 2);
  window.ScrollPanel(scroll.newest - scroll.range);
  status = StatusTexts(PanelTexts());
  EXPECT_EQ(status.back().at.y, Separator() + Box.height / 4 + 2);
}

TEST_F(LowClientTest, PanelThatFits_NeverScrolls) {
  program->status.SetStatusLines("un", "deux", "trois", "quatre");
  const std::vector<DrawnText> placed = PanelTexts();
  window.ScrollPanel(40);
  EXPECT_EQ(window.LayOutPanel(Box, Client.right, Client.top, 0).range, 0);
  const std::vector<DrawnText> after = PanelTexts();
  ASSERT_EQ(after.size(), placed.size());
  for (std::size_t k = 0; k < after.size(); ++k) EXPECT_EQ(after[k].at, placed[k].at);
  EXPECT_EQ(program->window.PanelBack, 0);
}

// The scroll bar's margin: the wrapped status line ends short of it, the panel growing for it.
TEST_F(LowClientTest, Margin_LinesEndShortOfIt) {
  const std::int32_t margin = 40;
  const auto rightmost = [this] {
    std::int32_t right = 0;
    for (const DrawnText& text : PanelTexts()) {
      if (!text.text.starts_with("descripteur")) continue;
      right = std::max(right, TextArea(text.at, static_cast<std::int32_t>(Utf8CharacterCount(text.text)), Box).right);
    }
    return right;
  };
  const PanelScroll without = window.LayOutPanel(Box, Client.right, Client.top, 0);
  EXPECT_GT(rightmost(), Client.right - margin);
  const PanelScroll with = window.LayOutPanel(Box, Client.right, Client.top, margin);
  EXPECT_LE(rightmost(), Client.right - margin);
  EXPECT_GT(with.range, without.range);
}

}  // namespace
}  // namespace vemo
