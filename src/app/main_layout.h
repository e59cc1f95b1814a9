// The main window's layout at a client width: the fixed layout from its own 640 pixels on;
// narrower (a zoom on a small screen) the help texts wrap and the button row wraps onto as
// many rows as it needs, the band behind them growing upwards; lower, the status panel scrolls.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/client_events.h"
#include "platform/geometry.h"

namespace vemo {

// The rise from one wrapped line of the help bar to the next.
inline constexpr std::int32_t HelpLinePitch = 16;
// What the four status lines take above the separator, one line each.
inline constexpr std::int32_t StatusLinesHeight = 4 * 18 + 8;

struct MainLayout {
  std::int32_t per_row = 0;         // buttons on each row, the last one aside
  std::int32_t rows = 0;            // rows of buttons, the first at the top
  std::int32_t help_chars = 0;      // characters on a line of the help bar
  std::int32_t help_lines = 0;      // lines the help bar holds
  std::int32_t help_bar_top = 0;    // the help bar covers y 0..help_bar_top - 1
  std::int32_t band_top = 0;        // the pale band covers y 0..band_top - 1
  std::int32_t separator_y = 0;

  // The area of button `index` (0..7).
  Rect Button(int index) const;
  // The button under the point, 1..8, 0 for none: in the fixed layout any point of the
  // band below the top of the row picks the column's button.
  int ButtonAt(std::int32_t x, std::int32_t y) const;
  // The first of the help bar's lines `rest` holds, cut after a blank, taken off `rest`.
  std::string_view TakeHelpLine(std::string_view& rest) const;
};

// Where the status panel's first text starts, from the client's top, before it scrolls.
inline constexpr Point PanelStart = {50, -48};

// The lowest baseline of a panel row drawn whole above the separator: its descenders and
// two pixels clear it. A row any lower is cut by the separator and is not drawn.
inline std::int32_t LowestBaseline(const MainLayout& layout, const CharBox& box) {
  return layout.separator_y + box.height / 4 + 2;
}

// The panel in the room between the client's top and the separator: laid out from
// PanelStart, its first status line's baseline falls at `status_baseline` and its last
// line's at `last_baseline`. A panel taller than the room rises until its last line clears
// the separator, or less, so that its first status line stays in view, less again the
// `back` pixels the reader scrolled back towards its first lines.
PanelScroll ScrollPanel(const MainLayout& layout, std::int32_t top, std::int32_t status_baseline,
                        std::int32_t last_baseline, const CharBox& box, std::int32_t back);
// Where a text the panel lays out at `at` from PanelStart lies at the scroll `scroll`.
inline Point PanelPoint(Point at, const PanelScroll& scroll) { return {at.x, at.y + scroll.rise}; }

// The layout of a client `width` pixels wide; the fixed one for a width unknown yet (0).
MainLayout LayoutForWidth(std::int32_t width);

// The index (0..7) of the button created at `area`, -1 for none.
int ButtonIndexOf(const Rect& area);

}  // namespace vemo
