// Pointer tracking over the button row: the help bar's text follows the column.
#include <vector>

#include "app/main_window_paint.h"
#include "app_fixture.h"

namespace vemo {
namespace {

using test::AppFixture;

struct Move {
  int x, y;
  int hover;         // HoverIndex afterwards
  bool invalidates;  // whether the help bar is to be redrawn
};

TEST_F(AppFixture, MouseMove_ColumnsOfTheBand_RepaintTheHelpBarOncePerNewColumn) {
  const std::vector<Move> moves = {
      {10, 5, 1, true},     // into column 1
      {79, 18, 1, false},   // same column: nothing
      {80, 0, 2, true},     // next column
      {320, 62, 5, true},   // the strip above the buttons
      {639, 64, 8, true},   // the band's last pixel
      {640, 5, 0, false},   // right of the band
      {10, 5, 1, true},     // back in: column 1 again
      {10, 65, 0, false},   // above the band
      {8, 5, 1, true},
      {-1, 5, 0, false},    // negative: outside
      {8, 5, 1, true},
      {8, -3, 0, false},
  };
  for (const Move& m : moves) {
    const std::size_t before = platform.invalidated_rects.size();
    program->window.HelpBarOnly = 0;
    window.MouseMove(m.x, m.y);
    EXPECT_EQ(program->window.HoverIndex, m.hover) << m.x << "," << m.y;
    EXPECT_EQ(program->window.HelpBarOnly, m.invalidates ? 1 : 0) << m.x << "," << m.y;
    ASSERT_EQ(platform.invalidated_rects.size(), before + (m.invalidates ? 1 : 0))
        << m.x << "," << m.y;
    if (m.invalidates) {
      EXPECT_EQ(platform.invalidated_rects.back(), (Rect{0, 0, 640, 19}));
    }
  }
  EXPECT_EQ(platform.client_invalidations, 0);  // never the whole client
}

TEST_F(AppFixture, MouseMove_ThenPaintOfTheHelpBar_ShowsTheNewTextOnly) {
  window.MouseMove(500, 10);  // column 7, "? F1"
  test::RecordingPresentationSpace ps;
  window.Paint(ps, platform.invalidated_rects.back());
  ASSERT_EQ(ps.texts.size(), 1u);
  EXPECT_EQ(ps.texts[0].text, "aide générale sur Vemo");
  EXPECT_EQ(ps.texts[0].at, (Point{3, 5}));
}

TEST_F(AppFixture, MouseMove_LeavingTheBand_KeepsTheLastTextUntilTheNextPaint) {
  window.MouseMove(10, 5);
  window.MouseMove(10, 200);
  EXPECT_EQ(program->window.HoverIndex, 0);
  EXPECT_EQ(program->window.HelpBarOnly, 1);  // the pending help-bar paint is still due
  test::RecordingPresentationSpace ps;
  window.Paint(ps, {0, 0, 640, 19});
  EXPECT_TRUE(ps.texts.empty());  // that paint then shows the empty help bar
}

}  // namespace
}  // namespace vemo
