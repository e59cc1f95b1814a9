// The main window's drawing, to the pixel: panel texts, colours, separator, help bar.
#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

#include "app/button_row.h"
#include "app/main_window_paint.h"
#include "app_fixture.h"
#include "dialogs/personalisation/background_colours.h"
#include "platform/utf8.h"
#include "status/text_line.h"
#include "support/recording_presentation_space.h"

namespace vemo {
namespace {

using test::AppFixture;
using test::DrawnFill;
using test::DrawnLine;
using test::DrawnText;
using test::RecordingPresentationSpace;

using Text = std::tuple<int, int, std::string, Colour>;  // x, y, text, colour
using Line = std::tuple<int, int, int, int, Colour>;     // from x, y, to x, y, colour
using Fill = std::tuple<Rect, Colour>;

// Flattens each recorded text into a tuple, in drawing order, so that a whole panel compares with
// one ==. The character width is dropped here; tests that need it read ps.texts directly.
std::vector<Text> Texts(const RecordingPresentationSpace& ps) {
  std::vector<Text> out;
  for (const DrawnText& t : ps.texts) out.emplace_back(t.at.x, t.at.y, t.text, t.colour);
  return out;
}
std::vector<Line> Lines(const RecordingPresentationSpace& ps) {
  std::vector<Line> out;
  for (const DrawnLine& l : ps.lines) out.emplace_back(l.from.x, l.from.y, l.to.x, l.to.y, l.colour);
  return out;
}
std::vector<Fill> Fills(const RecordingPresentationSpace& ps) {
  std::vector<Fill> out;
  for (const DrawnFill& f : ps.fills) out.emplace_back(f.area, f.colour);
  return out;
}

// A 640 × 346 client with a 12 × 16 character box: characters 7 pixels wide, lines
// 16 high, the first line at y 298.
class PaintTest : public AppFixture {
 protected:
  // Passes the whole client as the area to redraw, so this asks for a full repaint even when
  // HelpBarOnly is set. The recorder is returned by value, but what painting writes to
  // program->window, such as ClientWidth, stays for the rest of the test.
  RecordingPresentationSpace Paint(Rect client = {0, 0, 640, 346}) {
    RecordingPresentationSpace ps(client);
    window.Paint(ps, client);
    return ps;
  }
  void SetLines() { program->status.SetStatusLines("un", "deux", "trois", "quatre"); }
};

TEST_F(PaintTest, NoTheme_ShowsOnlyTheParametersTitleMaximumBlankLineAndStatusLines) {
  SetLines();
  const RecordingPresentationSpace ps = Paint();
  // Rows go down by 16 from y 298, since y grows upwards. A value starts where its label ends: the
  // label has 35 characters, so "120" stands at 35 × 7 = 245. Counting UTF-8 bytes would give 252,
  // because the é takes two. The empty text is the blank row before the status lines, and it is
  // recorded like the others.
  const std::vector<Text> expected = {
      {50, 298, "- paramètres courants :", CLR_RED},
      {0, 282, "nombre max de neurones du réseau = ", CLR_RED},
      {245, 282, "120", CLR_RED},
      {0, 266, "", CLR_NEUTRAL},
      {0, 250, "un", CLR_NEUTRAL},
      {0, 234, "deux", CLR_NEUTRAL},
      {0, 218, "trois", CLR_NEUTRAL},
      {0, 202, "quatre", CLR_NEUTRAL},
  };
  EXPECT_EQ(Texts(ps), expected);
}

TEST_F(PaintTest, ThemeDesignated_ShowsPathNeuronsEpsilonCycleAndExampleNumber) {
  SetLines();
  program->theme.ThemePath = "/t/ANIMAUX";
  program->theme.NeuronCount = 12;
  program->network.CycleNumber = 3;
  program->network.ExampleIndex = 4;
  const RecordingPresentationSpace ps = Paint();
  // The theme adds five rows, so the blank row moves from 266 to 266 - 5 × 16 = 186 and the status
  // lines follow it. The values again stand at the label's length times 7: 17 characters give 119,
  // 51 give 357 and 8 give 56. ExampleIndex counts from 0 and is shown from 1, so 4 reads "5".
  const std::vector<Text> expected = {
      {50, 298, "- paramètres courants :", CLR_RED},
      {0, 282, "nombre max de neurones du réseau = ", CLR_RED},
      {245, 282, "120", CLR_RED},
      {0, 266, "chemin au thème :", CLR_NEUTRAL},
      {119, 266, "/t/ANIMAUX", CLR_NEUTRAL},
      {0, 250, "nombre de neurones activés (représentants le thème)", CLR_NEUTRAL},
      {357, 250, "12", CLR_NEUTRAL},
      {0, 234, "epsilon=0.01", CLR_NEUTRAL},
      {0, 218, "cycle n°", CLR_NEUTRAL},
      {56, 218, "3", CLR_NEUTRAL},
      {0, 202, "exemples généré :", CLR_NEUTRAL},
      {119, 202, "5", CLR_NEUTRAL},
      {0, 186, "", CLR_NEUTRAL},
      {0, 170, "un", CLR_NEUTRAL},
      {0, 154, "deux", CLR_NEUTRAL},
      {0, 138, "trois", CLR_NEUTRAL},
      {0, 122, "quatre", CLR_NEUTRAL},
  };
  EXPECT_EQ(Texts(ps), expected);
}

TEST_F(PaintTest, EpsilonLine_FollowsTheOption) {
  // Without a path the epsilon row is not drawn at all, so even a dummy theme is needed here.
  program->theme.ThemePath = "T";
  for (const auto& [divided, text] : {std::pair{0, "epsilon=0.01"}, std::pair{1, "epsilon=0.001"}}) {
    program->options.EpsilonDivided = divided;
    const std::vector<std::string> texts = Paint().TextStrings();
    // Index 7 counts drawn texts, not rows, a label and its value being two: title, maximum (2),
    // path (2) and neuron count (2) take 0 to 6. A text added above epsilon shifts this index and
    // those of the next test.
    EXPECT_EQ(texts.at(7), text) << "EpsilonDivided " << divided;
  }
}

TEST_F(PaintTest, ThemeJustDesignated_ExampleNumberReadsOne) {
  program->theme.ThemePath = "T";
  // ExampleIndex is left as the fixture sets it. The cycle row takes texts 8 and 9, so the example
  // label is 10 and its number 11.
  const std::vector<std::string> texts = Paint().TextStrings();
  EXPECT_EQ(texts.at(10), "exemples généré :");
  EXPECT_EQ(texts.at(11), "1");
}

TEST_F(PaintTest, StatusLines_DrawnInTheirOwnColours) {
  SetLines();
  program->status.SetColours(CLR_DARKBLUE, CLR_DARKRED, CLR_GREEN, CLR_NEUTRAL);
  const std::vector<Text> texts = Texts(Paint());
  // Without a theme there are four texts before the status lines: title, maximum label, its value
  // and the blank row. The status lines are therefore 4 to 7, and the assertion stops the test
  // before they are indexed in a shorter list.
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts[4], (Text{0, 250, "un", CLR_DARKBLUE}));
  EXPECT_EQ(texts[5], (Text{0, 234, "deux", CLR_DARKRED}));
  EXPECT_EQ(texts[6], (Text{0, 218, "trois", CLR_GREEN}));
  EXPECT_EQ(texts[7], (Text{0, 202, "quatre", CLR_NEUTRAL}));
}

TEST_F(PaintTest, FullPaint_DrawsBackgroundSeparatorBandAndHelpBarFrameAtTheWindowsWidth) {
  const RecordingPresentationSpace ps = Paint({0, 0, 700, 400});
  // Order matters: the background covers the whole client, so the band must be filled after it or
  // it would be painted over.
  const std::vector<Fill> fills = {{Rect{0, 0, 700, 400}, SYSCLR_WINDOW},
                                   {Rect{0, 0, 700, 65}, CLR_PALEGRAY}};
  EXPECT_EQ(Fills(ps), fills);
  // The red separator lies just above the 65-pixel band. The grey lines are the top and left edges
  // of the help bar, and the horizontal ones end at 700, the client's width, not at a fixed 640.
  const std::vector<Line> lines = {{0, 66, 700, 66, CLR_RED},
                                   {1, 19, 700, 19, CLR_DARKGRAY},
                                   {1, 19, 1, 0, CLR_DARKGRAY}};
  EXPECT_EQ(Lines(ps), lines);
  EXPECT_EQ(program->window.ClientWidth, 700);
}

TEST_F(PaintTest, Background_FollowsTheIndexAndFallsBackToWhiteOutsideTheTable) {
  // Indexes 0 to 5 are the table's entries; -1 and 6 test the first values outside each end, and
  // 1000 one far beyond. The fallback is the same colour as entry 0.
  const std::vector<std::pair<int, Colour>> cases = {
      {0, SYSCLR_WINDOW}, {1, CLR_YELLOW}, {2, CLR_PALEGRAY}, {3, CLR_BLUE}, {4, CLR_CYAN},
      {5, CLR_PINK},      {-1, SYSCLR_WINDOW}, {6, SYSCLR_WINDOW}, {1000, SYSCLR_WINDOW}};
  for (const auto& [index, colour] : cases) {
    program->window.BackgroundColourIndex = index;
    const RecordingPresentationSpace ps = Paint();
    // Calling front() on an empty vector is undefined, so the test must stop here if nothing was
    // filled.
    ASSERT_FALSE(ps.fills.empty());
    EXPECT_EQ(ps.fills.front().colour, colour) << "index " << index;
    EXPECT_EQ(ps.fills.front().area, (Rect{0, 0, 640, 346}));
  }
}

// Whole, on one line, within the band's 640 pixels: "Listes" has 92 characters.
TEST_F(PaintTest, HelpBar_ShowsTheHoveredButtonsTextInBlack_WholeWithinTheBand) {
  // Hover index 0 means no button, hence no help text; 1 to 8 select the entry of the same index
  // in ButtonHelpTexts.
  for (int k = 0; k <= 8; ++k) {
    program->window.HoverIndex = k;
    const RecordingPresentationSpace ps = Paint();
    std::vector<const DrawnText*> help;
    for (const DrawnText& t : ps.texts) {
      // The help text is recognised by its position alone, as the panel's texts start at x 0 or 50
      // here. Moving the help text's origin means changing this point too.
      if (t.at == Point{3, 5}) help.push_back(&t);
    }
    if (k == 0) {
      EXPECT_TRUE(help.empty());
    } else {
      // Exactly one text at the origin also shows that the help was not drawn twice.
      ASSERT_EQ(help.size(), 1u) << k;
      EXPECT_EQ(help[0]->text, ButtonHelpTexts[k]) << k;
      EXPECT_EQ(help[0]->colour, CLR_BLACK) << k;
      // For the longest text, 92 characters, a width of 6 ends at 3 + 92 × 6 = 555 and fits, while
      // the panel's 7 would end at 647.
      EXPECT_LE(3 + static_cast<int>(Utf8CharacterCount(help[0]->text)) * help[0]->char_width, 640) << k;
      // A width of 0 would let the check above pass for a text of any length.
      EXPECT_GT(help[0]->char_width, 0) << k;
    }
  }
  // The loop compares the drawing with the table itself, so a changed entry would still pass
  // there; these literals pin the wording.
  EXPECT_EQ(ButtonHelpTexts[1], "charge un thème en mémoire : symboles, listes et exemples");
  EXPECT_EQ(ButtonHelpTexts[6],
            "accès au fichier des listes d'apprentissage du thème courant. ne modifie pas "
            "celles chargées");
  EXPECT_EQ(ButtonHelpTexts[8], "quitte le logiciel");
}

TEST_F(PaintTest, HelpBarOnly_WithinTheHelpBar_RedrawsTheHelpBarAloneAndClearsTheFlag) {
  program->window.HoverIndex = 3;
  program->window.HelpBarOnly = 1;
  RecordingPresentationSpace ps({0, 0, 640, 346});
  // The recorder has the full client, but the area to redraw is only the bar's 19 pixels. Both the
  // flag and this small area are needed for the short path.
  window.Paint(ps, {0, 0, 640, 19});
  const std::vector<Fill> fills = {{Rect{0, 0, 640, 19}, CLR_PALEGRAY}};
  EXPECT_EQ(Fills(ps), fills);
  const std::vector<Line> lines = {{1, 19, 640, 19, CLR_DARKGRAY}, {1, 19, 1, 0, CLR_DARKGRAY}};
  EXPECT_EQ(Lines(ps), lines);
  const std::vector<Text> texts = {{3, 5, std::string(ButtonHelpTexts[3]), CLR_BLACK}};
  EXPECT_EQ(Texts(ps), texts);
  EXPECT_EQ(program->window.HelpBarOnly, 0);
  EXPECT_EQ(program->window.ClientWidth, 0);  // only a full repaint records the width
}

TEST_F(PaintTest, HelpBarOnly_WholeWindowToRedraw_PaintsEverything) {
  program->window.HelpBarOnly = 1;
  const RecordingPresentationSpace ps = Paint();
  // Two fills, background and band, show that the full path ran; the help bar alone makes one.
  ASSERT_EQ(ps.fills.size(), 2u);
  EXPECT_EQ(ps.fills[1].area, (Rect{0, 0, 640, 65}));
  EXPECT_EQ(ps.texts.front().text, "- paramètres courants :");
  EXPECT_EQ(program->window.HelpBarOnly, 0);
}

TEST_F(PaintTest, LongStatusLine_WrapsAtTheClientsWidth) {
  // 300 pixels hold 42 characters of 7 pixels.
  program->status.SetStatusLines("une ligne d'état bien trop longue pour une fenêtre étroite", "",
                                 "", "");
  const RecordingPresentationSpace ps = Paint({0, 0, 300, 346});
  const std::vector<Text> texts = Texts(ps);
  ASSERT_GE(texts.size(), 6u);
  EXPECT_EQ(texts[4], (Text{0, 250, "une ", CLR_NEUTRAL}));
  std::string joined;
  int lowest = 250;
  // Stops at the first empty text, so that the empty status lines after the long one cannot lower
  // the minimum.
  for (std::size_t i = 4; i < texts.size() && std::get<2>(texts[i]) != ""; ++i) {
    joined += std::get<2>(texts[i]);
    lowest = std::min(lowest, std::get<1>(texts[i]));
  }
  EXPECT_EQ(joined, "une ligne d'état bien trop longue pour une fenêtre étroite");
  EXPECT_EQ(lowest, 234);  // one wrap
}

// Each text's area is where its pieces are painted, found from the drawing alone: the
// pieces drawn in order make the texts in order (the blank line between the parameters
// and the status lines aside), and a text's area is exactly what its pieces cover.
TEST_F(PaintTest, TextAreas_CoverExactlyWhatEachTextsPiecesPaint) {
  struct Case {
    const char* name;
    Rect client;
    int hover;
    const char* first_status;
  };
  const Case cases[] = {
      {"fixed layout", {0, 0, 640, 346}, 0, "un"},
      {"wrapped status line", {0, 0, 300, 346}, 0, "une ligne d'état bien trop longue pour une fenêtre étroite"},
      // Too low for the panel: it rises, its first lines leaving by the top.
      {"low client", {0, 0, 640, 180}, 0, "un"},
      {"narrow, help wrapped on two rows", {0, 0, 320, 346}, 6, "un"},
  };
  // Must equal the box the recorder uses when given only a client, or the areas would be measured
  // with other characters than the drawing.
  const CharBox box{12, 16};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    program->theme.ThemePath = "/t/ANIMAUX";
    program->status.SetStatusLines(c.first_status, "deux", " ", "quatre");
    program->window.HoverIndex = c.hover;
    // The platform places the buttons for the client's width before it paints.
    window.ChildArea(ButtonRect(0), c.client.right);
    const RecordingPresentationSpace ps = Paint(c.client);
    const std::vector<ReadableText> texts = window.ReadableTexts();
    const std::vector<Rect> areas = window.TextAreas(c.client, box);
    ASSERT_EQ(areas.size(), texts.size());

    std::size_t drawn = 0;
    // The last text is the help bar, checked separately below.
    for (std::size_t k = 0; k + 1 < texts.size(); ++k) {
      // The drawn blank row has no entry in ReadableTexts, so it is consumed here to keep both
      // sequences in step. Reading k - 1 relies on the first text not being a status line.
      if (texts[k].role == ReadableRole::StatusLine && texts[k - 1].role == ReadableRole::Parameter) {
        ASSERT_EQ(ps.texts.at(drawn++).text, "");
      }
      std::string joined;
      std::optional<Rect> covered;
      // Takes pieces until their byte length reaches the text's, and at least one, so covered is
      // set when it is dereferenced. If the pieces run out, at() throws instead of reading past
      // the end.
      do {
        const DrawnText& piece = ps.texts.at(drawn++);
        joined += piece.text;
        const Rect area = TextArea(piece.at, static_cast<std::int32_t>(Utf8CharacterCount(piece.text)), box);
        covered = covered ? Rect{std::min(covered->left, area.left), std::min(covered->bottom, area.bottom),
                                 std::max(covered->right, area.right), std::max(covered->top, area.top)}
                          : area;
      } while (joined.size() < texts[k].text.size());
      EXPECT_EQ(joined, texts[k].text);
      EXPECT_EQ(areas[k], *covered) << texts[k].text;
    }
    // The help bar, last, is the whole bar under the buttons, its text within it.
    const Rect bar = areas.back();
    EXPECT_EQ(bar.left, 0);
    EXPECT_EQ(bar.bottom, 0);
    EXPECT_EQ(bar.right, c.client.right);
    EXPECT_LE(bar.top, window.ChildArea(ButtonRect(ButtonCount - 1), c.client.right).bottom);
    // Whatever remains after the panel's texts belongs to the help bar.
    for (; drawn < ps.texts.size(); ++drawn) {
      const DrawnText& help = ps.texts[drawn];
      EXPECT_GT(help.char_width, 0);
      EXPECT_GE(help.at.x, bar.left);
      // A wrapped line keeps the blank it was cut after, which shows nothing.
      const std::string_view shown = std::string_view(help.text).substr(0, help.text.find_last_not_of(' ') + 1);
      // For a piece made only of blanks, npos + 1 wraps to 0 and shown is empty, so only its start
      // has to lie within the bar.
      EXPECT_LE(help.at.x + static_cast<int>(Utf8CharacterCount(shown)) * help.char_width, bar.right);
      EXPECT_GE(help.at.y, bar.bottom);
      EXPECT_LT(help.at.y, bar.top);
    }
  }
}

}  // namespace
}  // namespace vemo
