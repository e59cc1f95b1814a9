// The main window's own state: whether a theme was loaded, the pointer's column over
// the button row, what the next paint redraws, the background and the panel's width.
#pragma once

#include <array>
#include <cstdint>

namespace vemo {

struct MainWindowState {
  // 1 after every theme-loading command that found a theme designated; never reset.
  std::int32_t ThemeLoaded = 0;
  // 1-based column of the button row under the pointer, 0..8; 0 = none.
  std::int32_t HoverIndex = 0;
  // Set by a pointer movement that changed HoverIndex; cleared by the next paint.
  std::int32_t HelpBarOnly = 0;
  // Into BackgroundColours; a value outside 0..5 paints with entry 0.
  std::int32_t BackgroundColourIndex = 0;
  // Width of the client, recorded by each full repaint: DrawTextLine's right margin.
  std::int32_t ClientWidth = 0;
  // The width the platform last placed the buttons for (its whole pixels at a zoom); 0
  // until it has.
  std::int32_t LayoutWidth = 0;
  // How far the reader scrolled the panel back from where it shows its status lines (less
  // than 0: further on), and the pixels its lines leave free on the right for the scroll
  // bar; both 0 while the panel fits.
  std::int32_t PanelBack = 0;
  std::int32_t PanelMargin = 0;
  // Scratch text of a number about to be drawn (any 32-bit value fits, with its NUL).
  std::array<char, 20> NumberText{};
};

}  // namespace vemo
