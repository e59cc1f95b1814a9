// The Hinton diagram of the weights: one square per neuron (row) and input (column),
// its area by the weight's magnitude, white when positive, black when negative, the
// symbol names along both axes. In high contrast, on a white ground ruled in black, a
// positive weight is a black-outlined hollow square and an undefined one a red cross.
// Laid out in the program's coordinates (y up).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/geometry.h"
#include "platform/readable_table.h"
#include "view/learning_step.h"

namespace vemo {

class PresentationSpace;
class ThemeStore;
struct NetworkState;

inline constexpr Colour DiagramBackground = CLR_PALEGRAY;
inline constexpr Colour DiagramGrid = CLR_DARKGRAY;
inline constexpr Colour PositiveWeight = CLR_WHITE;
inline constexpr Colour NegativeWeight = CLR_BLACK;
inline constexpr Colour UnknownWeight = CLR_RED;  // NaN: neither sign nor size
inline constexpr Colour DiagramText = CLR_BLACK;
inline constexpr Colour ChangedWeight = CLR_RED;  // the outline of a weight the last step moved
// In high contrast every square and line is dark on a light ground.
inline constexpr Colour HighContrastGround = CLR_WHITE;
inline constexpr Colour HighContrastInk = CLR_BLACK;

enum class DiagramStyle { Standard, HighContrast };

struct DiagramLayout {
  int size = 0;               // neurons, and inputs
  std::int32_t cell = 0;      // side of each square's cell, pixels
  std::int32_t left = 0;      // the grid's left edge
  std::int32_t top = 0;       // just above the grid's first row
  std::int32_t label = 0;     // room for the longest name, pixels
  std::int32_t char_width = 0;
  std::int32_t line_height = 0;

  // The cell of neuron i (the i-th row from the top) and input j (the j-th column).
  Rect Cell(int i, int j) const {
    return {left + (j - 1) * cell, top - i * cell, left + j * cell, top - (i - 1) * cell};
  }
  Rect Grid() const { return {left, top - size * cell, left + size * cell, top}; }
  // The neuron (first) and input (second) whose cell holds `at`.
  std::optional<std::pair<int, int>> CellAt(Point at) const;
};

// The layout in `window` for `size` symbols whose longest name has `label_characters`
// characters: the squares as large as the window allows, never below the height of a
// line of text (names stay readable) nor above a fixed largest cell.
DiagramLayout LayoutDiagram(const Rect& window, CharBox box, int size, int label_characters);
// The space the diagram needs to be read in `viewport`: the viewport, or more when it is
// too small for readable squares.
Rect DiagramExtent(const Rect& viewport, CharBox box, int size, int label_characters);
// The size of a diagram picture on its own.
Rect NaturalDiagramSize(CharBox box, int size, int label_characters);

// The longest name among symbols 1..size, in characters (at least 1).
int LongestName(const ThemeStore& theme, int size);

// Paints the diagram of the network's weights for symbols 1..size over the whole of
// ps.WindowRect().
// With `before` (the weight rows before the last step of a stepped learning run), each
// weight that step changed is outlined.
void DrawHintonDiagram(PresentationSpace& ps, const ThemeStore& theme, const NetworkState& net, int size,
                       const WeightRowsCopy* before = nullptr, DiagramStyle style = DiagramStyle::Standard);
// The legend beside the diagram, in its style: the sign of each colour, the area by the
// weight's magnitude and the red frame of a weight the last step changed. Its entries
// flow into as many rows as a strip `width` pixels wide needs; this is its height there.
std::int32_t DiagramLegendHeight(std::int32_t width, CharBox box);
// Paints the legend over the whole of ps.WindowRect().
void DrawDiagramLegend(PresentationSpace& ps, DiagramStyle style);
// The diagram's background over the whole of ps.WindowRect(), with one line saying why
// it holds no weight.
void DrawBlankDiagram(PresentationSpace& ps, std::string_view why);
// The weights of symbols 1..size as a table, for assistive technology: a row per neuron
// and a column per input, each headed by its symbol's name, each cell "input → neuron =
// weight", the weight as the tip writes it; each where the diagram paints it. Both are
// lent for the table's life.
class WeightTable final : public ReadableTable {
 public:
  WeightTable(const ThemeStore& theme, const NetworkState& net, int size) : theme_(theme), net_(net), size_(size) {}

  std::string Caption() const override;
  int Rows() const override { return size_; }
  int Columns() const override { return size_; }
  std::string RowHeader(int row) const override;
  std::string ColumnHeader(int column) const override;
  std::string Cell(int row, int column) const override;
  std::optional<Rect> Area(int row, int column, const Rect& window, CharBox box) const override;

 private:
  const ThemeStore& theme_;
  const NetworkState& net_;
  int size_;
};

// « input » -> « neuron » : weight, for the square under `at`; empty elsewhere. The weight
// to four decimals, as the neuron table writes its numbers, and its exact value after it
// where that has more.
std::string DiagramTipText(const ThemeStore& theme, const NetworkState& net, int size, const Rect& window,
                           CharBox box, Point at);

}  // namespace vemo
