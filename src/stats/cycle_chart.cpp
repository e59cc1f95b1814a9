// Drawing the cycle chart. Coordinates are fixed pixels of the dialog's client.
#include "stats/cycle_chart.h"

#include <algorithm>
#include <string>

#include "platform/presentation_space.h"
#include "platform/utf8.h"
#include "status/text_line.h"

namespace vemo {
namespace {

// At most one vertical mark per pixel of the axis: beyond, marks only blacken it.
constexpr std::int64_t MaxVerticalMarks = PlotHeight;

// In black and white, cycle c's stroke: dashes of `on` pixels `off` apart (0: solid), and
// its marker, a shape drawn in lines within MarkerHalf pixels of its centre. No shape's
// lines hold another's, so that each stays itself where markers and dashes meet.
struct CycleMark {
  std::int32_t on;
  std::int32_t off;
  enum Shape { Square, TriangleUp, Cross, Plus, Diamond, TriangleDown, Chevron, Bowtie, Zed, TriangleLeft } shape;
};
constexpr std::array<CycleMark, MaxCycles> CycleMarks = {{
    {0, 0, CycleMark::Square},  {6, 3, CycleMark::TriangleUp}, {2, 2, CycleMark::Cross},
    {0, 0, CycleMark::Plus},    {6, 3, CycleMark::Diamond},    {2, 2, CycleMark::TriangleDown},
    {0, 0, CycleMark::Chevron}, {6, 3, CycleMark::Bowtie},     {2, 2, CycleMark::Zed},
    {0, 0, CycleMark::TriangleLeft},
}};
constexpr std::int32_t MarkerHalf = 3;
// Where the legend's markers stand: under their cycle's number.
constexpr std::int32_t LegendMarkerY = 11;

void DrawLine(PresentationSpace& ps, Point from, Point to) {
  ps.SetCurrentPosition(from);
  ps.Line(to);
}

// Height of a count on the vertical scale. Formed in 64 bits so that no count can
// overflow, and kept between the lowest stroke an empty cell gives (-1 on a scale
// of 1) and the top of the axis; a scale below 1 is taken as 1.
std::int32_t CountHeight(std::int64_t count, std::int32_t maximum) {
  const std::int64_t scale = std::max<std::int32_t>(maximum, 1);
  const std::int64_t y = count * PlotHeight / scale + OriginY;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(y, OriginY - PlotHeight,
                                                            OriginY + PlotHeight));
}

// The colours of the colour chart, or black where the chart is in black and white.
struct ChartColours {
  Colour ground, shadow, light, marks, graduation, names, neutral;
};
constexpr ChartColours ColourChart{CLR_PALEGRAY, CLR_DARKGRAY, CLR_WHITE, CLR_RED, CLR_YELLOW, CLR_GREEN, CLR_NEUTRAL};
// Without the dialog's relief, whose edges would double the axes in black.
constexpr ChartColours BlackChart{CLR_WHITE, CLR_WHITE, CLR_WHITE, CLR_BLACK, CLR_BLACK, CLR_BLACK, CLR_BLACK};

void DrawMarker(PresentationSpace& ps, CycleMark::Shape shape, Point c) {
  constexpr std::int32_t h = MarkerHalf;
  const auto path = [&ps, c](std::initializer_list<Point> offsets) {
    bool first = true;
    for (const Point& o : offsets) {
      const Point at{c.x + o.x, c.y + o.y};
      if (first) ps.SetCurrentPosition(at);
      else ps.Line(at);
      first = false;
    }
  };
  switch (shape) {
    case CycleMark::Square: path({{-h, -h}, {h, -h}, {h, h}, {-h, h}, {-h, -h}}); break;
    case CycleMark::TriangleUp: path({{-h, -h}, {h, -h}, {0, h}, {-h, -h}}); break;
    case CycleMark::TriangleDown: path({{-h, h}, {h, h}, {0, -h}, {-h, h}}); break;
    case CycleMark::TriangleLeft: path({{h, -h}, {h, h}, {-h, 0}, {h, -h}}); break;
    case CycleMark::Cross: path({{-h, -h}, {h, h}}); path({{-h, h}, {h, -h}}); break;
    case CycleMark::Plus: path({{-h, 0}, {h, 0}}); path({{0, -h}, {0, h}}); break;
    case CycleMark::Diamond: path({{0, -h}, {h, 0}, {0, h}, {-h, 0}, {0, -h}}); break;
    case CycleMark::Chevron: path({{-h, h}, {h, 0}, {-h, -h}}); break;
    case CycleMark::Bowtie: path({{0, 0}, {-h, h}, {-h, -h}, {0, 0}, {h, h}, {h, -h}, {0, 0}}); break;
    case CycleMark::Zed: path({{-h, h}, {h, h}, {-h, -h}, {h, -h}}); break;
  }
}

// A horizontal stroke from `from` to x `to_x`, in dashes of `on` pixels `off` apart.
void DrawDashed(PresentationSpace& ps, Point from, std::int32_t to_x, const CycleMark& mark) {
  if (mark.off == 0) {
    DrawLine(ps, from, {to_x, from.y});
    return;
  }
  for (std::int32_t x = from.x; x < to_x; x += mark.on + mark.off) {
    DrawLine(ps, {x, from.y}, {std::min(x + mark.on, to_x), from.y});
  }
}

void DrawVerticalGraduation(PresentationSpace& ps, std::int32_t maximum, const ChartColours& colours) {
  // Marks every 10 counts; for very large maxima every 100, 1000... so that there
  // are never more marks than pixels.
  std::int64_t step = 10;
  while (maximum / step > MaxVerticalMarks) step *= 10;
  for (std::int64_t j = 0; j < maximum / step; ++j) {
    const std::int32_t y = CountHeight(step * j, maximum);
    ps.SetColor(colours.marks);
    DrawLine(ps, {2, y}, {8, y});
    ps.SetColor(colours.graduation);
    ps.CharStringAt({10, y}, std::to_string(step * j));
  }
}

// The left end of example e's strokes, 0-based.
std::int32_t ExampleX(std::int32_t e, std::int32_t examples) { return (e * PlotWidth) / examples + OriginX; }
// Where example e's name and cycle c's number are drawn.
Point ExampleNameAt(std::int32_t e, std::int32_t examples) { return {ExampleX(e, examples) + 3, 47}; }
Point CycleNumberAt(std::int32_t c) { return {OriginX + 20 * (c - 1), 20}; }
std::string ExampleName(std::int32_t e) { return "expl " + std::to_string(e + 1); }

void DrawHorizontalGraduation(PresentationSpace& ps, std::int32_t examples, const ChartColours& colours) {
  for (std::int32_t j = 0; j < MaxExamples && (j * PlotWidth) / examples < PlotWidth; ++j) {
    const std::int32_t x = ExampleX(j, examples);
    ps.SetColor(colours.marks);
    DrawLine(ps, {x, 57}, {x, 63});
    ps.SetColor(colours.names);
    ps.CharStringAt(ExampleNameAt(j, examples), ExampleName(j));
  }
}

void DrawCurves(PresentationSpace& ps, const CycleTable& table, std::int32_t maximum,
                std::int32_t cycles, std::int32_t examples) {
  for (std::int32_t c = 1; c <= MaxCycles && c <= cycles; ++c) {
    ps.SetColor(CycleColours[c - 1]);
    for (std::int32_t e = 0; e < examples; ++e) {
      const std::int32_t y = CountHeight(table.Cell(c, e), maximum);
      // The right end lacks the origin's offset: a 5-pixel gap between examples.
      DrawLine(ps, {ExampleX(e, examples), y}, {((e + 1) * PlotWidth) / examples, y});
    }
    ps.CharStringAt(CycleNumberAt(c), std::to_string(c));
  }
}

void DrawMarkedCurves(PresentationSpace& ps, const CycleTable& table, std::int32_t maximum,
                      std::int32_t cycles, std::int32_t examples) {
  ps.SetColor(CLR_BLACK);
  for (std::int32_t c = 1; c <= MaxCycles && c <= cycles; ++c) {
    const CycleMark& mark = CycleMarks[static_cast<std::size_t>(c - 1)];
    for (std::int32_t e = 0; e < examples; ++e) {
      const std::int32_t y = CountHeight(table.Cell(c, e), maximum);
      const std::int32_t left = ExampleX(e, examples);
      const std::int32_t right = ((e + 1) * PlotWidth) / examples;
      DrawDashed(ps, {left, y}, right, mark);
      // Each cycle's marker at a place of its own along the stroke, so that cycles that
      // gave the same count still show every marker.
      DrawMarker(ps, mark.shape, {left + (right - left) * c / (cycles + 1), y});
    }
    const Point number = CycleNumberAt(c);
    ps.CharStringAt(number, std::to_string(c));
    DrawMarker(ps, mark.shape, {number.x + MarkerHalf, LegendMarkerY});
  }
}

}  // namespace

