// The description editor (905) and the description file: a 32-bit little-endian length,
// then that many bytes of code page 850 text.
#pragma once

namespace vemo {

class Files;
class Platform;
class ThemeStore;

// Runs dialog 905 on the file named ThemePath (runs also with no theme designated; it
// then shows an empty text and saves nothing). A failed save is reported in a message
// box and the dialog stays open with the user's text.
void EditDescription(Platform& platform, Files& files, const ThemeStore& store);

}  // namespace vemo
