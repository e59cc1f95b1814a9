// The cycle chart's layout: frame, axes, graduations, strokes and legend, exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "stats/cycle_chart.h"
#include "support/recording_presentation_space.h"

namespace vemo {
namespace {

using test::DrawnLine;
using test::DrawnText;
using test::RecordingPresentationSpace;

// Draws cycle tables into a recording presentation space, then compares the recorded fills, lines
// and texts with coordinates worked out by hand. Rows of the table are cycles, counted from 1, and
// columns are examples, counted from 0. The plot runs from x 5 to 605 and from y 60 to 400, so a
// count lands at count * 340 / maximum + 60 and example e starts at e * 600 / examples + 5, both
// truncated. Checks that pick lines or texts by index depend on the drawing order, with the
// strokes last.
constexpr Rect DialogClient{0, 0, 804, 440};

CycleTable EmptyTable() {
  CycleTable table;
  ClearCycleTable(table);
  return table;
}

// Fills rows from cycle 1 on, one row per vector.
CycleTable TableOf(const std::vector<std::vector<std::int32_t>>& rows) {
  // Cells the rows don't mention keep the empty marker, -1, so a short vector stands for a cycle
  // that recorded fewer examples.
  CycleTable table = EmptyTable();
  for (std::size_t c = 0; c < rows.size(); ++c)
    for (std::size_t e = 0; e < rows[c].size(); ++e)
      table.Cell(static_cast<int>(c) + 1, static_cast<int>(e)) = rows[c][e];
  return table;
}

struct Chart {
  // Initialised before the constructor body runs, so the drawing in that body has a space to
  // record into.
  RecordingPresentationSpace ps{DialogClient};
  explicit Chart(const CycleTable& table) { DrawCycleChart(ps, table); }

