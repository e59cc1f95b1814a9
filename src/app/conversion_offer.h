// Loading a theme whose files another editor wrote (UTF-8, line ends other than CR LF):
// the window offers to convert them before it loads.
#pragma once

namespace vemo {

struct Program;

// How LoadThemeOfferingConversion ended.
enum class OfferedLoad {
  Refused,    // nothing was loaded; the status lines say why
  Loaded,     // the theme was loaded as it is
  Converted,  // converted, then loaded; the status lines name the files and their originals
};

// Loads the theme at ThemePath as LoadTheme does. When a component looks written by
// another editor, converts it in memory first: what stops the conversion (characters
// without a code page 850 form, lines too long once converted) is listed and nothing is
// loaded; otherwise the question says what the conversion will change, and Oui converts
// through the safe save, keeping each original beside its file, then loads; but when a
// file changed while the question was shown, converts and loads nothing and says which.
// Non loads the files as they are, which refuses lines ended by LF alone and names the
// cause.
OfferedLoad LoadThemeOfferingConversion(Program& p);

}  // namespace vemo
