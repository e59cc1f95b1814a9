// The fuzz targets' own reading of how an editor's text is saved: a line feed that
// follows no carriage return gets one.
#pragma once

#include <string>
#include <string_view>

namespace vemo::fuzz {

inline std::string CompletedLines(std::string_view text) {
  std::string lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) lines += '\r';
    lines += text[i];
  }
  return lines;
}

}  // namespace vemo::fuzz