  // The strokes are drawn last: cycles × examples lines.
  std::vector<DrawnLine> Strokes(int cycles, int examples) const {
    // The arguments must match what was drawn. Smaller ones return only the tail of the strokes,
    // and larger ones would take in axis lines or reach before the start of the vector.
    const auto count = static_cast<std::ptrdiff_t>(cycles) * examples;
    return {ps.lines.end() - count, ps.lines.end()};
  }
  std::vector<DrawnText> TextsIn(Colour colour) const {
    std::vector<DrawnText> out;
    std::copy_if(ps.texts.begin(), ps.texts.end(), std::back_inserter(out),
                 [&](const DrawnText& t) { return t.colour == colour; });
    return out;
  }
  // Red ticks of the vertical graduation, from x 2 to 8.
  std::vector<DrawnLine> VerticalMarks() const {
    std::vector<DrawnLine> out;
    // Colour alone isn't enough: the example ticks and the third cycle's strokes are red too.
    // Those start at x 5 or beyond, so the start at x 2 sets the graduation apart.
    std::copy_if(ps.lines.begin(), ps.lines.end(), std::back_inserter(out), [](const DrawnLine& l) {
      return l.colour == CLR_RED && l.from.x == 2 && l.to.x == 8;
    });
    return out;
  }
};

TEST(CycleChart, MeasuresFollowTheirDefinitions) {
  const CycleTable empty = EmptyTable();
  EXPECT_EQ(ChartMaximum(empty), -1);
  EXPECT_EQ(RecordedCycles(empty), 0);
  // One example at least, even with nothing recorded, which keeps the division of the 600-pixel
  // width by the number of examples valid.
  EXPECT_EQ(ChartExamples(empty), 1);

  CycleTable table = TableOf({{4, 12, 7}, {3, 9, 2}});
  table.Cell(4, 0) = 5;      // a cycle kept from an earlier run
  table.Cell(4, 5) = 30;     // counts beyond cycle 1's examples still raise the maximum
  table.Cell(6, 1) = 99;     // a row whose first cell is empty takes no part
  EXPECT_EQ(ChartMaximum(table), 30);
  // Rows 1, 2 and 4 count although row 3 is empty between them; row 6 doesn't, because its first
  // cell is empty.
  EXPECT_EQ(RecordedCycles(table), 3);
  // Taken from cycle 1, which has three cells filled, and not from the count at column 5 of row 4.
  EXPECT_EQ(ChartExamples(table), 3);
}

TEST(CycleChart, EmptyTableShowsFrameAxesOneTickAndNoCurve) {
  const Chart chart(EmptyTable());
  const auto& ps = chart.ps;
  ASSERT_EQ(ps.fills.size(), 1u);
  EXPECT_EQ(ps.fills[0].area, DialogClient);
  EXPECT_EQ(ps.fills[0].colour, CLR_PALEGRAY);

  // The frame lies 3 pixels inside the 804 by 440 client area, hence 801 and 437. Then come the
  // two axes and the tick of the single example an empty table is given. The order matters, as the
  // lines are compared index by index.
  const std::vector<DrawnLine> expected = {
      {{3, 3}, {801, 3}, CLR_DARKGRAY},     {{801, 3}, {801, 437}, CLR_DARKGRAY},
      {{801, 437}, {3, 437}, CLR_WHITE},    {{3, 437}, {3, 3}, CLR_WHITE},
      {{5, 60}, {605, 60}, CLR_BLACK},      {{5, 60}, {5, 400}, CLR_BLACK},
      {{5, 57}, {5, 63}, CLR_RED},
  };
  // Stops the test here on a different size, since the loop below indexes both vectors.
  ASSERT_EQ(ps.lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(ps.lines[i].from, expected[i].from) << i;
    EXPECT_EQ(ps.lines[i].to, expected[i].to) << i;
    EXPECT_EQ(ps.lines[i].colour, expected[i].colour) << i;
  }

  ASSERT_EQ(ps.texts.size(), 4u);
  EXPECT_EQ(ps.texts[0].text, "nombre d'exemples : ");
  EXPECT_EQ(ps.texts[0].at, (Point{5, 392}));
  EXPECT_EQ(ps.texts[0].colour, CLR_BLACK);
  EXPECT_EQ(ps.texts[1].text, "1");
  EXPECT_EQ(ps.texts[1].at, (Point{5 + 7 * 20, 392}));  // 20 characters of 7 pixels
  EXPECT_EQ(ps.texts[2].text, "expl 1");
  EXPECT_EQ(ps.texts[2].at, (Point{8, 47}));
  EXPECT_EQ(ps.texts[2].colour, CLR_GREEN);
  EXPECT_EQ(ps.texts[3].text, "cycle");
  EXPECT_EQ(ps.texts[3].at, (Point{5, 33}));
  EXPECT_EQ(ps.texts[3].colour, CLR_NEUTRAL);
}

// In black and white the cycles are told apart without colour: each has a marker of its
// own under its number and on each of its strokes, where cycles of equal counts still
// show every marker; only black and white are drawn, the texts where the colour chart has them.
TEST(CycleChart, BlackAndWhite_TellsTheCyclesApartByTheirMarkers) {
  const CycleTable table = TableOf(std::vector<std::vector<std::int32_t>>(MaxCycles, {6, 9}));
  RecordingPresentationSpace ps{DialogClient};
  DrawCycleChart(ps, table, ChartStyle::BlackAndWhite);
  const Chart coloured(table);
  ASSERT_EQ(ps.texts.size(), coloured.ps.texts.size());
  for (std::size_t k = 0; k < ps.texts.size(); ++k) {
    EXPECT_EQ(ps.texts[k].at, coloured.ps.texts[k].at) << k;
    EXPECT_EQ(ps.texts[k].text, coloured.ps.texts[k].text) << k;
  }
  std::set<Colour> colours;
  for (const auto& f : ps.fills) colours.insert(f.colour);
  for (const auto& l : ps.lines) colours.insert(l.colour);
  for (const auto& t : ps.texts) colours.insert(t.colour);
  EXPECT_EQ(colours, (std::set<Colour>{CLR_BLACK, CLR_WHITE}));

  // The lines within 3 pixels of `centre`, relative to it and whichever way drawn, but
  // the pieces of its own row shorter than a marker, where the dashes of a stroke lie.
  using Shape = std::set<std::pair<std::pair<int, int>, std::pair<int, int>>>;
  const auto shape_at = [&ps](Point centre) {
    Shape shape;
    const auto near = [centre](Point p) { return std::abs(p.x - centre.x) <= 3 && std::abs(p.y - centre.y) <= 3; };
    for (const DrawnLine& l : ps.lines) {
      if (!near(l.from) || !near(l.to)) continue;
      if (l.from.y == centre.y && l.to.y == centre.y && std::abs(l.to.x - l.from.x) < 6) continue;
      const std::pair<int, int> from{l.from.x - centre.x, l.from.y - centre.y};
      const std::pair<int, int> to{l.to.x - centre.x, l.to.y - centre.y};
      shape.insert(std::minmax(from, to));
    }
    return shape;
  };
  std::set<Shape> legend;
  const std::int32_t stroke_y[] = {6 * 340 / 9 + 60, 400};
  for (int c = 1; c <= MaxCycles; ++c) {
    const Shape shape = shape_at({5 + 20 * (c - 1) + 3, 11});  // under the number
    ASSERT_FALSE(shape.empty()) << c;
    legend.insert(shape);
    for (int e = 0; e < 2; ++e) {
      int found = 0;
      for (int x = 5 + 300 * e; x < 300 * (e + 1); ++x) found += shape_at({x, stroke_y[e]}) == shape;
      EXPECT_EQ(found, 1) << "cycle " << c << ", example " << e + 1;
    }
  }
  EXPECT_EQ(legend.size(), static_cast<std::size_t>(MaxCycles));
}

TEST(CycleChart, ThreeCyclesOnFourExamplesDrawColouredStrokesAndLegend) {
  const Chart chart(TableOf({{4, 12, 7, 20}, {2, 10, 5, 8}, {1, 1, 1, 2}}));
  // Strokes are grouped by cycle, then by example, so cycle c and example e, both from 0, are at c
  // * 4 + e.
  const std::vector<DrawnLine> strokes = chart.Strokes(3, 4);
  const Colour colours[] = {CLR_BLACK, CLR_BLUE, CLR_RED};
  for (int c = 0; c < 3; ++c)
    for (int e = 0; e < 4; ++e) EXPECT_EQ(strokes[c * 4 + e].colour, colours[c]) << c << e;
  // Example 1 spans x 5..150, example 4 x 455..600; heights are count * 340 / 20 + 60.
  EXPECT_EQ(strokes[0].from, (Point{5, 128}));
  // The end is (e + 1) * 600 / examples without the 5-pixel offset of the start, so neighbouring
  // strokes leave a gap: the first ends at 150 and the second starts at 155.
  EXPECT_EQ(strokes[0].to, (Point{150, 128}));
  EXPECT_EQ(strokes[3].from, (Point{455, 400}));
  EXPECT_EQ(strokes[3].to, (Point{600, 400}));
  EXPECT_EQ(strokes[6].from, (Point{305, 145}));  // 5 * 340 / 20 + 60
  EXPECT_EQ(strokes[8].to, (Point{150, 77}));     // 17 + 60

  const std::vector<Point> ticks = {{5, 57}, {155, 57}, {305, 57}, {455, 57}};
  for (const Point& tick : ticks)
    EXPECT_TRUE(std::any_of(chart.ps.lines.begin(), chart.ps.lines.end(), [&](const DrawnLine& l) {
      return l.from == tick && l.to == Point{tick.x, 63} && l.colour == CLR_RED;
    })) << tick.x;

  std::vector<DrawnText> legend;
  // Height 20 belongs to the legend alone: the other texts sit at 33, 47, 392, or at 60 and above
  // for the vertical labels.
  for (const DrawnText& t : chart.ps.texts)
    if (t.at.y == 20) legend.push_back(t);
  ASSERT_EQ(legend.size(), 3u);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(legend[c].text, std::to_string(c + 1));
    EXPECT_EQ(legend[c].at.x, 5 + 20 * c);
    EXPECT_EQ(legend[c].colour, colours[c]);
  }
  EXPECT_EQ(chart.ps.texts[1].text, "4");
}

TEST(CycleChart, TenthCycleIsPinkWithLegendAt185AndSetsTheScale) {
  std::vector<std::vector<std::int32_t>> rows(10, {3, 4});
  rows[9] = {68, 34};  // the tenth cycle holds the largest count
  const Chart chart(TableOf(rows));
  const std::vector<DrawnLine> strokes = chart.Strokes(10, 2);
  // Index 18 is 9 * 2 + 0, the tenth cycle's first example.
  EXPECT_EQ(strokes[18].colour, CLR_PINK);
  EXPECT_EQ(strokes[18].from, (Point{5, 400}));
  // Half the maximum gives half the height: 34 * 340 / 68 + 60 = 230.
  EXPECT_EQ(strokes[19].from, (Point{305, 230}));
  // The first cycle is scaled by the tenth's maximum too: 15 + 60 = 75, where its own maximum of 4
  // would have given 315.
  EXPECT_EQ(strokes[0].from.y, 3 * 340 / 68 + 60);
  const DrawnText& last = chart.ps.texts.back();
  EXPECT_EQ(last.text, "10");
  // Legend entries are 20 pixels apart from x 5, so the tenth is at 5 + 9 * 20.
  EXPECT_EQ(last.at, (Point{185, 20}));
  EXPECT_EQ(last.colour, CLR_PINK);
}

TEST(CycleChart, RowsKeptFromAnEarlierLongerRunAreDrawnToo) {
  CycleTable table = TableOf({{5, 6, 7, 8, 9}, {4, 5, 6, 7, 8}, {3, 4, 5, 6, 7},
                              {2, 3, 4, 5, 6}, {1, 2, 3, 4, 5}});
  // A later run of three cycles on the same theme rewrites rows 1 to 3 only.
  for (int c = 1; c <= 3; ++c)
    for (int e = 0; e < 5; ++e) table.Cell(c, e) = 10;
  const Chart chart(table);
  EXPECT_EQ(RecordedCycles(table), 5);
  int legend = 0;
  for (const DrawnText& t : chart.ps.texts) legend += t.at.y == 20;
  EXPECT_EQ(legend, 5);
  const std::vector<DrawnLine> strokes = chart.Strokes(5, 5);
  EXPECT_EQ(strokes[20].colour, CLR_CYAN);
  // Index 20 opens the fifth cycle, whose old count of 1 is now measured against the rewritten
  // rows' maximum of 10: 34 + 60 = 94.
  EXPECT_EQ(strokes[20].from.y, 1 * 340 / 10 + 60);
}

TEST(CycleChart, MaximumOf35GivesMarksAt0And10And20) {
  const Chart chart(TableOf({{35, 1}}));
  const std::vector<DrawnLine> marks = chart.VerticalMarks();
  // The number of marks is 35 / 10 truncated, starting from 0, so 30 gets no mark although it is
  // below the maximum.
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].from.y, 60);
  EXPECT_EQ(marks[1].from.y, 157);  // 3400 / 35 = 97.14, truncated
  EXPECT_EQ(marks[2].from.y, 254);
  const std::vector<DrawnText> labels = chart.TextsIn(CLR_YELLOW);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0].text, "0");
  EXPECT_EQ(labels[1].text, "10");
  EXPECT_EQ(labels[1].at, (Point{10, 157}));
  EXPECT_EQ(labels[2].text, "20");
}

