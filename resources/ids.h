// Every id the program sends as a command, in one numbering: the main window's commands
// (menu bar, accelerators, button row), the network view's buttons, and the dialogs' items.
//
// What must differ, checked when the program is compiled:
//  - every command from every other: the main window's and the view's commands are
//    listed below and, whichever window receives one, it names one command only;
//  - each dialog's items among themselves, since its procedure tells them apart by id
//    alone; two dialogs may share an item id (DID_OK and DID_CANCEL are in every one),
//    because a dialog's items reach only its own procedure;
//  - every dialog item from every command: both arrive through a Command(id) call, so an
//    id met in a trace or a test says by itself which it is. Each template checks its
//    items against `Commands` through CheckedItems (dialogs/templates.h).
#pragma once

#include <algorithm>
#include <array>
#include <span>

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
// Réseau > "Apprendre pas à pas F8".
inline constexpr int CmdLearnStepwise = 290;

// The buttons of the network view's window.
inline constexpr int ViewExportWeights = 281;
inline constexpr int ViewExportNeurons = 282;
inline constexpr int ViewExportDiagram = 283;
// The bar of a learning run stepped in the view.
inline constexpr int ViewStepPropagation = 291;
inline constexpr int ViewStepExample = 292;
inline constexpr int ViewStepCycle = 293;
inline constexpr int ViewStepPlay = 294;  // "Lecture", or "Pause" while it plays
inline constexpr int ViewStepToEnd = 295;
inline constexpr int ViewStepStop = 296;
// "Stimuler": the stimulation with the inputs ticked in the view's table.
inline constexpr int ViewStimulate = 297;
// The view's exports for a lesson: the cycle table as CSV, the worksheet as PDF.
inline constexpr int ViewExportCycles = 300;
inline constexpr int ViewExportWorksheet = 301;

// The main window's button row, in its order.
inline constexpr int ButtonLoad = 4096;
inline constexpr int ButtonLearn = 4097;
inline constexpr int ButtonStimulate = 4098;
inline constexpr int ButtonCycles = 4099;
inline constexpr int ButtonSymbols = 4100;
inline constexpr int ButtonLists = 4101;
inline constexpr int ButtonHelp = 4102;
inline constexpr int ButtonQuit = 4103;

// The commands of the main window's menu bar and accelerators: each has one row in the
// window's command table (app/window_commands.h).
inline constexpr std::array WindowCommandIds = {
    CmdAbout,         CmdPersonalise,  CmdQuit,        CmdLoadTheme, CmdEditSymbols,
    CmdEditLists,     CmdEditExamples, CmdF6,          CmdLearn,     CmdStimulate,
    CmdOptions,       CmdNewTheme,     CmdExamineCycles, CmdResetNetwork, CmdHelp,
    CmdDemonstrate,   CmdDescription,  CmdNetworkView, CmdLearnStepwise};

// The view window's buttons, and the main window's button row in its order.
inline constexpr std::array ViewCommandIds = {ViewStimulate,       ViewExportWeights, ViewExportNeurons,
                                              ViewExportDiagram,   ViewStepPropagation, ViewStepExample,
                                              ViewStepCycle,       ViewStepPlay,      ViewStepToEnd,
                                              ViewStepStop,        ViewExportCycles,  ViewExportWorksheet};
inline constexpr std::array ButtonIds = {ButtonLoad,    ButtonLearn, ButtonStimulate, ButtonCycles,
                                         ButtonSymbols, ButtonLists, ButtonHelp,      ButtonQuit};

// The arrays `lists`, one after the other.
template <std::size_t... N>
constexpr std::array<int, (N + ...)> Joined(const std::array<int, N>&... lists) {
  std::array<int, (N + ...)> all{};
  auto out = all.begin();
  ((out = std::ranges::copy(lists, out).out), ...);
  return all;
}

// Every command of the program.
inline constexpr std::array Commands = Joined(WindowCommandIds, ViewCommandIds, ButtonIds);

// Whether no two of `ids` are equal.
constexpr bool AllDistinct(std::span<const int> ids) {
  for (std::size_t i = 0; i < ids.size(); ++i) {
    for (std::size_t j = i + 1; j < ids.size(); ++j) {
      if (ids[i] == ids[j]) return false;
    }
  }
  return true;
}

// Whether `id` is one of the program's commands.
constexpr bool IsCommand(int id) { return std::ranges::find(Commands, id) != Commands.end(); }

static_assert(AllDistinct(Commands), "two commands share an id");

}  // namespace vemo