std::int32_t ChartMaximum(const CycleTable& table) {
  std::int32_t maximum = table.Cell(1, 0);
  for (int c = 1; c <= MaxCycles; ++c) {
    if (table.Cell(c, 0) == EmptyCell) continue;
    for (int e = 0; e < MaxExamples; ++e) {
      const std::int32_t cell = table.Cell(c, e);
      if (cell != EmptyCell && cell > maximum) maximum = cell;
    }
  }
  return maximum;
}

std::int32_t RecordedCycles(const CycleTable& table) {
  std::int32_t cycles = 0;
  for (int c = 1; c <= MaxCycles; ++c) cycles += table.Cell(c, 0) != EmptyCell;
  return cycles;
}

std::int32_t ChartExamples(const CycleTable& table) {
  std::int32_t k = 1;
  while (k < MaxExamples && table.Cell(1, k) != EmptyCell) ++k;
  return k;
}

void DrawCycleChart(PresentationSpace& ps, const CycleTable& table, ChartStyle style) {
  const ChartColours& colours = style == ChartStyle::Colour ? ColourChart : BlackChart;
  const Rect window = ps.WindowRect();
  ps.FillRect(window, colours.ground);

  const std::int32_t left = window.left + 3;
  const std::int32_t bottom = window.bottom + 3;
  const std::int32_t right = window.right - 3;
  const std::int32_t top = window.top - 3;
  ps.SetColor(colours.shadow);
  DrawLine(ps, {left, bottom}, {right, bottom});
  DrawLine(ps, {right, bottom}, {right, top});
  ps.SetColor(colours.light);
  DrawLine(ps, {right, top}, {left, top});
  DrawLine(ps, {left, top}, {left, bottom});

  ps.SetColor(CLR_BLACK);
  DrawLine(ps, {OriginX, OriginY}, {OriginX + PlotWidth, OriginY});
  DrawLine(ps, {OriginX, OriginY}, {OriginX, OriginY + PlotHeight});

  const std::int32_t maximum = ChartMaximum(table);
  const std::int32_t cycles = RecordedCycles(table);
  const std::int32_t examples = ChartExamples(table);

  // The dialog's own width is the right margin of its text.
  const std::int32_t client_width = window.right - window.left;
  Point at{OriginX, window.top - 48};
  DrawTextLine(ps, "nombre d'exemples : ", LineEnd::Continue, at, client_width);
  DrawTextLine(ps, std::to_string(examples), LineEnd::Break, at, client_width);

  DrawVerticalGraduation(ps, maximum, colours);
  DrawHorizontalGraduation(ps, examples, colours);
  ps.SetColor(colours.neutral);
  ps.CharStringAt({OriginX, 33}, "cycle");
  if (style == ChartStyle::Colour) {
    DrawCurves(ps, table, maximum, cycles, examples);
  } else {
    DrawMarkedCurves(ps, table, maximum, cycles, examples);
  }
}

