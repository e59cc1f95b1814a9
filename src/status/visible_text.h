// Control characters made visible, so that text from a theme or a command line shows
// what it holds and can never drive a terminal (clear it, retitle it) or break a line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vemo {

// `text` (UTF-8) with each control character replaced by a visible mark: C0 bytes
// 0x00-0x1F by their control pictures U+2400-U+241F (LF is "␊", ESC "␛"), DEL by
// U+2421 "␡", and the C1 characters U+0080-U+009F by "\u0080"-"\u009F". Every other
// byte, bytes that are not UTF-8 included, is kept.
std::string VisibleText(std::string_view text);

// The same into `out`, which holds `capacity` bytes: as much of the result as fits,
// never cut inside a mark or a character. Returns the bytes written (no NUL added).
// Allocates nothing, for the status lines.
std::size_t WriteVisibleText(std::string_view text, char* out, std::size_t capacity);

}  // namespace vemo
