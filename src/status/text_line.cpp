// The word-wrapping text output of the status panel and the cycle chart.
#include "status/text_line.h"

#include "platform/presentation_space.h"
#include "platform/utf8.h"

namespace vemo {
namespace {

// Lays text out by arithmetic alone: a width is the count of UTF-8 characters, not bytes, times
// one fixed character width. The caller's position carries the layout from call to call, so a text
// can continue the line of the previous one. Moving down a line lowers y.
std::int32_t Characters(std::string_view text) { return static_cast<std::int32_t>(Utf8CharacterCount(text)); }

bool IsBreak(char c) { return c == ' ' || c == ';' || c == '.' || c == '-'; }

}  // namespace

void DrawTextLine(PresentationSpace& ps, const char* text, LineEnd line_end, Point& position,
                  std::int32_t client_width) {
  // Null leaves the position untouched, even with LineEnd::Break.
  if (text == nullptr) return;
  DrawTextLine(ps, std::string_view(text), line_end, position, client_width);
}

void DrawTextLine(PresentationSpace& ps, std::string_view text, LineEnd line_end,
                  Point& position, std::int32_t client_width) {
  const CharBox box = ps.QueryDefCharBox();
  const std::int32_t line_height = box.height;
  const std::int32_t w = TextCharacterWidth(box);
  const std::int32_t width = w * Characters(text);
  if (width < client_width) {
    ps.CharStringAt(position, text);
    if (line_end == LineEnd::Break) {
      position = {0, position.y - line_height};
    } else {
      position.x += width;
    }
    return;
  }
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && !IsBreak(text[end])) ++end;
    if (end < text.size()) ++end;  // the break character stays with its word
    const std::string_view word = text.substr(start, end - start);
    const std::int32_t word_width = w * Characters(word);
    // With client_width 100 and w 10, "abcd efgh ijk" from x 0 places two words of 50, exactly
    // filling the line; "ijk" would reach 130, so it wraps and leaves x at 30. Words are never
    // split.
    if (position.x + word_width > client_width) {
      position = {0, position.y - line_height};
      ps.CharStringAt(position, word);
      position.x = word_width;
    } else {
      ps.CharStringAt(position, word);
      position.x += word_width;
    }
    start = end;
  }
  if (line_end == LineEnd::Break) position = {0, position.y - line_height};
}

}  // namespace vemo
