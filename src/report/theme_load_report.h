// A theme's load as the window and vemo-batch show it: its refusal on the status lines.
#pragma once

#include <string>

#include "platform/files.h"
#include "theme/load_theme.h"

namespace vemo {

class StatusPanel;
struct ForeignTheme;

// Sets all four status lines, so that no line of an earlier message stays beneath the
// refusal: what was not loaded, the reason on line 2, the hint, and what the store keeps.
void ShowLoadRefusal(StatusPanel& status, const ThemeStore& store, const ThemeLoad& load);

// LoadTheme, a refusal shown by ShowLoadRefusal; a theme set aside as foreign (see
// LoadTheme) leaves the status lines as they are.
bool LoadTheme(ThemeStore& store, StatusPanel& status, const std::string& path,
               Files& files = SystemFiles(), ForeignTheme* foreign = nullptr);

}  // namespace vemo
