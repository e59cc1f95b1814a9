// Control characters as visible marks.
#include "status/visible_text.h"

#include <array>
#include <cstring>

#include "platform/utf8.h"

namespace vemo {
namespace {

// The mark for the character that starts at text[k], and the bytes it replaces; an
// empty mark when that character is shown as it is.
struct Mark {
  std::array<char, 7> bytes{};
  std::size_t size = 0;
  std::size_t replaced = 1;
};

Mark MarkAt(std::string_view text, std::size_t k) {
  Mark mark;
  const auto c = static_cast<unsigned char>(text[k]);
  if (c < 0x20 || c == 0x7F) {
    // U+2400 + c, or U+2421 for DEL, in UTF-8: E2 90 80+c or E2 90 A1.
    mark.bytes = {'\xE2', '\x90', static_cast<char>(c == 0x7F ? 0xA1 : 0x80 + c)};
    mark.size = 3;
  } else if (c == 0xC2 && k + 1 < text.size()) {
    const auto next = static_cast<unsigned char>(text[k + 1]);
    if (next >= 0x80 && next <= 0x9F) {
      constexpr char Hex[] = "0123456789ABCDEF";
      mark.bytes = {'\\', 'u', '0', '0', Hex[next >> 4], Hex[next & 0xF]};
      mark.size = 6;
      mark.replaced = 2;
    }
  }
  return mark;
}

// The bytes of the character that starts at text[k]: its lead byte and the
// continuation bytes that follow it, so that a control byte is never taken inside one.
std::size_t CharacterBytes(std::string_view text, std::size_t k) {
  const auto lead = static_cast<unsigned char>(text[k]);
  const std::size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  std::size_t size = 1;
  while (size < expected && k + size < text.size() && IsUtf8Continuation(text[k + size])) ++size;
  return size;
}

}  // namespace

std::size_t WriteVisibleText(std::string_view text, char* out, std::size_t capacity) {
  std::size_t written = 0;
  for (std::size_t k = 0; k < text.size();) {
    const Mark mark = MarkAt(text, k);
    const char* bytes = mark.size > 0 ? mark.bytes.data() : text.data() + k;
    std::size_t size = mark.size;
    std::size_t replaced = mark.replaced;
    if (mark.size == 0) {
      size = CharacterBytes(text, k);
      replaced = size;
    }
    if (written + size > capacity) break;
    std::memmove(out + written, bytes, size);
    written += size;
    k += replaced;
  }
  return written;
}

std::string VisibleText(std::string_view text) {
  // No mark is more than 6 times longer than what it replaces.
  std::string visible(6 * text.size(), '\0');
  visible.resize(WriteVisibleText(text, visible.data(), visible.size()));
  return visible;
}

}  // namespace vemo
