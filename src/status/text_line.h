// DrawTextLine: the panel's text output with its own word wrap, shared by the main
// window's status panel and the cycle chart.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/geometry.h"

namespace vemo {

class PresentationSpace;

// The width the program's layout gives every character: the box's width / 1.62,
// truncated.
inline std::int32_t TextCharacterWidth(const CharBox& box) { return static_cast<std::int32_t>(box.width / 1.62); }

// The pixels a text of `characters` characters covers with its baseline's left end at
// `at`: a line's height, of which a quarter lies below the baseline for the descenders.
inline Rect TextArea(Point at, std::int32_t characters, const CharBox& box) {
  const std::int32_t below = box.height / 4;
  return {at.x, at.y - below, at.x + TextCharacterWidth(box) * characters, at.y - below + box.height};
}

// Where the position goes after a text: on along the same line, or to the next line.
enum class LineEnd { Continue, Break };

// Draws `text` at `position` and moves the position on to where the next text starts;
// LineEnd::Break then starts a new line at x 0. A text narrower than `client_width`
// is drawn whole; a wider one is wrapped after blanks, ";", "." and "-".
// Every character is taken as the same width: the character box's width / 1.62.
void DrawTextLine(PresentationSpace& ps, const char* text, LineEnd line_end, Point& position,
                  std::int32_t client_width);
void DrawTextLine(PresentationSpace& ps, std::string_view text, LineEnd line_end,
                  Point& position, std::int32_t client_width);

}  // namespace vemo
