// A dialog's items fit the one numbering: distinct within the dialog, none a command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/templates.h"

namespace vemo {
namespace {

// Checks ItemIdsFit on small lists of item ids. Each case becomes a list of DialogItem that differ
// in nothing but the id, and the verdict is compared with `fit`. Repeated ids and ids of window
// commands must be refused; an empty list fits.
struct ItemsCase {
  std::string name;
  std::vector<int> ids;
  bool fit;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const ItemsCase& c, std::ostream* out) { *out << c.name; }

class DialogItems : public ::testing::TestWithParam<ItemsCase> {};

TEST_P(DialogItems, FitTheNumbering) {
  std::vector<DialogItem> items;
  // Class, text, position and size are the same for all, so the id alone decides.
  for (const int id : GetParam().ids) items.push_back({ItemClass::Text, id, "", 0, 0, 10, 10, 0});
  EXPECT_EQ(ItemIdsFit(items), GetParam().fit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogItems,
    ::testing::Values(ItemsCase{"OkCancelAndTwoFields", {DID_OK, DID_CANCEL, 930, 931}, true},
                      ItemsCase{"NoItem", {}, true},
                      ItemsCase{"TwoItemsOneId", {DID_OK, 769, 770, 769}, false},
                      ItemsCase{"OkTwice", {DID_OK, DID_OK}, false},
                      ItemsCase{"AWindowCommand", {DID_OK, CmdLearn}, false},
                      ItemsCase{"AViewCommand", {ViewExportDiagram}, false},
                      ItemsCase{"AButtonOfTheRow", {DID_CANCEL, ButtonQuit}, false},
                      // Beside the commands, not on them.
                      ItemsCase{"NextToTheCommands", {CmdAbout - 1, ViewExportDiagram + 1, ButtonQuit + 1}, true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vemo
