// The table of the window's commands refuses a command without its one row and handler,
// and the help describes each of its items.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <regex>
#include <span>
#include <string>
#include <vector>

#include "support/temp_dir.h"

#include "app/window_commands.h"

namespace vemo {
namespace {

using Rows = std::array<WindowCommand, WindowCommands::Rows.size()>;

// Returns a reference into the caller's array, so a fault written through it lands in that copy.
// An id without a row records a non-fatal failure and yields the first row, since a reference must
// refer to something.
WindowCommand& RowOf(Rows& rows, int id) {
  for (WindowCommand& row : rows) {
    if (row.id == id) return row;
  }
  ADD_FAILURE() << "no row " << id;
  return rows[0];
}

struct TableFault {
  std::string name;
  // The span returned views the array passed in, so that array must outlive it.
  std::function<std::span<const WindowCommand>(Rows&)> make;  // the faulty table, from a copy
};

// GoogleTest finds this by argument-dependent lookup and prints the fault's name in place of the
// raw bytes.
void PrintTo(const TableFault& fault, std::ostream* out) { *out << fault.name; }

class WindowCommandTable : public ::testing::TestWithParam<TableFault> {};

// The parameterised cases run under the suite name Faults/WindowCommandTable, so a plain TEST can
// use the same name without a fixture clash.
TEST(WindowCommandTable, TheProgramsTableIsComplete) {
  Rows rows = WindowCommands::Rows;
  EXPECT_TRUE(WindowCommands::Complete(rows));
}

// Each case spoils a fresh copy, so faults never add up.
TEST_P(WindowCommandTable, FaultIsRefused) {
  Rows rows = WindowCommands::Rows;
  EXPECT_FALSE(WindowCommands::Complete(GetParam().make(rows)));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WindowCommandTable,
    ::testing::Values(
        TableFault{"RowWithoutHandler",
                   [](Rows& rows) {
                     RowOf(rows, CmdDescription).handler = nullptr;
                     return std::span<const WindowCommand>(rows);
                   }},
        TableFault{"CommandWithoutRow",
                   [](Rows& rows) { return std::span<const WindowCommand>(rows).first(rows.size() - 1); }},
        TableFault{"CommandWithTwoRows",
                   [](Rows& rows) {
                     // The row count stays the same: CmdLearn now has two rows and CmdOptions
                     // none.
                     RowOf(rows, CmdOptions).id = CmdLearn;
                     return std::span<const WindowCommand>(rows);
                   }},
        TableFault{"RowOfNoWindowCommand",
                   [](Rows& rows) {
                     RowOf(rows, CmdNetworkView).id = ViewExportWeights;
                     return std::span<const WindowCommand>(rows);
                   }},
        TableFault{"KeyOnlyRowWithoutItsKey",
                   [](Rows& rows) {
                     RowOf(rows, CmdF6).key.reset();
                     return std::span<const WindowCommand>(rows);
                   }},
        TableFault{"ItemWithoutText",
                   [](Rows& rows) {
                     RowOf(rows, CmdAbout).text = "";
                     return std::span<const WindowCommand>(rows);
                   }},
        TableFault{"KeyOnlyRowWaitingForATheme",
                   [](Rows& rows) {
                     RowOf(rows, CmdF6).needs_theme = true;
                     return std::span<const WindowCommand>(rows);
                   }}),
    [](const auto& info) { return info.param.name; });

std::string WithoutMnemonic(std::string_view text) {
  std::string plain(text);
  std::erase(plain, '~');
  return plain;
}

// The help's "Les menus" has a part per pull-down, under its title, naming its items in
// the menu's order; an entry may name several items ("A, B") and add a key the item's
// text leaves out ("(F12)"). So a command added to the table without its entry fails.
TEST(WindowCommandTable, TheHelpNamesEachItemOfEachPullDownInItsOrder) {
  // Read from the source tree, which must be present when the test runs.
  const std::string help = test::TempDir::Read(std::string(VEMO_SOURCE_DIR) + "/resources/help/vemo22.hlp");
  const std::size_t start = help.find("<h2><a name=\"menus\">");
  ASSERT_NE(start, std::string::npos);
  // Searching from start + 1 skips the section's own heading. If no heading follows, the count is
  // still past the end and substr stops at the end of the text.
  const std::string menus = help.substr(start, help.find("<h2>", start + 1) - start);
  // Same order as PullDownTitles, since one index serves both.
  const std::array<Menu, 3> pull_downs = {Menu::Program, Menu::Theme, Menu::Network};
  for (std::size_t m = 0; m < pull_downs.size(); ++m) {
    const std::string title = WithoutMnemonic(PullDownTitles[m]);
    std::vector<std::string> items;
    for (const WindowCommand& row : WindowCommands::Rows) {
      if (row.menu == pull_downs[m]) items.push_back(WithoutMnemonic(row.text));
    }
    const std::size_t part = menus.find("<h3>" + title + "</h3>");
    ASSERT_NE(part, std::string::npos) << title;
    const std::string entries = menus.substr(part, menus.find("<h3>", part + 1) - part);
    std::vector<std::string> named;
    // An entry with a tag inside its dt does not match and so shows up as missing below.
    const std::regex entry("<dt>([^<]*)</dt>");
    for (auto it = std::sregex_iterator(entries.begin(), entries.end(), entry); it != std::sregex_iterator(); ++it) {
      // Only a key at the very end goes: "A, B (F12)" becomes "A, B".
      const std::string names = std::regex_replace((*it)[1].str(), std::regex(" \\(F[0-9]+\\)$"), "");
      // For "A, B", the comma at 1 gives "A" and moves from to 3; no comma follows, so the rest,
      // "B", is added and the loop ends.
      for (std::size_t from = 0;;) {
        const std::size_t comma = names.find(", ", from);
        named.push_back(names.substr(from, comma - from));
        if (comma == std::string::npos) break;
        from = comma + 2;
      }
    }
    // Comparing whole vectors catches a missing, extra or misplaced entry.
    EXPECT_EQ(named, items) << title;
  }
}

}  // namespace
}  // namespace vemo
