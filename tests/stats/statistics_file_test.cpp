// The statistics file's exact bytes, its name, and a failed write that keeps the old file.
#include <gtest/gtest.h>

#include <unistd.h>

#include "empty_table.h"
#include "platform/files.h"
#include "stats/statistics_file.h"
#include "support/failing_files.h"
#include "support/temp_dir.h"

namespace vemo {
namespace {

using test::FailingFiles;
using test::TempDir;

using test::EmptyTable;

// Checks the statistics file from the table's cells to the bytes on disk. The first tests fix the
// byte layout, and one fixes the file name, without touching the disk. The next ones write through
// the real file layer into a temporary folder and compare what is read back with
// StatisticsFileBytes. The parameterized test puts a failing file layer in its place and checks
// that the old file survives.
std::string Repeat(const std::string& field, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += field;
  return out;
}

TEST(StatisticsFile, EmptyTableGivesTenLinesOf240EmptyFields) {
  const std::string line = Repeat("-1 ", 240) + "\n";
  EXPECT_EQ(StatisticsFileBytes(EmptyTable()), Repeat(line, 10));
}

TEST(StatisticsFile, FilledRowsAreWrittenInDecimalWithOneBlankEachAndLineFeeds) {
  CycleTable table = EmptyTable();
  table.Cell(1, 0) = 4;
  table.Cell(1, 1) = 12;
  table.Cell(1, 2) = 7;
  table.Cell(10, 0) = 0;
  table.Cell(10, 239) = 2147483647;
  const std::string empty_line = Repeat("-1 ", 240) + "\n";
  // Rows count from 1 and columns from 0. Row 1 has 3 filled cells and 237 empty ones, rows 2 to 9
  // give the 8 empty lines, and row 10 has 1 + 238 + 1, so each line keeps its 240 fields. A 0 is
  // written as a value, distinct from the -1 of an empty cell.
  const std::string expected = "4 12 7 " + Repeat("-1 ", 237) + "\n" + Repeat(empty_line, 8) +
                               "0 " + Repeat("-1 ", 238) + "2147483647 \n";
  const std::string bytes = StatisticsFileBytes(table);
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(bytes.find('\r'), std::string::npos);
}

TEST(StatisticsFile, NameIsThemePathWithSTAOrSTAAloneWithoutTheme) {
  EXPECT_EQ(StatisticsFileName("/themes/ANIMAUX"), "/themes/ANIMAUX.STA");
  EXPECT_EQ(StatisticsFileName(""), ".STA");
}

TEST(StatisticsFile, WriteReplacesThePreviousFile) {
  TempDir dir;
  const std::string theme = dir.File("ANIMAUX");
  dir.Write("ANIMAUX.STA", "old contents");
  CycleTable table = EmptyTable();
  table.Cell(1, 0) = 9;
  EXPECT_EQ(WriteStatisticsFile(SystemFiles(), table, theme), std::nullopt);
  EXPECT_EQ(TempDir::Read(theme + ".STA"), StatisticsFileBytes(table));
}

TEST(StatisticsFile, WithoutThemeWritesSTAInTheCurrentFolder) {
  TempDir dir;
  char previous[4096];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  // The bare name is relative, so the file lands in the process-wide current folder. The result is
  // only stored here and checked after the return to the previous folder.
  const auto error = WriteStatisticsFile(SystemFiles(), EmptyTable(), "");
  ASSERT_EQ(::chdir(previous), 0);
  EXPECT_EQ(error, std::nullopt);
  EXPECT_EQ(TempDir::Read(dir.File(".STA")), StatisticsFileBytes(EmptyTable()));
}

struct FailureCase {
  const char* name;
  std::size_t bytes_before_failure;
  bool fail_create;
  bool fail_close;
  const char* reason;
  // GoogleTest finds this through argument-dependent lookup and prints the case's name instead of
  // its raw bytes.
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class StatisticsFileFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(StatisticsFileFailure, ReportsTheReasonAndKeepsThePreviousFileWhole) {
  const FailureCase& c = GetParam();
  TempDir dir;
  const std::string theme = dir.File("ANIMAUX");
  const std::string previous = dir.Write("ANIMAUX.STA", "the previous statistics\n");
  FailingFiles files;
  // The empty table takes 10 × (240 × 3 + 1) = 7210 bytes: a limit of 100 fails inside the first
  // line, 0 before any byte, and SIZE_MAX leaves the failure to the flags.
  files.bytes_before_failure = c.bytes_before_failure;
  files.fail_create = c.fail_create;
  files.create_error = ENOSPC;  // a folder refusing new files would get an in-place write
  files.fail_close = c.fail_close;
  EXPECT_EQ(WriteStatisticsFile(files, EmptyTable(), theme), std::string(c.reason));
  EXPECT_EQ(TempDir::Read(previous), "the previous statistics\n");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"ANIMAUX.STA"});  // no temporary file left
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StatisticsFileFailure,
    ::testing::Values(FailureCase{"DiskFullMidway", 100, false, false, "le disque est plein"},
                      FailureCase{"DiskFullAtOnce", 0, false, false, "le disque est plein"},
                      FailureCase{"NoRoomForANewFile", SIZE_MAX, true, false, "le disque est plein"},
                      FailureCase{"CloseFails", SIZE_MAX, false, true, "erreur d'entrée-sortie"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo
