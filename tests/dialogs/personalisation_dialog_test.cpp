// Dialog 904: the six colour names, OK with and without a selection, Escape ignored.
#include <gtest/gtest.h>

#include "dialogs/personalisation/background_colours.h"
#include "dialogs/personalisation/personalisation_dialog.h"
#include "support/fake_platform.h"

namespace vemo {
namespace {

using test::FakeDialog;
using test::FakePlatform;

struct DialogRun {
  std::vector<std::string> listed;
  int selection_shown = 0;
  bool open_after_escape = false;
};

// Opens the dialog with `previous`, presses Escape, selects `choice` (none: -1), presses OK.
std::int32_t Choose(std::int32_t previous, int choice, DialogRun& run) {
  FakePlatform platform;
  platform.dialog_scripts.push_back({904, [&](FakeDialog& dialog) {
    run.listed = dialog.ListItems(ColourListBox);
    run.selection_shown = dialog.ListSelection(ColourListBox);
    dialog.Escape();
    run.open_after_escape = !dialog.dismissed();
    dialog.Select(ColourListBox, choice);
    dialog.Press(DID_OK);
  }});
  std::int32_t index = previous;
  ShowPersonalisation(platform, index);
  return index;
}

TEST(PersonalisationDialog, ListsTheSixNamesInOrderWithNoneSelected) {
  DialogRun run;
  Choose(3, 1, run);
  EXPECT_EQ(run.listed,
            (std::vector<std::string>{"blanc", "jaune", "gris", "bleu", "cyan", "mauve"}));
  EXPECT_EQ(run.selection_shown, -1);
  EXPECT_TRUE(run.open_after_escape);
}

TEST(PersonalisationDialog, OkTakesTheSelectedColour) {
  DialogRun run;
  EXPECT_EQ(Choose(0, 5, run), 5);
  EXPECT_EQ(BackgroundColours[5], CLR_PINK);
  EXPECT_EQ(Choose(5, 0, run), 0);
}

TEST(PersonalisationDialog, OkWithoutSelectionKeepsThePreviousColour) {
  DialogRun run;
  EXPECT_EQ(Choose(2, -1, run), 2);
}

}  // namespace
}  // namespace vemo

namespace vemo {
namespace {

// Beyond the colours: the zoom shown, the high-contrast choice shown and taken by OK.
TEST(PersonalisationDialog, ShowsTheZoomAndTakesTheHighContrastChoice) {
  struct Case {
    Appearance before;
    bool checked;  // what the user leaves the box at
    std::string zoom_shown;
  };
  const Case cases[] = {{{100, false}, true, "zoom : 100 %"}, {{250, true}, false, "zoom : 250 %"},
                        {{150, true}, true, "zoom : 150 %"}};
  for (const Case& c : cases) {
    FakePlatform platform;
    platform.appearance = c.before;
    std::string shown;
    bool shown_checked = !c.before.high_contrast;
    platform.dialog_scripts.push_back({904, [&](FakeDialog& dialog) {
      shown = dialog.ItemText(ZoomText);
      shown_checked = dialog.IsChecked(HighContrastBox);
      dialog.SetChecked(HighContrastBox, c.checked);
      dialog.Press(DID_OK);
    }});
    std::int32_t index = 0;
    ShowPersonalisation(platform, index);
    EXPECT_EQ(shown, c.zoom_shown);
    EXPECT_EQ(shown_checked, c.before.high_contrast);
    EXPECT_EQ(platform.appearance, (Appearance{c.before.zoom_percent, c.checked}));
  }
}

// A screen too small for the zoom asked: the zoom the windows are drawn at comes first;
// a desktop scaling every window counts in both.
TEST(PersonalisationDialog, ZoomLabelShowsTheZoomInForceWhenTheScreenCapsIt) {
  struct Case {
    int asked;
    int in_force;
    double desktop_scale;
    std::string shown;
  };
  const Case cases[] = {{300, 186, 1.0, "zoom : 186 %\n(300 % demandé)"},
                        {200, 200, 1.0, "zoom : 200 %"},
                        {150, 0, 1.0, "zoom : 150 %"},
                        {100, 100, 1.5, "zoom : 150 %"},
                        {125, 125, 1.5, "zoom : 188 %"},
                        {300, 200, 1.5, "zoom : 300 %\n(450 % demandé)"},
                        {100, 96, 1.5, "zoom : 144 %\n(150 % demandé)"},
                        {150, 150, 2.0, "zoom : 300 %"}};
  for (const Case& c : cases) {
    EXPECT_EQ(ZoomLabel(c.asked, c.in_force, c.desktop_scale), c.shown) << c.asked << " " << c.in_force;
  }
}

}  // namespace
}  // namespace vemo
