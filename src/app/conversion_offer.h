// Loading a theme whose files another editor wrote (UTF-8, line ends other than CR LF):
// the window offers to convert them before it loads.
#pragma once

namespace vemo {

struct Program;

// Loads the theme at ThemePath as LoadTheme does. When a component looks written by
// another editor, converts it in memory first: what stops the conversion (characters
// without a code page 850 form, lines too long once converted) is listed and nothing is
// loaded; otherwise the question says what the conversion will change, and Oui converts through the safe save, keeping backups when
// the options ask for them, then loads; Non loads the files as they are, which refuses
// lines ended by LF alone and names the cause. False when nothing was loaded, the status
// lines then saying why.
bool LoadThemeOfferingConversion(Program& p);

}  // namespace vemo
