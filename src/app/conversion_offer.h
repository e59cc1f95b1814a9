// Loading a theme whose files another editor wrote (UTF-8, LF line ends): the window
// offers to convert them before it loads.
#pragma once

namespace vemo {

struct Program;

// Loads the theme at ThemePath as LoadTheme does. When a component looks written by
// another editor, first lists the characters that stop a conversion (and loads nothing),
// or asks whether to convert: Oui converts through the safe save, keeping backups when
// the options ask for them, then loads; Non loads the files as they are, which refuses
// lines ended by LF alone and names the cause. False when nothing was loaded, the status
// lines then saying why.
bool LoadThemeOfferingConversion(Program& p);

}  // namespace vemo