TEST(CycleChart, MaximumBelowTenGivesNoVerticalGraduation) {
  const Chart chart(TableOf({{9, 3}}));
  // 9 / 10 truncates to no marks at all, so even the one at 0 is absent.
  EXPECT_TRUE(chart.VerticalMarks().empty());
  EXPECT_TRUE(chart.TextsIn(CLR_YELLOW).empty());
}

TEST(CycleChart, TwoHundredFortyExamplesDrawBackwardStrokesAndAllTicks) {
  // 240 examples fill a whole row of the table, the narrowest spacing the chart has to handle.
  const Chart chart(TableOf({std::vector<std::int32_t>(240, 3)}));
  const std::vector<DrawnText> ticks = chart.TextsIn(CLR_GREEN);
  ASSERT_EQ(ticks.size(), 240u);
  EXPECT_EQ(ticks[1].at, (Point{2 + 5 + 3, 47}));    // 600 / 240 = 2.5, truncated
  EXPECT_EQ(ticks[3].at, (Point{7 + 5 + 3, 47}));
  EXPECT_EQ(ticks[239].text, "expl 240");
  EXPECT_EQ(chart.ps.texts[1].text, "240");
  const std::vector<DrawnLine> strokes = chart.Strokes(1, 240);
  for (int e : {0, 1, 119, 239}) {
    EXPECT_EQ(strokes[e].from.x, e * 600 / 240 + 5) << e;
    // With 2.5 pixels per example the 5-pixel start offset exceeds the step, so strokes run
    // leftwards: example 2 goes from x 7 to x 5.
    EXPECT_EQ(strokes[e].to.x, (e + 1) * 600 / 240) << e;
    EXPECT_EQ(strokes[e].from.y, 400) << e;
  }
}

