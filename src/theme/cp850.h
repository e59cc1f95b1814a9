// Code page 850, the encoding of every theme file, to and from the program's UTF-8.
// Every byte maps to one character, so reading never loses anything; writing refuses
// a character that has no byte rather than replacing it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vemo {

// Writes the UTF-8 form of one byte (1 to 3 bytes) to `out`; returns its length.
std::size_t Cp850ToUtf8(unsigned char byte, char* out);
std::string Cp850ToUtf8(std::string_view bytes);

// The byte that stands for `cp` in code page 850, or -1 when none does.
int Cp850Byte(char32_t cp);

// Converts UTF-8 `text` into `bytes`. Returns nothing on success; otherwise the first
// character (as UTF-8) that code page 850 cannot hold, and `bytes` is incomplete.
std::optional<std::string> Utf8ToCp850(std::string_view text, std::string& bytes);

}  // namespace vemo
