// The main window's title once a theme is designated.
#pragma once

#include <string>
#include <string_view>

namespace vemo {

// "Vemo v2.2s -[" + path + "]", whole for every path up to 255 characters: the title
// is a string of its own, so nothing is cut and nothing overruns.
std::string ThemeWindowTitle(std::string_view theme_path);

}  // namespace vemo
