// The network view's own cycle chart: a row per example of the lists, named by its
// symbols, a column per cycle recorded; in each cell the example's propagations in that
// cycle, as a number over a bar as long as the count against the largest. An example that
// gave up unlearnt is recorded as 1 propagation, as one already known would be: its cell
// says "non appris" and has no bar. Laid out in the program's coordinates (y up).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/cycle_table.h"
#include "platform/geometry.h"
#include "platform/presentation_space.h"
#include "platform/readable_table.h"

namespace vemo {

inline constexpr std::string_view NotLearntText = "non appris";

// The chart of `table` with the examples named by `names` (their texts, in the lists'
// order), as a table for assistive technology too: both are lent for its life. Without a
// table (null: another thread writes it), it shows no cycle.
class ExampleCycles final : public ReadableTable {
 public:
  ExampleCycles(const std::vector<std::string>& names, const CycleTable* table) : names_(names), table_(table) {}

  std::string Caption() const override;
  // The examples recorded in cycle 1, at most as many as are named.
  int Rows() const override;
  // The cycles recorded, as the chart dialog counts them.
  int Columns() const override;
  std::string RowHeader(int row) const override;
  std::string ColumnHeader(int column) const override;
  // "12", "1 : non appris", or empty where nothing was recorded.
  std::string Cell(int row, int column) const override;
  std::optional<Rect> Area(int row, int column, const Rect& window, CharBox box) const override;

  // The size it is drawn at, its texts laid out in `box`.
  Rect Size(CharBox box) const;
  // Paints it over the whole of ps.WindowRect(), from the top left.
  void Draw(PresentationSpace& ps) const;

 private:
  const std::vector<std::string>& names_;
  const CycleTable* table_;
};

}  // namespace vemo
