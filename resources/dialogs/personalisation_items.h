// The list of background colours of the Personnalisation dialog (904).
#pragma once

namespace vemo {

inline constexpr int ColourListBox = 940;

}  // namespace vemo
