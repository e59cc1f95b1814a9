// Laying out and painting the view's cycle chart.
#include "view/example_cycles.h"

#include <algorithm>

#include "platform/utf8.h"
#include "stats/cycle_chart.h"
#include "status/text_line.h"

namespace vemo {
namespace {

// Area, Size and Draw take the chart's geometry from LayOut, so a cell is reported where it is
// painted and the size asked for fits the drawing. A change to these distances reaches all three.
// The empty chart has no grid and uses GridMargin directly.
constexpr std::int32_t GridMargin = 4;
constexpr std::int32_t CellPadding = 4;
constexpr std::int32_t BarHeight = 3;
// A longer name is cut, ending with "…", so that the cycles stay in sight.
constexpr std::size_t LongestLabel = 32;
constexpr Colour ChartGround = CLR_WHITE;
constexpr Colour ChartText = CLR_BLACK;
constexpr Colour ChartRule = CLR_PALEGRAY;
constexpr Colour CountBar = CLR_BLUE;
constexpr Colour NotLearntInk = CLR_DARKRED;
constexpr std::string_view EmptyText = "aucun cycle enregistré : apprenez d'abord (F9, ou pas à pas F8)";

// Lengths are counted in characters, not bytes, so accents cost nothing extra. A name of 32
// characters is kept whole; one of 33 keeps its first 31 and gets "…", 32 in all.
std::string Label(const std::string& name) {
  if (Utf8CharacterCount(name) <= LongestLabel) return name;
  std::string cut;
  std::size_t characters = 0;
  for (std::size_t k = 0; k < name.size(); ++k) {
    const auto byte = static_cast<unsigned char>(name[k]);
    // A UTF-8 continuation byte has the form 10xxxxxx and is not counted. The loop can therefore
    // stop only on the first byte of a character, and never cuts one in half.
    if ((byte & 0xC0) != 0x80 && ++characters == LongestLabel) break;
    cut += name[k];
  }
  return cut + "…";
}

struct Grid {
  std::int32_t char_width;
  std::int32_t row;       // a row's height
  std::int32_t label;     // the names' column
  std::int32_t column;    // a cycle's column
  std::int32_t top;       // the top of the header row

