// Designating a theme: the open-file dialog on the description files.
#pragma once

#include <string>

#include "platform/files.h"

namespace vemo {

class Platform;
class StatusPanel;
class ThemeStore;

enum class ThemeChoice { Chosen, Cancelled, Refused };

// Runs the file dialog "Chargement d'un thème" on the names without extension, where a
// theme without its description shows by its symbols file. OK sets ThemePath to the
// chosen full name, or to the theme of a component file chosen (ThemeOfFile); cancel
// leaves it. A theme chosen so whose description does not exist is offered one, empty,
// created through `files` (Non loads it without). A name over 255 characters is refused
// with a French message on the status lines, ThemePath kept, so that the caller does not
// reload the previous theme over the message. Ends with a repaint.
ThemeChoice ChooseTheme(Platform& platform, ThemeStore& store, StatusPanel& status, Files& files = SystemFiles());

// The theme that the file `path` belongs to: a component file (NAME.SYM, NAME.LST,
// NAME.EXP) names the theme NAME; any other path is taken as the theme's own name.
std::string ThemeOfFile(std::string path);

}  // namespace vemo
