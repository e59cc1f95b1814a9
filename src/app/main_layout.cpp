// Wrapping the button row and the help bar of the main window into a narrow client.
#include "app/main_layout.h"

#include <algorithm>

#include "app/button_row.h"
#include "app/main_window_paint.h"
#include "platform/utf8.h"
#include "status/text_line.h"

namespace vemo {
namespace {

std::int32_t Characters(std::string_view text) { return static_cast<std::int32_t>(Utf8CharacterCount(text)); }

// The first line of at most `chars` characters of `rest` (a longer word alone), cut after
// a blank and taken off `rest`; allocates nothing, as the paint it serves must not.
std::string_view TakeLine(std::string_view& rest, std::int32_t chars) {
  std::size_t end = rest.size();
  if (Characters(rest) > chars) {
    end = 0;
    for (std::size_t k = 0; k < rest.size(); ++k) {
      if (rest[k] == ' ' && Characters(rest.substr(0, k)) <= chars) end = k + 1;
    }
    // A word longer than the line stands alone on it, the last one too (no blank after it).
    if (end == 0) end = rest.find(' ') == std::string_view::npos ? rest.size() : rest.find(' ') + 1;
  }
  const std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end);
  return line;
}

}  // namespace

MainLayout LayoutForWidth(std::int32_t width) {
  if (width <= 0 || width > BandWidth) width = BandWidth;
  MainLayout layout;
  layout.per_row = std::clamp(width / ButtonWidth, 1, ButtonCount);
  layout.rows = (ButtonCount + layout.per_row - 1) / layout.per_row;
  layout.help_chars = std::max<std::int32_t>(1, (width - HelpTextAt.x) / HelpCharWidth);
  layout.help_lines = 1;
  for (std::string_view rest : ButtonHelpTexts) {
    std::int32_t lines = 0;
    for (; !rest.empty(); ++lines) TakeLine(rest, layout.help_chars);
    layout.help_lines = std::max(layout.help_lines, lines);
  }
  const std::int32_t rise = (layout.help_lines - 1) * HelpLinePitch + (layout.rows - 1) * ButtonHeight;
  layout.help_bar_top = HelpBarTop + (layout.help_lines - 1) * HelpLinePitch;
  layout.band_top = ButtonBandTop + rise;
  layout.separator_y = SeparatorY + rise;
  return layout;
}

Rect MainLayout::Button(int index) const {
  const std::int32_t row = index / per_row;
  const std::int32_t left = ButtonWidth * (index % per_row);
  const std::int32_t bottom = help_bar_top + 1 + (rows - 1 - row) * ButtonHeight;
  return {left, bottom, left + ButtonWidth, bottom + ButtonHeight};
}

int MainLayout::ButtonAt(std::int32_t x, std::int32_t y) const {
  if (x < 0 || y < 0 || x >= ButtonWidth * per_row || y >= band_top) return 0;
  const std::int32_t from_bottom = std::clamp((y - help_bar_top - 1) / ButtonHeight, 0, rows - 1);
  const int index = (rows - 1 - from_bottom) * per_row + x / ButtonWidth;
  return index < ButtonCount ? index + 1 : 0;
}

std::string_view MainLayout::TakeHelpLine(std::string_view& rest) const { return TakeLine(rest, help_chars); }

PanelScroll ScrollPanel(const MainLayout& layout, std::int32_t top, std::int32_t status_baseline,
                        std::int32_t last_baseline, const CharBox& box, std::int32_t back) {
  const std::int32_t lowest = LowestBaseline(layout, box);
  const std::int32_t status_top = TextArea({0, status_baseline}, 0, box).top;
  PanelScroll scroll;
  scroll.range = std::max(0, lowest - last_baseline);
  scroll.newest = std::clamp(top - status_top, 0, scroll.range);
  scroll.rise = std::clamp(scroll.newest - back, 0, scroll.range);
  scroll.page = std::max(1, top - layout.separator_y);
  scroll.line = std::max(1, box.height);
  return scroll;
}

int ButtonIndexOf(const Rect& area) {
  for (int index = 0; index < ButtonCount; ++index) {
    if (ButtonRect(index) == area) return index;
  }
  return -1;
}

}  // namespace vemo
