// The help: a help instance over the library "vemo22.hlp", shown by the command "Aide" (271, F1).
#pragma once

#include <string_view>

namespace vemo {

class Platform;

inline constexpr std::string_view HelpLibrary = "vemo22.hlp";
inline constexpr std::string_view HelpWindowTitle = "Vemo v2.2s pour OS/2";

struct HelpState {
  int HelpInstance = 0;  // 0 while none exists
  int HelpReady = 0;     // 1 only while the latest OpenHelp succeeded
};

// Releases the previous instance, then creates one and associates it with the main
// window; a failure is shown in a message box and leaves HelpReady 0.
void OpenHelp(Platform& platform, HelpState& help);
// Shows the library's contents when HelpReady; a failure is shown in a message box.
void ShowHelpContents(Platform& platform, HelpState& help);
// Releases the instance, if any (at the end of the program).
void CloseHelp(Platform& platform, HelpState& help);

}  // namespace vemo