// Counts no run records (huge, zero, negative) must still give a chart inside the
// window, with no overflow and no division by zero.
struct GuardCase {
  const char* name;
  std::vector<std::int32_t> first_row;
  std::int32_t expected_first_y;
  friend void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }
};

class CycleChartGuard : public ::testing::TestWithParam<GuardCase> {};

TEST_P(CycleChartGuard, StaysInsideThePlotWithBoundedMarks) {
  const GuardCase& c = GetParam();
  const CycleTable table = TableOf({c.first_row});
  const Chart chart(table);
  // Asked of the chart code rather than taken from the vector's size, because a -1 in the row
  // means an empty cell and draws no stroke.
  const int n = ChartExamples(table);
  const std::vector<DrawnLine> strokes = chart.Strokes(1, n);
  EXPECT_EQ(strokes[0].from.y, c.expected_first_y);
  for (const DrawnLine& s : strokes) {
    // Negative counts may go below the axis, but by no more than one plot height: 60 - 340 = -280.
    EXPECT_GE(s.from.y, 60 - 340);
    EXPECT_LE(s.from.y, 400);
  }
  const std::vector<DrawnLine> marks = chart.VerticalMarks();
  // At most one mark per pixel of the 340-pixel plot height, however large the maximum.
  EXPECT_LE(marks.size(), 340u);
  for (const DrawnLine& m : marks) {
    EXPECT_GE(m.from.y, 60);
    EXPECT_LT(m.from.y, 400);
  }
}

