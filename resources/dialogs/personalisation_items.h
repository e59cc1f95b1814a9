// Dialog 904's list of background colours.
#pragma once

namespace vemo {

inline constexpr int ColourListBox = 940;

}  // namespace vemo
