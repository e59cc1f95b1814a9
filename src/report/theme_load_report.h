// A theme's load as the window and vemo-batch show it: its refusal on the status lines.
#pragma once

#include <string>

#include "platform/files.h"
#include "theme/load_theme.h"

namespace vemo {

class StatusPanel;
struct ForeignTheme;

// LoadTheme, a refusal shown on all four status lines, so that no line of an earlier
// message stays beneath it: what was not loaded, the reason on line 2, the hint, and what
// the store keeps. A theme set aside as foreign (see LoadTheme) leaves them as they are.
bool LoadTheme(ThemeStore& store, StatusPanel& status, const std::string& path,
               Files& files = SystemFiles(), ForeignTheme* foreign = nullptr);

}  // namespace vemo
