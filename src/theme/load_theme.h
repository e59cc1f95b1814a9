// LoadTheme: the theme's three component files read into the store, a whole theme at
// a time or nothing.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"
#include "theme/theme_store.h"

namespace vemo {

struct ForeignTheme;

// The three component files of a theme: its path followed by these, symbols, lists and
// examples, in the order of their tables.
inline constexpr const char* ComponentExtensions[3] = {".SYM", ".LST", ".EXP"};
// Their backups, which the editors make.
inline constexpr const char* BackupExtensions[3] = {".SAK", ".LAK", ".EAK"};

// What a load ended with. A refusal's texts, in French, stay valid until the next load
// into the same store.
struct ThemeLoad {
  bool Loaded = false;
  std::string_view Reason;  // why it was refused, naming the file and line where there is one
  std::string_view Hint;    // how to mend it, or empty
};

// Reads the theme's three component files into the tables, through `files`. On failure
// the result holds what was refused and the theme in memory is exactly as it was.
// With `foreign`, a theme with a component that looks written by another editor (UTF-8,
// LF line ends) is not read: `*foreign` says what was recognised, nothing changes and the
// result is not loaded, with no reason, so that the caller can offer to convert it, then
// load again without `foreign` (the files as they are).
ThemeLoad LoadTheme(ThemeStore& store, const std::string& path, Files& files = SystemFiles(),
                    ForeignTheme* foreign = nullptr);

}  // namespace vemo
