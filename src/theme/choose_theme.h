// Designating a theme: the open-file dialog on the description files.
#pragma once

namespace vemo {

class Platform;
class StatusPanel;
class ThemeStore;

// Runs the file dialog "Chargement d'un thème" on the names without extension. OK sets
// ThemePath to the chosen full name (a name over 255 characters is refused with a French
// message on the status lines, ThemePath kept); cancel leaves it. Ends with a repaint.
void ChooseTheme(Platform& platform, ThemeStore& store, StatusPanel& status);

}  // namespace vemo
