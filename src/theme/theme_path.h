// Whether a name can be a theme's: the limits of ThemePath and of the file names that
// are formed from it, each measured in the unit that limits it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vemo {

// When `path` cannot be a ThemePath, writes why into `reason` (French, cut to `size`
// bytes with its NUL) and returns true: more than MaxThemePathCharacters characters,
// more than MaxThemePathBytes bytes, or a last component that with its suffix would
// pass the system's NAME_MAX bytes. Allocates nothing, so that a refused load does not.
bool ThemePathRefused(std::string_view path, char* reason, std::size_t size);
// The same reason as a string; none when `path` fits.
std::optional<std::string> ThemePathRefusal(std::string_view path);

}  // namespace vemo
