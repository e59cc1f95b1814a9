// The table of the window's commands refuses a command without its one row and handler.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <span>
#include <string>

#include "app/window_commands.h"

namespace vemo {
namespace {

using Rows = std::array<WindowCommand, WindowCommands::Rows.size()>;

// Checks that the completeness test of the window's command table accepts the program's own rows
// and turns down a table with a fault in it. Each fault case gets a fresh copy of the rows, spoils
// or shortens it, and hands back a span over that same copy, so the copy must outlive the check.
// RowOf finds the row to spoil by its id; for an absent id it records a failure and yields the
// first row, so the case goes on with a valid reference.
WindowCommand& RowOf(Rows& rows, int id) {
  for (WindowCommand& row : rows) {
    if (row.id == id) return row;
  }
  ADD_FAILURE() << "no row " << id;
  return rows[0];
}

struct TableFault {
  std::string name;
  std::function<std::span<const WindowCommand>(Rows&)> make;  // the faulty table, from a copy
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of the bytes of the struct.
void PrintTo(const TableFault& fault, std::ostream* out) { *out << fault.name; }

class WindowCommandTable : public ::testing::TestWithParam<TableFault> {};

TEST(WindowCommandTable, TheProgramsTableIsComplete) {
  Rows rows = WindowCommands::Rows;
  EXPECT_TRUE(WindowCommands::Complete(rows));
}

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
                     // One change makes two faults: CmdLearn now has two rows and CmdOptions has
                     // none, while the number of rows stays right.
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

}  // namespace
}  // namespace vemo
