// Laying out, painting and hit-testing the Hinton diagram.
#include "view/hinton_diagram.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/network_state.h"
#include "platform/presentation_space.h"
#include "platform/utf8.h"
#include "status/text_line.h"
#include "theme/theme_store.h"
#include "view/csv.h"
#include "view/neuron_table.h"

namespace vemo {
namespace {

constexpr std::int32_t Margin = 4;     // around the whole diagram
constexpr std::int32_t LabelGap = 4;   // between the names and the squares
constexpr std::int32_t LargestCell = 48;
constexpr std::int32_t NaturalGrid = 720;  // the grid's side in a picture, when cells allow

// A cell as high as the glyphs of a line of text, so that the names beside the rows
// (and above the columns) do not run into each other.
std::int32_t SmallestCell(CharBox box) { return std::max<std::int32_t>(6, box.height * 4 / 5); }

// The glyphs' height, within the line height: where a name's baseline goes in its cell.
std::int32_t GlyphHeight(const DiagramLayout& layout) { return layout.line_height * 2 / 3; }

DiagramLayout Frame(CharBox box, int size, int label_characters, std::int32_t top) {
  DiagramLayout layout;
  layout.size = size;
  layout.char_width = std::max<std::int32_t>(1, TextCharacterWidth(box));
  layout.line_height = box.height;
  layout.label = std::max(1, label_characters) * layout.char_width;
  layout.left = Margin + layout.label + LabelGap;
  layout.top = top - Margin - layout.label - LabelGap;
  return layout;
}

Rect NeededSize(const DiagramLayout& layout, std::int32_t cell) {
  const std::int32_t side = layout.size * cell;
  return {0, 0, layout.left + side + Margin, Margin + layout.label + LabelGap + side + Margin};
}

std::string_view Name(const ThemeStore& theme, int k) { return theme.SymbolName(k); }

std::int32_t NameWidth(const DiagramLayout& layout, std::string_view name) {
  return static_cast<std::int32_t>(Utf8CharacterCount(name)) * layout.char_width;
}

// Where symbol k's name starts beside its row: right-aligned against the squares.
Point RowNameAt(const DiagramLayout& layout, int k, std::string_view name) {
  const Rect row = layout.Cell(k, 1);
  return {layout.left - LabelGap - NameWidth(layout, name),
          row.bottom + std::max(0, (layout.cell - GlyphHeight(layout)) / 2)};
}

// Where symbol k's name starts above its column, reading upwards.
Point ColumnNameAt(const DiagramLayout& layout, int k) {
  const Rect column = layout.Cell(1, k);
  return {column.left + (layout.cell + GlyphHeight(layout)) / 2, layout.top + LabelGap};
}

void DrawNames(PresentationSpace& ps, const DiagramLayout& layout, const ThemeStore& theme) {
  ps.SetColor(DiagramText);
  for (int k = 1; k <= layout.size; ++k) {
    const std::string_view name = Name(theme, k);
    ps.CharStringAt(RowNameAt(layout, k, name), name);
    ps.CharStringUp(ColumnNameAt(layout, k), name);
  }
}

// The largest finite magnitude among the weights: the side of a full square.
double LargestMagnitude(const NetworkState& net, int size) {
  double largest = 0.0;
  for (int i = 1; i <= size; ++i) {
    for (int j = 1; j <= size; ++j) {
      const double w = std::fabs(static_cast<double>(net.Weight(i, j)));
      if (std::isfinite(w)) largest = std::max(largest, w);
    }
  }
  return largest;
}

// The side of weight `w`'s square, of `inner` pixels at most, 0 for none: the area by
// magnitude against `largest`, the whole square for an undefined weight.
std::int32_t SquareSide(float w, double largest, std::int32_t inner) {
  if (!std::isfinite(w)) return inner;
  if (largest == 0.0) return 0;
  // Area by magnitude: the side grows with the square root.
  return static_cast<std::int32_t>(std::lround(inner * std::sqrt(std::fabs(static_cast<double>(w)) / largest)));
}

// The frame of the pixels of `area` that lie on its edges.
void Outline(PresentationSpace& ps, const Rect& area) {
  ps.SetCurrentPosition({area.left, area.bottom});
  ps.Line({area.right - 1, area.bottom});
  ps.Line({area.right - 1, area.top - 1});
  ps.Line({area.left, area.top - 1});
  ps.Line({area.left, area.bottom});
}

// Weight `weight`'s square in `style`, filling `square`: in the diagram and in its legend.
void DrawSampleSquare(PresentationSpace& ps, const Rect& square, float weight, DiagramStyle style) {
  if (style == DiagramStyle::Standard) {
    ps.FillRect(square, std::isnan(weight) ? UnknownWeight : weight > 0.0f ? PositiveWeight : NegativeWeight);
  } else if (std::isnan(weight)) {
    ps.SetColor(UnknownWeight);
    ps.SetCurrentPosition({square.left, square.bottom});
    ps.Line({square.right - 1, square.top - 1});
    ps.SetCurrentPosition({square.left, square.top - 1});
    ps.Line({square.right - 1, square.bottom});
  } else if (weight > 0.0f) {
    ps.SetColor(HighContrastInk);
    Outline(ps, square);
  } else {
    ps.FillRect(square, HighContrastInk);
  }
}

void DrawSquares(PresentationSpace& ps, const DiagramLayout& layout, const NetworkState& net) {
  ps.FillRect(layout.Grid(), DiagramGrid);
  const double largest = LargestMagnitude(net, layout.size);
  const std::int32_t inner = std::max(1, layout.cell - 2);
  for (int i = 1; i <= layout.size; ++i) {
    for (int j = 1; j <= layout.size; ++j) {
      const float w = net.Weight(i, j);
      const std::int32_t side = SquareSide(w, largest, inner);
      if (side <= 0) continue;
      const Rect cell = layout.Cell(i, j);
      const std::int32_t inset = 1 + (inner - side) / 2;
      DrawSampleSquare(ps, {cell.left + inset, cell.bottom + inset, cell.left + inset + side, cell.bottom + inset + side},
                       w, DiagramStyle::Standard);
    }
  }
}

// High contrast: black rules along each cell's left and bottom edge and around the grid,
// then each square two pixels clear of them, so that a hollow square never merges with
// a rule: negative filled black, positive outlined black, undefined crossed in red.
void DrawRuledSquares(PresentationSpace& ps, const DiagramLayout& layout, const NetworkState& net) {
  const Rect grid = layout.Grid();
  ps.SetColor(HighContrastInk);
  for (int k = 0; k <= layout.size; ++k) {
    const std::int32_t x = layout.left + k * layout.cell;
    ps.SetCurrentPosition({x, grid.bottom});
    ps.Line({x, grid.top});
    const std::int32_t y = layout.top - k * layout.cell;
    ps.SetCurrentPosition({grid.left, y});
    ps.Line({grid.right, y});
  }
  const double largest = LargestMagnitude(net, layout.size);
  const std::int32_t inner = std::max(1, layout.cell - 4);
  for (int i = 1; i <= layout.size; ++i) {
    for (int j = 1; j <= layout.size; ++j) {
      const float w = net.Weight(i, j);
      const std::int32_t side = SquareSide(w, largest, inner);
      if (side <= 0) continue;
      const Rect cell = layout.Cell(i, j);
      const std::int32_t inset = 2 + (inner - side) / 2;
      const Rect square{cell.left + inset, cell.bottom + inset, cell.left + inset + side, cell.bottom + inset + side};
      DrawSampleSquare(ps, square, w, DiagramStyle::HighContrast);
    }
  }
}

}  // namespace

std::optional<std::pair<int, int>> DiagramLayout::CellAt(Point at) const {
  const Rect grid = Grid();
  if (cell <= 0 || at.x < grid.left || at.x >= grid.right || at.y < grid.bottom || at.y >= grid.top) {
    return std::nullopt;
  }
  return std::pair{(top - 1 - at.y) / cell + 1, (at.x - left) / cell + 1};
}

DiagramLayout LayoutDiagram(const Rect& window, CharBox box, int size, int label_characters) {
  DiagramLayout layout = Frame(box, size, label_characters, window.top);
  if (size <= 0) return layout;
  const std::int32_t across = window.right - Margin - layout.left;
  const std::int32_t down = layout.top - (window.bottom + Margin);
  layout.cell = std::clamp(std::min(across, down) / size, SmallestCell(box), LargestCell);
  return layout;
}

Rect DiagramExtent(const Rect& viewport, CharBox box, int size, int label_characters) {
  const DiagramLayout layout = Frame(box, size, label_characters, viewport.top);
  const Rect needed = NeededSize(layout, SmallestCell(box));
  return {0, 0, std::max(viewport.right - viewport.left, needed.right),
          std::max(viewport.top - viewport.bottom, needed.top)};
}

Rect NaturalDiagramSize(CharBox box, int size, int label_characters) {
  const DiagramLayout layout = Frame(box, size, label_characters, 0);
  return NeededSize(layout, std::clamp(NaturalGrid / std::max(1, size), SmallestCell(box), LargestCell));
}

int LongestName(const ThemeStore& theme, int size) {
  int longest = 1;
  for (int k = 1; k <= size; ++k) {
    longest = std::max(longest, static_cast<int>(Utf8CharacterCount(Name(theme, k))));
  }
  return longest;
}

void DrawBlankDiagram(PresentationSpace& ps, std::string_view why) {
  const Rect window = ps.WindowRect();
  ps.FillRect(window, DiagramBackground);
  ps.SetColor(DiagramText);
  ps.CharStringAt({Margin, window.top - Margin - ps.QueryDefCharBox().height}, why);
}

namespace {

// A frame just inside the cell of each weight that differs from `before`, bit for bit.
void OutlineChanges(PresentationSpace& ps, const DiagramLayout& layout, const NetworkState& net,
                    const WeightRowsCopy& before) {
  ps.SetColor(ChangedWeight);
  for (int j = 1; j <= layout.size; ++j) {
    for (int i = 1; i <= layout.size; ++i) {
      if (std::memcmp(&before[j][i], &net.WeightRows[j][i], sizeof(float)) == 0) continue;
      Outline(ps, layout.Cell(i, j));
    }
  }
}

}  // namespace

void DrawHintonDiagram(PresentationSpace& ps, const ThemeStore& theme, const NetworkState& net, int size,
                       const WeightRowsCopy* before, DiagramStyle style) {
  if (size <= 0) {
    DrawBlankDiagram(ps, "aucun thème chargé : pas de poids à montrer");
    return;
  }
  const Rect window = ps.WindowRect();
  const bool high_contrast = style == DiagramStyle::HighContrast;
  ps.FillRect(window, high_contrast ? HighContrastGround : DiagramBackground);
  const CharBox box = ps.QueryDefCharBox();
  const DiagramLayout layout = LayoutDiagram(window, box, size, LongestName(theme, size));
  if (high_contrast) {
    DrawRuledSquares(ps, layout, net);
  } else {
    DrawSquares(ps, layout, net);
  }
  if (before != nullptr) OutlineChanges(ps, layout, net, *before);
  DrawNames(ps, layout, theme);
}

namespace {

enum class Sample { Positive, Negative, Unknown, Sizes, Changed };

struct LegendEntry {
  Sample sample;
  std::string_view text;
};

constexpr LegendEntry LegendEntries[] = {
    {Sample::Positive, "positif"},
    {Sample::Negative, "négatif"},
    {Sample::Unknown, "indéfini"},
    {Sample::Sizes, "surface : |poids|"},
    {Sample::Changed, "changé au dernier pas"},
};
constexpr std::int32_t EntryGap = 12;  // between two entries of a row
constexpr std::int32_t RowGap = 4;     // between two rows

// The side of a sample's square: a line's height.
std::int32_t SampleSide(CharBox box) { return std::max<std::int32_t>(6, box.height); }

std::int32_t SampleWidth(Sample sample, CharBox box) {
  return sample == Sample::Sizes ? 2 * SampleSide(box) + LabelGap : SampleSide(box);
}

std::int32_t EntryWidth(const LegendEntry& entry, CharBox box) {
  return SampleWidth(entry.sample, box) + LabelGap +
         static_cast<std::int32_t>(Utf8CharacterCount(entry.text)) * std::max<std::int32_t>(1, TextCharacterWidth(box));
}

// Each entry's place: its row, from 0, and its left edge. A row holds at least one entry.
template <typename Visit>
int FlowEntries(std::int32_t width, CharBox box, Visit visit) {
  int row = 0;
  std::int32_t x = Margin;
  for (const LegendEntry& entry : LegendEntries) {
    const std::int32_t entry_width = EntryWidth(entry, box);
    if (x > Margin && x + entry_width > width - Margin) {
      ++row;
      x = Margin;
    }
    visit(entry, row, x);
    x += entry_width + EntryGap;
  }
  return row + 1;
}

void DrawSample(PresentationSpace& ps, Sample sample, const Rect& cell, DiagramStyle style) {
  const std::int32_t side = cell.top - cell.bottom;
  const Rect inner{cell.left + 2, cell.bottom + 2, cell.right - 2, cell.top - 2};
  switch (sample) {
    case Sample::Positive: DrawSampleSquare(ps, inner, 1.0f, style); break;
    case Sample::Negative: DrawSampleSquare(ps, inner, -1.0f, style); break;
    case Sample::Unknown: DrawSampleSquare(ps, inner, std::nanf(""), style); break;
    case Sample::Sizes: {
      // A weight of a quarter of the largest beside the largest: half the side.
      const std::int32_t small = std::max<std::int32_t>(2, (side - 4) / 2);
      const std::int32_t inset = (side - small) / 2;
      const Rect square{cell.left + inset, cell.bottom + inset, cell.left + inset + small, cell.bottom + inset + small};
      DrawSampleSquare(ps, square, 1.0f, style);
      const std::int32_t left = cell.left + side + LabelGap;
      DrawSampleSquare(ps, {left + 2, cell.bottom + 2, left + side - 2, cell.top - 2}, 1.0f, style);
      break;
    }
    case Sample::Changed:
      DrawSampleSquare(ps, {inner.left + 1, inner.bottom + 1, inner.right - 1, inner.top - 1}, 1.0f, style);
      ps.SetColor(ChangedWeight);
      Outline(ps, cell);
      break;
  }
}

}  // namespace

std::int32_t DiagramLegendHeight(std::int32_t width, CharBox box) {
  const int rows = FlowEntries(width, box, [](const LegendEntry&, int, std::int32_t) {});
  return 2 * Margin + rows * SampleSide(box) + (rows - 1) * RowGap;
}

void DrawDiagramLegend(PresentationSpace& ps, DiagramStyle style) {
  const Rect window = ps.WindowRect();
  ps.FillRect(window, style == DiagramStyle::HighContrast ? HighContrastGround : DiagramBackground);
  const CharBox box = ps.QueryDefCharBox();
  const std::int32_t side = SampleSide(box);
  FlowEntries(window.right - window.left, box, [&](const LegendEntry& entry, int row, std::int32_t x) {
    const std::int32_t top = window.top - Margin - row * (side + RowGap);
    const Rect cell{window.left + x, top - side, window.left + x + side, top};
    DrawSample(ps, entry.sample, cell, style);
    ps.SetColor(DiagramText);
    // The glyphs centred on the sample, as the diagram centres the names on its rows.
    const std::int32_t glyphs = box.height * 2 / 3;
    ps.CharStringAt({cell.left + SampleWidth(entry.sample, box) + LabelGap, cell.bottom + std::max(0, (side - glyphs) / 2)},
                    entry.text);
  });
}

std::string DiagramTipText(const ThemeStore& theme, const NetworkState& net, int size, const Rect& window,
                           CharBox box, Point at) {
  if (size <= 0) return {};
  const auto hit = LayoutDiagram(window, box, size, LongestName(theme, size)).CellAt(at);
  if (!hit) return {};
  const auto [neuron, input] = *hit;
  const float weight = net.Weight(neuron, input);
  const std::string rounded = FourDecimals(weight);
  std::string tip = "« " + std::string(Name(theme, input)) + " » -> « " + std::string(Name(theme, neuron)) + " » : ";
  if (!std::isfinite(weight)) return tip + ShortestFloat(weight);
  tip += rounded;
  float read = 0.0f;
#if defined(__cpp_lib_to_chars)
  std::from_chars(rounded.data(), rounded.data() + rounded.size(), read);
#else
  // A standard library without floating-point from_chars (libc++ under emscripten): the
  // weight rounded to four decimals, formed in double.
  read = static_cast<float>(std::nearbyint(static_cast<double>(weight) * 1e4) / 1e4);
#endif
  if (read != weight) tip += " (exactement " + ShortestFloat(weight) + ")";
  return tip;
}

std::string WeightTable::Caption() const { return "poids du réseau : une ligne par neurone, une colonne par entrée"; }

std::string WeightTable::RowHeader(int row) const { return std::string(Name(theme_, row + 1)); }

std::string WeightTable::ColumnHeader(int column) const { return std::string(Name(theme_, column + 1)); }

std::string WeightTable::Cell(int row, int column) const {
  return std::string(Name(theme_, column + 1)) + " → " + std::string(Name(theme_, row + 1)) + " = " +
         ShortestFloat(net_.Weight(row + 1, column + 1));
}

std::optional<Rect> WeightTable::Area(int row, int column, const Rect& window, CharBox box) const {
  if (row < -1 || row >= size_ || column < -1 || column >= size_ || (row < 0 && column < 0)) return std::nullopt;
  const DiagramLayout layout = LayoutDiagram(window, box, size_, LongestName(theme_, size_));
  if (row >= 0 && column >= 0) return layout.Cell(row + 1, column + 1);
  if (column < 0) {
    const std::string_view name = Name(theme_, row + 1);
    return TextArea(RowNameAt(layout, row + 1, name), static_cast<std::int32_t>(Utf8CharacterCount(name)), box);
  }
  // TextArea turned a quarter left: the glyphs stand left of the baseline column, the
  // descenders right of it.
  const std::string_view name = Name(theme_, column + 1);
  const Point at = ColumnNameAt(layout, column + 1);
  const std::int32_t below = box.height / 4;
  return Rect{at.x - (box.height - below - 1), at.y, at.x + below + 1, at.y + NameWidth(layout, name)};
}

}  // namespace vemo
