// The command ids of the menu bar, the accelerators and the button row.
#pragma once

namespace vemo {

inline constexpr int CmdAbout = 256;
inline constexpr int CmdPersonalise = 257;
inline constexpr int CmdQuit = 258;
inline constexpr int CmdLoadTheme = 259;
inline constexpr int CmdEditSymbols = 260;
inline constexpr int CmdEditLists = 261;
inline constexpr int CmdEditExamples = 262;
inline constexpr int CmdF6 = 263;  // sent by F6; no part of the program takes it
inline constexpr int CmdLearn = 264;
inline constexpr int CmdStimulate = 265;
inline constexpr int CmdOptions = 266;
inline constexpr int CmdNewTheme = 268;
inline constexpr int CmdExamineCycles = 269;
inline constexpr int CmdResetNetwork = 270;
inline constexpr int CmdHelp = 271;
inline constexpr int CmdDemonstrate = 272;
inline constexpr int CmdDescription = 273;
// Beyond the documented commands: Réseau > "Voir le réseau F7".
inline constexpr int CmdNetworkView = 280;

inline constexpr int ButtonLoad = 4096;
inline constexpr int ButtonLearn = 4097;
inline constexpr int ButtonStimulate = 4098;
inline constexpr int ButtonCycles = 4099;
inline constexpr int ButtonSymbols = 4100;
inline constexpr int ButtonLists = 4101;
inline constexpr int ButtonHelp = 4102;
inline constexpr int ButtonQuit = 4103;

}  // namespace vemo
