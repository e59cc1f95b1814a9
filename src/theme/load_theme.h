// LoadTheme: the theme's three component files read into the store, a whole theme at
// a time or nothing.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "theme/theme_store.h"

namespace vemo {

class StatusPanel;

// The component files' names: the theme's path followed by these, symbols, lists and
// examples, in the order of their tables.
inline constexpr std::array<std::string_view, 3> ComponentExtensions = {".SYM", ".LST", ".EXP"};

// Reads the theme's three component files into the tables, through `files`. On failure
// the four status lines say in French what was refused (the reason on line 2, naming
// the file and line where there is one) and the theme in memory is exactly as it was.
bool LoadTheme(ThemeStore& store, StatusPanel& status, const std::string& path,
               Files& files = SystemFiles());

}  // namespace vemo
