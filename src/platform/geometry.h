// Coordinates and indexed colours of the program's drawing: pixels, origin bottom-left, y up.
#pragma once

#include <cstdint>

namespace vemo {

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle covers left..right-1 and bottom..top-1.
struct Rect {
  std::int32_t left = 0;
  std::int32_t bottom = 0;
  std::int32_t right = 0;
  std::int32_t top = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct PixelSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

struct CharBox {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

using Colour = std::int32_t;

// The indexed colours, with the values the program's tables use.
inline constexpr Colour SYSCLR_WINDOW = -20;
inline constexpr Colour CLR_WHITE = -2;
inline constexpr Colour CLR_BLACK = -1;
inline constexpr Colour CLR_BACKGROUND = 0;
inline constexpr Colour CLR_BLUE = 1;
inline constexpr Colour CLR_RED = 2;
inline constexpr Colour CLR_PINK = 3;
inline constexpr Colour CLR_GREEN = 4;
inline constexpr Colour CLR_CYAN = 5;
inline constexpr Colour CLR_YELLOW = 6;
inline constexpr Colour CLR_NEUTRAL = 7;
inline constexpr Colour CLR_DARKGRAY = 8;
inline constexpr Colour CLR_DARKBLUE = 9;
inline constexpr Colour CLR_DARKRED = 10;
inline constexpr Colour CLR_DARKPINK = 11;
inline constexpr Colour CLR_DARKGREEN = 12;
inline constexpr Colour CLR_DARKCYAN = 13;
inline constexpr Colour CLR_BROWN = 14;
inline constexpr Colour CLR_PALEGRAY = 15;

}  // namespace vemo
