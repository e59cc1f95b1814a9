// Code page 850 <-> UTF-8. Files hold CP850 bytes; the program holds UTF-8.
#include "theme/cp850.h"

#include <array>

#include "platform/utf8.h"

namespace vemo {
namespace {

// Unicode code points of the bytes 0x80..0xFF; 0x00..0x7F are ASCII, controls included.
constexpr std::array<char32_t, 128> UpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Writes no NUL, so the caller must use the returned length. Three bytes are enough because the
// code points come from Cp850ToUnicode, whose highest is U+25A0.
std::size_t EncodeUtf8(char32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  // U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  // U+2502 gives E2 94 82: its top 4 bits, then two groups of 6.
  out[0] = static_cast<char>(0xE0 | (cp >> 12));
  out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (cp & 0x3F));
  return 3;
}

// The reverse of Cp850ToUnicode, by a linear search of the table: U+00E9 is found at index 2 and
// gives 0x82. The result is an int so that -1, for a character with no byte, stays distinct from
// byte 0xFF.
int Cp850Byte(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (std::size_t k = 0; k < UpperHalf.size(); ++k) {
    if (UpperHalf[k] == cp) return static_cast<int>(0x80 + k);
  }
  return -1;
}

char32_t Cp850ToUnicode(unsigned char byte) {
  return byte < 0x80 ? char32_t{byte} : UpperHalf[byte - 0x80];
}

}  // namespace

std::size_t Cp850ToUtf8(unsigned char byte, char* out) { return EncodeUtf8(Cp850ToUnicode(byte), out); }

std::string Cp850ToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  char buffer[3];
  // The call fills the buffer before append copies from it, and its result tells how many of the 3
  // bytes count.
  for (const char c : bytes) text.append(buffer, Cp850ToUtf8(static_cast<unsigned char>(c), buffer));
  return text;
}

std::optional<std::string> Utf8ToCp850(std::string_view text, std::string& bytes) {
  bytes.clear();
  // One character gives one byte, so the UTF-8 size is an upper bound.
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8(text, i, cp);
    // A length of 0 would also leave i where it is, so the loop has to end here.
    if (length == 0) return std::string("\xEF\xBF\xBD");  // not text at all: shown as U+FFFD
    const int byte = Cp850Byte(cp);
    // Hands back the character's own UTF-8 bytes, ready to be quoted in a message.
    if (byte < 0) return std::string(text.substr(i, length));
    bytes.push_back(static_cast<char>(byte));
    i += length;
  }
  return std::nullopt;
}

}  // namespace vemo