  // Rows and columns count from 0 and y grows upwards, so lower rows have smaller y. The header
  // takes the first band, hence r + 1: with top 100 and row 27, the header spans 73 to 100 and row
  // 0 spans 46 to 73.
  Rect CellArea(int r, int c) const {
    const std::int32_t left = GridMargin + label + c * column;
    const std::int32_t row_top = top - (r + 1) * row;
    return {left, row_top - row, left + column, row_top};
  }
  Rect HeaderArea(int c) const {
    const std::int32_t left = GridMargin + label + c * column;
    return {left, top - row, left + column, top};
  }
  Rect NameArea(int r) const {
    const std::int32_t row_top = top - (r + 1) * row;
    return {GridMargin, row_top - row, GridMargin + label, row_top};
  }
};

// Widths are character counts times one character width, not measured text. For a box 16 high, a
// row is 16 + 3 + 2 * 4 = 27.
Grid LayOut(const ExampleCycles& chart, CharBox box, std::int32_t top) {
  Grid grid{};
  grid.char_width = std::max<std::int32_t>(1, TextCharacterWidth(box));
  grid.row = box.height + BarHeight + 2 * CellPadding;
  std::size_t longest = 1;
  for (int r = 0; r < chart.Rows(); ++r) longest = std::max(longest, Utf8CharacterCount(chart.RowHeader(r)));
  grid.label = static_cast<std::int32_t>(longest) * grid.char_width + 2 * CellPadding;
  // Every column has the same width, enough for the widest fixed text a cell or header shows, so
  // CellArea can find a column by multiplication alone.
  const std::size_t widest = std::max(Utf8CharacterCount(NotLearntText), Utf8CharacterCount("cycle 10"));
  grid.column = static_cast<std::int32_t>(widest) * grid.char_width + 2 * CellPadding;
  grid.top = top - GridMargin;
  return grid;
}

// Where a text of `area`'s row starts: padded from its left edge, its descenders clear of
// the bar under it.
Point TextAt(const Rect& area, CharBox box) {
  return {area.left + CellPadding, area.bottom + CellPadding + BarHeight + box.height / 4 + 1};
}

}  // namespace

std::string ExampleCycles::Caption() const {
  return "propagations de chaque exemple à chaque cycle : une ligne par exemple, une colonne par cycle";
}

// Columns() is 0 for a null table, so this test must come before table_ is read. Counting stops at
// the first empty cell of cycle 1, and the limit to names_ keeps RowHeader's index in range.
int ExampleCycles::Rows() const {
  if (Columns() == 0) return 0;
  int recorded = 0;
  while (recorded < MaxExamples && table_->Cell(1, recorded) != EmptyCell) ++recorded;
  return std::min(recorded, static_cast<int>(names_.size()));
}

int ExampleCycles::Columns() const { return table_ != nullptr ? RecordedCycles(*table_) : 0; }

std::string ExampleCycles::RowHeader(int row) const { return Label(names_[static_cast<std::size_t>(row)]); }

std::string ExampleCycles::ColumnHeader(int column) const { return "cycle " + std::to_string(column + 1); }

std::string ExampleCycles::Cell(int row, int column) const {
  // The table numbers cycles from 1 but examples from 0, so only the column is shifted. The table
  // is read unchecked: callers stay within Rows() and Columns().
  const std::int32_t count = table_->Cell(column + 1, row);
  if (count == EmptyCell) return {};
  if (table_->NotLearnt(column + 1, row)) return std::to_string(count) + " : " + std::string(NotLearntText);
  return std::to_string(count);
}

std::optional<Rect> ExampleCycles::Area(int row, int column, const Rect& window, CharBox box) const {
  // Row -1 stands for the column headers and column -1 for the names; the corner where both are
  // negative has no area. Without cycles, every request ends here.
  if (row < -1 || row >= Rows() || column < -1 || column >= Columns() || (row < 0 && column < 0)) return std::nullopt;
  const Grid grid = LayOut(*this, box, window.top);
  if (row < 0) return grid.HeaderArea(column);
  if (column < 0) return grid.NameArea(row);
  return grid.CellArea(row, column);
}

Rect ExampleCycles::Size(CharBox box) const {
  if (Columns() == 0) {
    return {0, 0, 2 * GridMargin + static_cast<std::int32_t>(Utf8CharacterCount(EmptyText)) * TextCharacterWidth(box),
            2 * GridMargin + box.height};
  }
  // Only widths and heights are used from this layout, so its top can be 0. The extra row is the
  // header's.
  const Grid grid = LayOut(*this, box, 0);
  return {0, 0, 2 * GridMargin + grid.label + Columns() * grid.column, 2 * GridMargin + (Rows() + 1) * grid.row};
}

void ExampleCycles::Draw(PresentationSpace& ps) const {
  const Rect window = ps.WindowRect();
  ps.FillRect(window, ChartGround);
  const CharBox box = ps.QueryDefCharBox();
  if (Columns() == 0) {
    ps.SetColor(ChartText);
    ps.CharStringAt({GridMargin, window.top - GridMargin - box.height}, EmptyText);
    return;
  }
  const Grid grid = LayOut(*this, box, window.top);
  // Starting from 1 keeps the bar's division defined even if every count is 0.
  std::int32_t largest = 1;
  for (int c = 0; c < Columns(); ++c) {
    for (int r = 0; r < Rows(); ++r) largest = std::max(largest, table_->Cell(c + 1, r));
  }
  ps.SetColor(ChartText);
  for (int c = 0; c < Columns(); ++c) ps.CharStringAt(TextAt(grid.HeaderArea(c), box), ColumnHeader(c));
  for (int r = 0; r < Rows(); ++r) {
    const Rect name = grid.NameArea(r);
    // A rule above each row, so that the eye follows it across.
    ps.SetColor(ChartRule);
    ps.SetCurrentPosition({name.left, name.top});
    ps.Line({grid.CellArea(r, Columns() - 1).right, name.top});
    ps.SetColor(ChartText);
    ps.CharStringAt(TextAt(name, box), RowHeader(r));
    for (int c = 0; c < Columns(); ++c) {
      const std::int32_t count = table_->Cell(c + 1, r);
      if (count == EmptyCell) continue;
      const Rect cell = grid.CellArea(r, c);
      if (table_->NotLearnt(c + 1, r)) {
        ps.SetColor(NotLearntInk);
        ps.CharStringAt(TextAt(cell, box), NotLearntText);
        continue;
      }
      // Set again for each count, since a "non appris" cell earlier in the row leaves its red as
      // the current colour.
      ps.SetColor(ChartText);
      ps.CharStringAt(TextAt(cell, box), std::to_string(count));
      const std::int32_t room = grid.column - 2 * CellPadding;
      // The product is formed in 64 bits because a large count times the width could overflow 32.
      // With room 80 and largest 200, a count of 50 gives 20; a count of 1 gives 0, raised to 1 so
      // that the bar still shows.
      const std::int32_t length = std::max<std::int32_t>(1, static_cast<std::int32_t>(
                                                                static_cast<std::int64_t>(room) * count / largest));
      ps.FillRect({cell.left + CellPadding, cell.bottom + CellPadding, cell.left + CellPadding + length,
                   cell.bottom + CellPadding + BarHeight},
                  CountBar);
    }
  }
}

}  // namespace vemo
