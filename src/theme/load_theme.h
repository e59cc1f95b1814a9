// LoadTheme: the theme's three component files read into the store, a whole theme at
// a time or nothing.
#pragma once

#include <string>

#include "platform/files.h"
#include "theme/theme_store.h"

namespace vemo {

class StatusPanel;
struct ForeignTheme;

// The three component files of a theme: its path followed by these, symbols, lists and
// examples, in the order of their tables.
inline constexpr const char* ComponentExtensions[3] = {".SYM", ".LST", ".EXP"};
// Their backups, which the editors make.
inline constexpr const char* BackupExtensions[3] = {".SAK", ".LAK", ".EAK"};

// Reads the theme's three component files into the tables, through `files`. On failure
// the four status lines say in French what was refused (the reason on line 2, naming
// the file and line where there is one) and the theme in memory is exactly as it was.
// With `foreign`, a theme with a component that looks written by another editor (UTF-8,
// LF line ends) is not read: `*foreign` says what was recognised, nothing changes, not
// even the status lines, and the result is false, so that the caller can offer to
// convert it, then load again without `foreign` (the files as they are).
bool LoadTheme(ThemeStore& store, StatusPanel& status, const std::string& path,
               Files& files = SystemFiles(), ForeignTheme* foreign = nullptr);

}  // namespace vemo
