// Once the program is set up, loading a theme, a learning run and a paint of the main
// window allocate nothing: every global allocation is counted while they run.
#include <gtest/gtest.h>

#include <string>

#include "app/main_window_paint.h"
#include "app/program.h"
#include "engine/learning_run.h"
#include "platform/files.h"
#include "platform/presentation_space.h"
#include "report/theme_load_report.h"
#include "support/allocation_counter.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"
#include "support/theme_files.h"
#include "theme/theme_store.h"

namespace vemo::test {
namespace {

// A presentation space that only counts what it is asked to draw, so that the count
// is the painter's alone.
class CountingPresentationSpace final : public PresentationSpace {
 public:
  Rect WindowRect() const override { return {0, 0, 640, 346}; }
  void FillRect(const Rect&, Colour) override { ++calls; }
  void SetColor(Colour) override { ++calls; }
  void SetCurrentPosition(Point) override { ++calls; }
  void Line(Point) override { ++calls; }
  void CharStringAt(Point, std::string_view text) override {
    ++calls;
    characters += static_cast<long>(text.size());
  }
  void CharStringUp(Point at, std::string_view text) override { CharStringAt(at, text); }
  CharBox QueryDefCharBox() const override { return {12, 16}; }
  void SetCharWidth(std::int32_t) override { ++calls; }

  long calls = 0;
  long characters = 0;
};

// A program set up as after start-up, with a theme on disk whose path and tokens are
// longer than any short-string buffer.
class AllocationTest : public ::testing::Test {
 protected:
  AllocationTest() {
    ClearCycleTable(program.cycles);
    EXPECT_TRUE(program.theme.AllocateTables());
    std::string symbols, lists;
    for (int k = 1; k <= 119; ++k) {
      symbols += "descripteur num\x82ro " + std::to_string(k) + "\r\n";
      lists += "descripteur num\x82ro " + std::to_string(k) + "\r\n";
      if (k % 3 == 0) lists += "*\r\n";
    }
    symbols += "FIN\r\n";
    lists += "FIN\r\n";
    base = WriteThemeFiles(folder.File("UN THEME DONT LE NOM EST LONG"),
                           {.symbols = symbols, .lists = lists, .examples = lists});
    program.theme.ThemePath = base;
  }

  TempDir folder;
  FakePlatform platform;
  Program program{platform, SystemFiles()};
  std::string base;
};

TEST_F(AllocationTest, LoadTheme_FirstLoadAndReload_AllocateNothing) {
  bool first = false;
  bool again = false;
  EXPECT_EQ(AllocationsDuring([&] { first = LoadTheme(program.theme, program.status, base); }), 0);
  EXPECT_EQ(AllocationsDuring([&] { again = LoadTheme(program.theme, program.status, base); }), 0);
  EXPECT_TRUE(first);
  EXPECT_TRUE(again);
  EXPECT_EQ(program.theme.NeuronCount, 120);
}

TEST_F(AllocationTest, LoadTheme_RefusedTheme_AllocatesNothing) {
  struct Case {
    const char* name;
    const char* symbols;  // nothing: the symbols file is missing
  };
  const std::string long_line = std::string(25, 'x') + "\r\nFIN";
  const std::string too_many = [] {
    std::string bytes;
    for (int k = 1; k <= 120; ++k) bytes.append("s").append(std::to_string(k)).append("\r\n");
    return bytes + "FIN";
  }();
  const Case cases[] = {{"missing symbols file", nullptr},
                        {"line of 25 bytes", long_line.c_str()},
                        {"120 symbols and FIN", too_many.c_str()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path =
        WriteThemeFiles(folder.File(std::string("REFUSED ") + c.name),
                        {.description = std::nullopt,
                         .symbols = c.symbols ? std::optional<std::string_view>(c.symbols) : std::nullopt,
                         .lists = "FIN",
                         .examples = "FIN"});
    bool loaded = true;
    EXPECT_EQ(AllocationsDuring([&] { loaded = LoadTheme(program.theme, program.status, path); }), 0);
    EXPECT_FALSE(loaded);
    EXPECT_NE(program.status.Line(2), "");
  }
}

TEST_F(AllocationTest, RunLearning_OnLoadedTheme_AllocatesNothing) {
  ASSERT_TRUE(LoadTheme(program.theme, program.status, base));
  EXPECT_EQ(AllocationsDuring([&] { RunLearning(program.theme, program.network, program.cycles); }), 0);
  EXPECT_GE(program.network.CycleNumber, 1);
  EXPECT_GT(program.cycles.Cell(1, 0), 0);
}

TEST_F(AllocationTest, LearningRunInPieces_AllocatesNothing) {
  ASSERT_TRUE(LoadTheme(program.theme, program.status, base));
  const long allocations = AllocationsDuring([&] {
    LearningRun run(program.theme, program.network, program.cycles);
    for (int k = 0; k < 50; ++k) run.Advance(RunPiece::Propagation);
    run.Advance(RunPiece::Example);
    run.Advance(RunPiece::Cycle);
    run.Stop();
  });
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(program.cycles.Cell(1, 0), 0);
}

TEST_F(AllocationTest, PaintMainWindow_AfterLearning_AllocatesNothing) {
  ASSERT_TRUE(LoadTheme(program.theme, program.status, base));
  RunLearning(program.theme, program.network, program.cycles);
  // The widest status line the program shows: every symbol, each followed by ";".
  std::string allowed;
  for (int k = 1; k < program.theme.NeuronCount; ++k) allowed += std::string(program.theme.SymbolName(k)) + ";";
  program.status.SetStatusLines("Saisie et exécution de votre propre programme", " ", " ", allowed);
  program.window.HoverIndex = 3;
  CountingPresentationSpace ps;
  EXPECT_EQ(AllocationsDuring([&] { PaintMainWindow(program, ps, ps.WindowRect()); }), 0);
  // The list's rows down to the separator are drawn, the next ones once scrolled to.
  EXPECT_GT(ps.characters, static_cast<long>(allowed.size() / 2));
}

}  // namespace
}  // namespace vemo::test
