// Counting and cutting UTF-8 text by characters, as every layer's limits need: texts
// are UTF-8 inside the program, and no cut may split a character.
#pragma once

#include <cstddef>
#include <string_view>

namespace vemo {

constexpr bool IsUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

constexpr std::size_t Utf8CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += IsUtf8Continuation(c) ? 0 : 1;
  return count;
}

// The first `characters` characters of `text` (all of it when shorter).
inline std::string_view Utf8Prefix(std::string_view text, std::size_t characters) {
  std::size_t i = 0;
  for (std::size_t seen = 0; i < text.size(); ++i) {
    if (!IsUtf8Continuation(text[i]) && seen++ == characters) break;
  }
  return text.substr(0, i);
}

// The length of the longest prefix of `text` that holds in `capacity` bytes and ends on
// a character boundary.
inline std::size_t Utf8FittingLength(std::string_view text, std::size_t capacity) {
  if (text.size() <= capacity) return text.size();
  std::size_t n = capacity;
  while (n > 0 && IsUtf8Continuation(text[n])) --n;
  return n;
}

}  // namespace vemo
