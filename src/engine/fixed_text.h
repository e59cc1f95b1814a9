// A text buffer of fixed capacity for the engine's texts: UTF-8, never reallocated,
// never written beyond its capacity.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "platform/utf8.h"

namespace vemo {

// Holds at most MaxCharacters characters, and at most 3 bytes per character (every
// code page 850 character takes at most 3 bytes of UTF-8).
template <std::size_t MaxCharacters>
class FixedText {
 public:
  static constexpr std::size_t CharacterCapacity = MaxCharacters;
  static constexpr std::size_t ByteCapacity = 3 * MaxCharacters;

  void Clear() {
    size_ = 0;
    characters_ = 0;
    bytes_[0] = '\0';
  }

  // Appends the parts whole when they fit and still leave `keep_free` characters
  // (and their bytes) free, otherwise nothing; says whether it did.
  bool Append(std::initializer_list<std::string_view> parts, std::size_t keep_free = 0) {
    std::size_t bytes = 0;
    std::size_t characters = 0;
    for (std::string_view part : parts) {
      bytes += part.size();
      characters += Utf8CharacterCount(part);
    }
    if (keep_free > MaxCharacters || size_ + bytes > ByteCapacity - 3 * keep_free ||
        characters_ + characters > MaxCharacters - keep_free) {
      return false;
    }
    for (std::string_view part : parts) {
      std::memcpy(bytes_.data() + size_, part.data(), part.size());
      size_ += part.size();
    }
    characters_ += characters;
    bytes_[size_] = '\0';
    return true;
  }
  bool Append(std::string_view text) { return Append({text}); }

  // Replaces the text with the longest whole-character prefix of `text` that fits.
  void Assign(std::string_view text) {
    Clear();
    std::size_t end = 0;
    std::size_t characters = 0;
    while (end < text.size() && characters < MaxCharacters) {
      std::size_t next = end + 1;
      while (next < text.size() && IsUtf8Continuation(text[next])) ++next;
      if (next > ByteCapacity) break;
      end = next;
      ++characters;
    }
    std::memcpy(bytes_.data(), text.data(), end);
    size_ = end;
    characters_ = characters;
    bytes_[size_] = '\0';
  }

  std::string_view View() const { return {bytes_.data(), size_}; }
  bool Empty() const { return size_ == 0; }
  friend bool operator==(const FixedText& text, std::string_view other) { return text.View() == other; }

 private:
  std::array<char, ByteCapacity + 1> bytes_{};
  std::size_t size_ = 0;
  std::size_t characters_ = 0;
};

}  // namespace vemo
