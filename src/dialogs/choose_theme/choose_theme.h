// Designating a theme: the open-file dialog on the description files.
#pragma once

#include <string>

namespace vemo {

class Platform;
class StatusPanel;
class ThemeStore;

enum class ThemeChoice { Chosen, Cancelled, Refused };

// Runs the file dialog "Chargement d'un thème" on the names without extension. OK sets
// ThemePath to the chosen full name; cancel leaves it. A name over 255 characters is
// refused with a French message on the status lines, ThemePath kept, so that the caller
// does not reload the previous theme over the message. Ends with a repaint.
ThemeChoice ChooseTheme(Platform& platform, ThemeStore& store, StatusPanel& status);

// The theme that the file `path` belongs to: a component file (NAME.SYM, NAME.LST,
// NAME.EXP) names the theme NAME; any other path is taken as the theme's own name.
std::string ThemeOfFile(std::string path);

}  // namespace vemo