std::string CycleChartTable::Caption() const { return "propagations de chaque exemple, cycle par cycle"; }

int CycleChartTable::Rows() const { return table_.Cell(1, 0) == EmptyCell ? 0 : ChartExamples(table_); }

int CycleChartTable::Columns() const { return RecordedCycles(table_); }

std::string CycleChartTable::RowHeader(int row) const { return ExampleName(row); }

std::string CycleChartTable::ColumnHeader(int column) const { return "cycle " + std::to_string(column + 1); }

std::string CycleChartTable::Cell(int row, int column) const {
  const std::int32_t count = table_.Cell(column + 1, row);
  return count == EmptyCell ? std::string() : std::to_string(count);
}

std::optional<Rect> CycleChartTable::Area(int row, int column, const Rect& /*window*/, CharBox box) const {
  const std::int32_t examples = Rows();
  if (row < -1 || row >= examples || column < -1 || column >= Columns() || (row < 0 && column < 0)) return std::nullopt;
  const auto text = [&box](Point at, const std::string& shown) {
    return TextArea(at, static_cast<std::int32_t>(Utf8CharacterCount(shown)), box);
  };
  if (row < 0) return text(CycleNumberAt(column + 1), std::to_string(column + 1));
  if (column < 0) return text(ExampleNameAt(row, examples), ExampleName(row));
  // The stroke, a pixel high, as DrawCurves draws it.
  const std::int32_t y = CountHeight(table_.Cell(column + 1, row), ChartMaximum(table_));
  return Rect{ExampleX(row, examples), y, ((row + 1) * PlotWidth) / examples + 1, y + 1};
}

}  // namespace vemo
