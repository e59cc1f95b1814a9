// Writes themes on disk for the tests, the benchmarks and the fuzz targets: a theme's
// description file and its three component files, as bytes, under one base name.
#pragma once

#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "theme/cp850.h"

namespace vemo::test {

// The bytes of a theme's files. A file left without bytes is missing: removed if present.
struct ThemeFiles {
  std::optional<std::string_view> description = std::string_view("\0\0\0\0", 4);  // no text
  std::optional<std::string_view> symbols;
  std::optional<std::string_view> lists;
  std::optional<std::string_view> examples;
};

// Writes `bytes` as the whole file `path`; throws std::runtime_error when it cannot.
inline void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Writes theme `base`: `base` itself (the description) and base + ".SYM", ".LST", ".EXP".
// Returns `base`.
inline std::string WriteThemeFiles(const std::string& base, const ThemeFiles& files) {
  const std::pair<const char*, const std::optional<std::string_view>*> parts[] = {
      {"", &files.description}, {".SYM", &files.symbols}, {".LST", &files.lists}, {".EXP", &files.examples}};
  for (const auto& [extension, bytes] : parts) {
    const std::string path = base + extension;
    if (*bytes) {
      WriteBytes(path, **bytes);
    } else {
      std::remove(path.c_str());
    }
  }
  return base;
}

// A component file: each token (UTF-8) on its own CR LF line, then "FIN", in code page
// 850. Throws std::runtime_error for a character code page 850 lacks.
inline std::string ComponentBytes(const std::vector<std::string>& tokens) {
  std::string text;
  for (const std::string& token : tokens) text += token + "\r\n";
  text += "FIN\r\n";
  std::string bytes;
  if (Utf8ToCp850(text, bytes)) throw std::runtime_error("not in code page 850: " + text);
  return bytes;
}

// The tokens of a lists or examples file holding `examples`, each closed by "*".
inline std::vector<std::string> ExampleTokens(const std::vector<std::vector<std::string>>& examples) {
  std::vector<std::string> tokens;
  for (const auto& example : examples) {
    tokens.insert(tokens.end(), example.begin(), example.end());
    tokens.push_back("*");
  }
  return tokens;
}

}  // namespace vemo::test
