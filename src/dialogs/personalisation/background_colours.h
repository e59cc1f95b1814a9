// The main window's six background colours and the names the personalisation dialog shows.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/geometry.h"

namespace vemo {

inline constexpr std::int32_t BackgroundColourCount = 6;

// Indexed by BackgroundColourIndex, 0..5.
inline constexpr std::array<Colour, BackgroundColourCount> BackgroundColours = {
    SYSCLR_WINDOW, CLR_YELLOW, CLR_PALEGRAY, CLR_BLUE, CLR_CYAN, CLR_PINK};

inline constexpr std::array<std::string_view, BackgroundColourCount> ColourNames = {
    "blanc", "jaune", "gris", "bleu", "cyan", "mauve"};

}  // namespace vemo