// Multiplying this by 340 doesn't fit in 32 bits, so the scaling has to be done in a wider type.
constexpr std::int32_t Huge = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    UnrecordableCounts, CycleChartGuard,
    ::testing::Values(GuardCase{"HugeMaximum", {Huge, Huge / 2, 1}, 400},
                      GuardCase{"HugeBesideSmall", {1, Huge}, 60},
                      GuardCase{"AllZero", {0, 0}, 60},
                      GuardCase{"ZeroAndEmpty", {0, -1}, 60},
                      GuardCase{"NegativeMaximum", {-5, -7}, -280},
                      GuardCase{"LowestCount", {std::numeric_limits<std::int32_t>::min(), 3}, -280}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CycleChart, HugeMaximumKeepsMarksAtRoundValues) {
  const Chart chart(TableOf({{Huge, 5}}));
  const std::vector<DrawnText> labels = chart.TextsIn(CLR_YELLOW);
  // 2147483647 / 10000000 truncates to 214 marks, numbered 0 to 213, so the last label is
  // 2130000000. A step of 1000000 would have given 2147 marks, far over the 340 allowed.
  ASSERT_EQ(labels.size(), 214u);  // every 10 000 000 counts up to 2 147 483 647
  EXPECT_EQ(labels[1].text, "10000000");
  EXPECT_EQ(labels.back().text, "2130000000");
  // The LL suffix matters: 10000000 * 340 overflows a 32-bit int. The result is 1 + 60 = 61.
  EXPECT_EQ(labels[1].at.y, static_cast<std::int32_t>(10000000LL * 340 / Huge + 60));
}

// What a screen reader reads of the chart: the examples and cycles the chart draws, an
// empty cell where a shorter cycle recorded nothing, no row at all for an empty table.
TEST(CycleChartTable, ReadsTheExamplesAndCyclesTheChartDraws) {
  const CycleTable empty = EmptyTable();
  // The drawn chart still shows one example tick for an empty table, but the readable table has no
  // row for it.
  EXPECT_EQ(CycleChartTable(empty).Rows(), 0);
  EXPECT_EQ(CycleChartTable(empty).Columns(), 0);

  const CycleTable table = TableOf({{5, 6, 7}, {4, 3}});
  const CycleChartTable readable(table);
  ASSERT_EQ(readable.Rows(), 3);
  ASSERT_EQ(readable.Columns(), 2);
  // Turned round from the cycle table: here rows are examples and columns are cycles. The second
  // cycle stopped after two examples, so its third cell reads as an empty string, not as -1.
  const std::vector<std::vector<std::string>> cells = {{"5", "4"}, {"6", "3"}, {"7", ""}};
  for (int e = 0; e < 3; ++e) {
    for (int c = 0; c < 2; ++c) EXPECT_EQ(readable.Cell(e, c), cells[e][c]) << e << " " << c;
  }
  // Indexes start at 0 while the headers number from 1.
  EXPECT_EQ(readable.RowHeader(2), "expl 3");
  EXPECT_EQ(readable.ColumnHeader(1), "cycle 2");
}

}  // namespace
}  // namespace vemo
