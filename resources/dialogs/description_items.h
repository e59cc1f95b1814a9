// Dialog 905's item that its procedure shows and reads: the description's text.
#pragma once

namespace vemo {

inline constexpr int DescriptionControl = 950;

}  // namespace vemo
