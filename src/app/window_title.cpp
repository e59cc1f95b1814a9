// The main window's title once a theme is designated.
#include "app/window_title.h"

namespace vemo {

std::string ThemeWindowTitle(std::string_view theme_path) {
  std::string title = "Vemo v2.2s -[";
  title.append(theme_path);
  title.push_back(']');
  return title;
}

}  // namespace vemo
