// The chart of propagation counts: one stroke per example and cycle, one colour per cycle,
// or, for a black-and-white copy, one dash and marker per cycle.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/cycle_table.h"
#include "platform/geometry.h"
#include "platform/readable_table.h"

namespace vemo {

class PresentationSpace;

// The plot area, in fixed pixels of the dialog's client, whatever the window's size.
inline constexpr std::int32_t OriginX = 5;
inline constexpr std::int32_t OriginY = 60;
inline constexpr std::int32_t PlotWidth = 600;
inline constexpr std::int32_t PlotHeight = 340;
// The client that holds the whole plot area with its margin of OriginX on every side.
inline constexpr PixelSize ChartClientSize = {OriginX + PlotWidth + OriginX,
                                              OriginY + PlotHeight + 2 * OriginX};

// Colour of cycle c at index c - 1.
inline constexpr std::array<Colour, MaxCycles> CycleColours = {
    CLR_BLACK, CLR_BLUE, CLR_RED, CLR_GREEN, CLR_CYAN,
    CLR_YELLOW, CLR_DARKGRAY, CLR_BLUE, CLR_RED, CLR_PINK};

// How the chart tells its cycles apart: by colour, as the dialog draws it, or in black on
// white by a dash and a marker of each cycle's own, which a photocopy keeps.
enum class ChartStyle { Colour, BlackAndWhite };

// Cell [1][0], raised to every larger non-empty cell of each cycle whose first cell
// is recorded. -1 for an empty table.
std::int32_t ChartMaximum(const CycleTable& table);
// The cycles whose first cell is recorded.
std::int32_t RecordedCycles(const CycleTable& table);
// The examples of cycle 1: 1..240, and 1 for an empty table.
std::int32_t ChartExamples(const CycleTable& table);

// Paints the whole chart into the dialog's client; in black and white, the same layout
// with the strokes dashed, each marked, and each cycle's marker beside its number.
void DrawCycleChart(PresentationSpace& ps, const CycleTable& table, ChartStyle style = ChartStyle::Colour);

// What the chart draws, as a table for assistive technology: a row per example of the
// chart ("expl 1"...), a column per cycle recorded ("cycle 1"...), each cell the example's
// propagations in that cycle, empty where none were recorded; each cell where its stroke
// is drawn, each header where its name or number is. `table` is lent for the
// table's life.
class CycleChartTable final : public ReadableTable {
 public:
  explicit CycleChartTable(const CycleTable& table) : table_(table) {}

  std::string Caption() const override;
  int Rows() const override;
  int Columns() const override;
  std::string RowHeader(int row) const override;
  std::string ColumnHeader(int column) const override;
  std::string Cell(int row, int column) const override;
  std::optional<Rect> Area(int row, int column, const Rect& window, CharBox box) const override;

 private:
  const CycleTable& table_;
};

}  // namespace vemo
