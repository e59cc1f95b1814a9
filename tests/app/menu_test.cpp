// The menu bar and accelerators carry the documented command ids and texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window_commands.h"

namespace vemo {
namespace {

// Turns each item into one string, "id text", so that ids, texts and order are compared together.
// An item with id 0 is a separator and becomes "-", whatever its text.
std::vector<std::string> Describe(const PullDown& pull_down) {
  std::vector<std::string> out;
  for (const MenuItem& item : pull_down.items) {
    out.push_back(item.id == 0 ? "-" : std::to_string(item.id) + " " + std::string(item.text));
  }
  return out;
}

TEST(MainMenu, ThreePullDowns_HoldTheirItemsInOrder) {
  // The three pull-downs are indexed below, so a shorter menu must stop the test here.
  ASSERT_EQ(MainMenu.size(), 3u);
  EXPECT_EQ(MainMenu[0].text, "~Programme");
  EXPECT_EQ(Describe(MainMenu[0]),
            (std::vector<std::string>{"256 ~Informations Système", "257 ~Personnaliser", "-",
                                      "271 ~Aide", "-", "258 ~Quitter Alt+F4"}));
  EXPECT_EQ(MainMenu[1].text, "~Thème");
  // The order is the one on screen, not that of the ids: 273 comes before 259.
  EXPECT_EQ(Describe(MainMenu[1]),
            (std::vector<std::string>{"268 ~Nouveau", "-", "273 ~Descriptif", "259 ~Charger F5",
                                      "-", "260 Editer ~symboles",
                                      "261 Editer ~listes d'apprentissage",
                                      "262 Editer ~exemples"}));
  EXPECT_EQ(MainMenu[2].text, "~Réseau");
  EXPECT_EQ(Describe(MainMenu[2]),
            (std::vector<std::string>{"270 ~Remise à zéro", "-", "264 ~Apprentissage F9",
                                      "265 ~Stimuler F10", "272 ~Exemples de démonstrations",
                                      "269 ~Examens des cycles F11", "-", "266 ~Options",
                                      "-", "280 ~Voir le réseau F7", "290 Apprendre ~pas à pas F8",
                                      "310 Pré~dire puis stimuler"}));
}

// The accelerators follow the table's rows: F12 comes with the demonstration's row, F8
// after F7.
TEST(Accelerators, SevenFunctionKeys_SendTheirCommands_ThenF12TheDemonstrationF7TheViewAndF8TheSteps) {
  // The key names in the menu are plain text, separate from this table, so a changed key must be
  // edited in both. The two do not match one to one: F3 sends 258, whose item shows Alt+F4, and F6
  // sends 263, which is in none of the three pull-downs.
  const std::vector<std::pair<VirtualKey, int>> expected = {
      {VirtualKey::F1, 271}, {VirtualKey::F3, 258},  {VirtualKey::F5, 259},
      {VirtualKey::F6, 263}, {VirtualKey::F9, 264},  {VirtualKey::F10, 265},
      {VirtualKey::F12, 272}, {VirtualKey::F11, 269}, {VirtualKey::F7, 280}, {VirtualKey::F8, 290}};
  // Equal sizes make indexing both lists in the loop valid.
  ASSERT_EQ(Accelerators.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Compared by position, so reordering the table fails even if every key keeps its command.
    EXPECT_EQ(Accelerators[i].key, expected[i].first) << i;
    EXPECT_EQ(Accelerators[i].command, expected[i].second) << i;
  }
}

}  // namespace
}  // namespace vemo
