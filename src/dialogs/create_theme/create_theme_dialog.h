// The new-theme dialog (903): a description file and three component files holding "FIN".
#pragma once

namespace vemo {

class Files;
class Platform;
class ThemeStore;

// Runs dialog 903, its name preset to "FOLDER/.": FOLDER is the designated theme's
// folder, else the user's themes folder (created when needed), else the current one, and
// a name typed without a folder goes there. Returns ThemeCreated: true once OK was
// pressed and at least one file written, and ThemePath is then the entered name, made
// absolute, without its closing "." (a name typed without it gets it). A name whose last component is empty or starts with "." is
// refused with a message, and replacing an existing theme's files is asked first; both
// keep the dialog open. A file that cannot be written is named in a French message box;
// creation goes on with the next. When none could be written, the box says the theme
// was not created and the dialog stays open, ThemePath unchanged.
bool CreateTheme(Platform& platform, Files& files, ThemeStore& store);

}  // namespace vemo
