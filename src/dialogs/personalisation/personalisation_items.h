// Dialog 904's list of background colours, and beyond it the zoom shown and the
// high-contrast choice.
#pragma once

namespace vemo {

inline constexpr int ColourListBox = 940;
inline constexpr int HighContrastBox = 941;
inline constexpr int ZoomText = 942;

}  // namespace vemo
