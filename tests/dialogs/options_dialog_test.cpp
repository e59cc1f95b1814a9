// Dialog 901: the boxes show the options, OK takes them, Escape keeps them.
#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/options/options_dialog.h"
#include "dialogs/templates.h"
#include "support/fake_platform.h"

namespace vemo {
namespace {

using test::FakeDialog;
using test::FakePlatform;

// Covers the options dialog from its template to its result. The template is searched for the four
// check boxes, ids 769 to 772; then scripted runs of ShowOptions compare the boxes with the
// Options fields before and after. The scripts run inside ShowOptions, so the options are set
// before the call and read after it.
TEST(OptionsDialog, TemplateHoldsTheFourBoxesWithTheirTexts) {
  EXPECT_EQ(OptionsDialog.id, 901);
  EXPECT_EQ(OptionsDialog.title, "Options");
  const std::pair<int, std::string_view> boxes[] = {
      {769, "Confirmer l'apprentissage"}, {770, "Epsilon /10"},
      {771, "Créer les versions .BAK"}, {772, "Table des symboles en lecture seule"}};
  for (const auto& [id, text] : boxes) {
    const auto it = std::find_if(OptionsDialog.items.begin(), OptionsDialog.items.end(),
                                 [&](const DialogItem& item) { return item.id == id; });
    // Must stop the test when the box is missing, because `it` is dereferenced next.
    ASSERT_NE(it, OptionsDialog.items.end()) << id;
    EXPECT_EQ(it->kind, ItemClass::CheckBox);
    EXPECT_EQ(it->text, text);
  }
}

TEST(OptionsDialog, BoxesShowTheCurrentOptionsAndOkTakesThem) {
  FakePlatform platform;
  Options options;
  options.EpsilonDivided = 1;
  options.SymbolsReadOnly = 1;
  std::vector<bool> shown;
  platform.dialog_scripts.push_back({901, [&](FakeDialog& dialog) {
    for (int box = 769; box <= 772; ++box) shown.push_back(dialog.IsChecked(box));
    // Turns 769 on and 770 off and leaves the other two, so OK is tested for a set, a cleared and
    // two untouched options.
    dialog.Check(769, true);
    dialog.Check(770, false);
    dialog.Press(DID_OK);
  }});
  ShowOptions(platform, options);
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(options.ConfirmLearning, 1);
  EXPECT_EQ(options.EpsilonDivided, 0);
  EXPECT_EQ(options.CreateBackups, 0);
  EXPECT_EQ(options.SymbolsReadOnly, 1);
}

TEST(OptionsDialog, EscapeClosesAndKeepsEveryOptionDespiteClickedBoxes) {
  FakePlatform platform;
  Options options;
  options.CreateBackups = 1;
  platform.dialog_scripts.push_back({901, [](FakeDialog& dialog) {
    // Puts each box at the opposite of its option: 771 off, the others on. One value taken over by
    // mistake would show.
    for (int box = 769; box <= 772; ++box) dialog.Check(box, box != 771);
    dialog.Escape();
  }});
  ShowOptions(platform, options);
  EXPECT_EQ(options.ConfirmLearning, 0);
  EXPECT_EQ(options.EpsilonDivided, 0);
  EXPECT_EQ(options.CreateBackups, 1);
  EXPECT_EQ(options.SymbolsReadOnly, 0);
}

}  // namespace
}  // namespace vemo
