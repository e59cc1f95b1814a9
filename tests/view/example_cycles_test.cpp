// The view's cycle chart: examples named by their symbols, a column per cycle, each count
// over its bar, and an example that gave up unlearnt said so instead of a bare 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "platform/utf8.h"
#include "resources/ids.h"
#include "status/text_line.h"
#include "view/example_cycles.h"

namespace vemo::test {
namespace {

bool Inside(const Rect& outer, const Rect& inner) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom &&
         inner.top <= outer.top;
}

class ExampleCyclesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearCycleTable(table);
    // Two cycles of three examples; the third gave up unlearnt in both.
    const std::int32_t counts[2][3] = {{12, 30, 1}, {3, 6, 1}};
    for (int c = 1; c <= 2; ++c) {
      for (int e = 0; e < 3; ++e) table.Cell(c, e) = counts[c - 1][e];
      table.NotLearnt(c, 2) = true;
    }
  }
  CycleTable table{};
  std::vector<std::string> names = {"lit commode", std::string(40, 'x'), "oiseau"};
};

TEST_F(ExampleCyclesTest, Cells_NameTheExamples_AndSayWhichWereNeverLearnt) {
  const ExampleCycles chart(names, &table);
  ASSERT_EQ(chart.Rows(), 3);
  ASSERT_EQ(chart.Columns(), 2);
  EXPECT_EQ(chart.RowHeader(0), "lit commode");
  EXPECT_EQ(chart.RowHeader(1), std::string(31, 'x') + "…");
  EXPECT_EQ(chart.ColumnHeader(1), "cycle 2");
  EXPECT_EQ(chart.Cell(0, 0), "12");
  EXPECT_EQ(chart.Cell(1, 1), "6");
  EXPECT_EQ(chart.Cell(2, 0), "1 : non appris");
  // Fewer names than examples recorded (a theme edited since): the named ones only.
  const std::vector<std::string> two(names.begin(), names.begin() + 2);
  EXPECT_EQ(ExampleCycles(two, &table).Rows(), 2);
  // No table while another thread writes it; none recorded: no row, no column.
  EXPECT_EQ(ExampleCycles(names, nullptr).Columns(), 0);
  CycleTable empty;
  ClearCycleTable(empty);
  EXPECT_EQ(ExampleCycles(names, &empty).Rows(), 0);
}

TEST_F(ExampleCyclesTest, Drawn_EachTextInItsCell_BarsByCount_NoneForTheUnlearnt) {
  const ExampleCycles chart(names, &table);
  const CharBox box{12, 16};
  const Rect size = chart.Size(box);
  RecordingPresentationSpace ps(size, box);
  chart.Draw(ps);
  const auto drawn = [&](std::string_view text) {
    return std::ranges::find_if(ps.texts, [&](const DrawnText& t) { return t.text == text; });
  };
  const struct {
    std::string text;
    int row, column;
  } placed[] = {{"cycle 1", -1, 0}, {"cycle 2", -1, 1}, {"lit commode", 0, -1}, {"12", 0, 0},
                {"30", 1, 0},       {"3", 0, 1},       {"6", 1, 1}};
  for (const auto& p : placed) {
    SCOPED_TRACE(p.text);
    const auto text = drawn(p.text);
    ASSERT_NE(text, ps.texts.end());
    const std::optional<Rect> area = chart.Area(p.row, p.column, size, box);
    ASSERT_TRUE(area.has_value());
    EXPECT_TRUE(Inside(*area, TextArea(text->at, static_cast<std::int32_t>(Utf8CharacterCount(text->text)), box)));
    EXPECT_TRUE(Inside(size, *area));
  }
  const auto unlearnt = std::ranges::count_if(ps.texts, [](const DrawnText& t) { return t.text == NotLearntText; });
  EXPECT_EQ(unlearnt, 2);
  EXPECT_EQ(std::ranges::find(ps.texts, "1", &DrawnText::text), ps.texts.end());
  // One bar per learnt count, row by row, the longest for the largest.
  std::vector<std::int32_t> bars;
  for (const DrawnFill& fill : ps.fills) {
    if (fill.colour == CLR_BLUE) bars.push_back(fill.area.right - fill.area.left);
  }
  ASSERT_EQ(bars.size(), 4u);
  EXPECT_EQ(*std::ranges::max_element(bars), bars[2]);
  EXPECT_LT(bars[1], bars[0]);
}

class ViewCyclesTest : public AppFixture {};

// After a run, the view's chart names each example by its symbols and tells the example
// that never converged from one already known, both recorded as 1.
TEST_F(ViewCyclesTest, AfterARun_NamesTheExamples_AndMarksTheOneNeverLearnt) {
  Load(WriteTheme("OISEAUX", "CHAT\r\nCHIEN\r\nFIN\r\n", "CHAT\r\nCHIEN\r\n*\r\nPIE\r\n*\r\nCHAT\r\nCHIEN\r\n*\r\nFIN\r\n",
                  "FIN\r\n"));
  EXPECT_EQ(program->view.CyclesTable()->Rows(), 0);
  window.Command(CmdLearn);
  const std::unique_ptr<ReadableTable> chart = program->view.CyclesTable();
  ASSERT_EQ(chart->Rows(), 3);
  ASSERT_GE(chart->Columns(), 1);
  EXPECT_EQ(chart->RowHeader(0), "CHAT CHIEN");
  EXPECT_EQ(chart->RowHeader(1), "PIE");
  EXPECT_EQ(chart->Cell(1, 0), "1 : non appris");
  EXPECT_EQ(program->cycles.Cell(1, 1), 1);
  // The first example again, known at once.
  EXPECT_EQ(program->cycles.Cell(1, 2), 1);
  EXPECT_EQ(chart->Cell(2, 0), "1");
}

}  // namespace
}  // namespace vemo::test
