// The row of eight push buttons under the status panel, ids 4096..4103.
#pragma once

#include <array>
#include <string_view>

#include "resources/ids.h"
#include "platform/geometry.h"

namespace vemo {

class Platform;

inline constexpr int ButtonCount = 8;
inline constexpr int FirstButtonId = ButtonLoad;  // the buttons take ButtonLoad..ButtonQuit in order
inline constexpr int ButtonWidth = 80;
inline constexpr int ButtonHeight = 40;
inline constexpr int ButtonRowBottom = 20;
static_assert(FirstButtonId + ButtonCount - 1 == ButtonQuit);

inline constexpr std::array<std::string_view, ButtonCount> ButtonLabels = {
    "Charge", "Apprend", "Stimule", "Cycles", "Symboles", "Listes", "? F1", "Quit F3"};
// The window command each button runs, as its menu item or key would.
inline constexpr std::array<int, ButtonCount> ButtonCommands = {
    CmdLoadTheme, CmdLearn, CmdStimulate, CmdExamineCycles, CmdEditSymbols, CmdEditLists, CmdHelp, CmdQuit};

// The area of button `index` in client coordinates: x 80 i..80 i + 79, y 20..59.
constexpr Rect ButtonRect(int index) {
  return {ButtonWidth * index, ButtonRowBottom, ButtonWidth * index + ButtonWidth,
          ButtonRowBottom + ButtonHeight};
}

// Creates button `index` with id `id`; false, creating nothing, for an index past the row.
bool CreateCommandButton(Platform& platform, int index, int id);

}  // namespace vemo
