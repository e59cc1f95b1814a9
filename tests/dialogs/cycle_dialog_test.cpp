// Dialog 902 through the fake platform: the file written before the first paint,
// only OK closing, and a failed write reported once the dialog is closed.
#include <gtest/gtest.h>

#include "dialogs/cycle/cycle_dialog.h"
#include "platform/files.h"
#include "stats/statistics_file.h"
#include "status/status_panel.h"
#include "support/failing_files.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace vemo {
namespace {

using test::FakeDialog;
using test::FakePlatform;
using test::RecordingPresentationSpace;
using test::TempDir;

// The order of the members matters, since they are built from top to bottom: status is given
// platform, and theme asks dir for its path.
class CycleDialogTest : public ::testing::Test {
 protected:
  CycleDialogTest() {
    ClearCycleTable(table);
    table.Cell(1, 0) = 4;
    table.Cell(1, 1) = 8;
  }
  std::string StaFile() const { return theme + ".STA"; }

  FakePlatform platform;
  StatusPanel status{platform};
  CycleTable table;
  TempDir dir;
  std::string theme = dir.File("ANIMAUX");
};

// The flags start false, so a script that does not run fails the test. The file is compared before
// PaintInto is called, which is what proves the order.
TEST_F(CycleDialogTest, WritesTheFileBeforeTheFirstPaintAndClosesOnEscape) {
  bool file_before_paint = false;
  bool painted = false;
  bool closed_by_escape = false;
  platform.dialog_scripts.push_back({902, [&](FakeDialog& dialog) {
    file_before_paint = TempDir::Read(StaFile()) == StatisticsFileBytes(table);
    RecordingPresentationSpace ps({0, 0, 804, 440});
    painted = dialog.PaintInto(ps) && !ps.lines.empty();
    dialog.Escape();
    closed_by_escape = dialog.dismissed();
  }});
  ExamineCycles(platform, SystemFiles(), table, status, theme);
  EXPECT_EQ(platform.dialogs_run, std::vector<int>{902});
  EXPECT_TRUE(file_before_paint);
  EXPECT_TRUE(painted);
  EXPECT_TRUE(closed_by_escape);
  EXPECT_EQ(status.Line(1), "");
  EXPECT_EQ(platform.client_invalidations, 0);
}

// One cell changes between the two openings. The final comparison uses the changed table, so it
// fails if the second opening keeps the file written by the first.
TEST_F(CycleDialogTest, EveryOpeningRewritesTheFileFromTheCurrentTable) {
  for (int opening = 0; opening < 2; ++opening)
    platform.dialog_scripts.push_back({902, [](FakeDialog& dialog) { dialog.Press(DID_OK); }});
  ExamineCycles(platform, SystemFiles(), table, status, theme);
  table.Cell(2, 0) = 3;
  ExamineCycles(platform, SystemFiles(), table, status, theme);
  EXPECT_EQ(TempDir::Read(StaFile()), StatisticsFileBytes(table));
}

// The write breaks off after 1000 bytes. Writing straight over ANIMAUX.STA would by then have
// destroyed the earlier statistics, so their survival shows that the old file is replaced only by
// a complete one.
TEST_F(CycleDialogTest, FailedWriteIsReportedAfterClosingAndThePreviousFileStays) {
  dir.Write("ANIMAUX.STA", "earlier statistics\n");
  test::FailingFiles files;
  files.bytes_before_failure = 1000;
  // Starts true so that the check below also fails if the dialog did not run. While it is open the
  // status line must still be empty.
  bool report_while_open = true;
  platform.dialog_scripts.push_back({902, [&](FakeDialog& dialog) {
    report_while_open = !status.Line(1).empty();
    dialog.Press(DID_OK);
  }});
  ExamineCycles(platform, files, table, status, theme);
  EXPECT_FALSE(report_while_open);
  EXPECT_EQ(status.Line(1), "le fichier des statistiques n'a pas pu être écrit :");
  EXPECT_EQ(status.Line(2), StaFile() + " : le disque est plein");
  EXPECT_EQ(status.ColourOf(1), CLR_RED);
  EXPECT_EQ(TempDir::Read(StaFile()), "earlier statistics\n");
}

}  // namespace
}  // namespace vemo
